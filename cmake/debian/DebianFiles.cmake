# Run by cpack for the Debian packages once the components are installed
# into their staging trees (CPACK_PRE_BUILD_SCRIPTS): each package gets its
# copyright file and changelog.gz in /usr/share/doc/<package>/.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} name)
  set(root ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  file(COPY ${CPACK_NEROVANE_DEBIAN_FILES}
    DESTINATION ${root}/share/doc/${CPACK_DEBIAN_${name}_PACKAGE_NAME})
endforeach()
