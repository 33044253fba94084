# Run by cpack for the Debian packages once the components are installed
# into their staging trees (CPACK_PRE_BUILD_SCRIPTS): each package gets its
# copyright file and its changelog in /usr/share/doc/<package>/, and the
# runtime package its symbols file. Given a Debian revision
# (CPACK_DEBIAN_PACKAGE_RELEASE, when configuring or when packing), the
# changelog's newest entry takes it too, and the packages, no longer native
# to Debian, name their changelog changelog.Debian.gz, as policy has it.
file(READ ${CPACK_NEROVANE_DEBIAN_CHANGELOG} changelog)
set(changelog_name changelog.gz)
if(NOT "${CPACK_DEBIAN_PACKAGE_RELEASE}" STREQUAL "")
  string(REGEX REPLACE "^([^ ]+ [(][^)]+)" "\\1-${CPACK_DEBIAN_PACKAGE_RELEASE}"
    changelog "${changelog}")
  set(changelog_name changelog.Debian.gz)
endif()
set(changelog_dir ${CPACK_TOPLEVEL_DIRECTORY}/changelog)
file(MAKE_DIRECTORY ${changelog_dir})
file(WRITE ${changelog_dir}/changelog "${changelog}")
execute_process(COMMAND gzip -9nc ${changelog_dir}/changelog
  OUTPUT_FILE ${changelog_dir}/${changelog_name} COMMAND_ERROR_IS_FATAL ANY)

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} name)
  set(root ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  file(COPY ${CPACK_NEROVANE_DEBIAN_FILES} ${changelog_dir}/${changelog_name}
    DESTINATION ${root}/share/doc/${CPACK_DEBIAN_${name}_PACKAGE_NAME})
endforeach()

# The runtime package's symbols file, as dpkg-gensymbols writes it from
# cmake/debian/symbols, which must list exactly the entry points the library
# exports: dpkg-gensymbols -c4 fails on any difference, as it fails a Debian
# build.
file(GLOB_RECURSE libraries
  ${CPACK_TEMPORARY_DIRECTORY}/runtime/*/libnerovane_version70.so.*)
set(symbols_dir ${CPACK_TOPLEVEL_DIRECTORY}/symbols)
file(MAKE_DIRECTORY ${symbols_dir})
execute_process(COMMAND dpkg-gensymbols -c4 -p${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}
    -v${CPACK_PACKAGE_VERSION} -e${libraries}
    -I${CPACK_NEROVANE_DEBIAN_DIR}/symbols -O${symbols_dir}/symbols
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake/debian/symbols does not list the entry points "
    "that the library exports, as the diff above shows")
endif()
list(APPEND CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${symbols_dir}/symbols)
