# Packages made by CPack from the install rules: on Windows a ZIP of the whole
# install tree and one of the DLL's debug information, on Linux a .tar.gz of
# the tree and a Debian package for each component, libnerovane-version70
# (runtime) and libnerovane-version70-dev (development). The archives also
# carry the README and, where the install ships runtime DLLs, their license
# notices: the component "documentation", which a plain `cmake --install`
# leaves out.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME})
install(FILES README.md DESTINATION ${doc_dir}
  COMPONENT documentation EXCLUDE_FROM_ALL)

if(NEROVANE_VERSION_INSTALL_RUNTIME_DLLS)
  nerovane_find_runtime_dlls(DIRECTORIES runtime_dirs REGEX runtime_dll_regex)
  install(CODE "
    set(notices_library \"$<TARGET_FILE:nerovane_version70>\")
    set(notices_directories \"${runtime_dirs}\")
    set(notices_regex [==[${runtime_dll_regex}]==])
    set(notices_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${doc_dir}/THIRD-PARTY-NOTICES\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/ThirdPartyNotices.cmake\")"
    COMPONENT documentation EXCLUDE_FROM_ALL)
endif()

# The DLL's debug information (cmake/ReleaseBinaries.cmake) goes in an archive
# of its own, to unpack beside the SDK, where gdb finds it beside the DLL.
if(MINGW)
  install(FILES $<TARGET_FILE:nerovane_version70>.debug
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT debug EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Nerovane")
set(CPACK_PACKAGE_CONTACT "The nerovane_version70 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "${PROJECT_DESCRIPTION} (Nerovane ${NEROVANE_VERSION_APPLICATION_VERSION})")
set(CPACK_VERBATIM_VARIABLES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ DEB)
endif()

# The archives hold every component in one tree; each Debian package holds
# one component. cmake/PackageGenerators.cmake picks per generator.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageGenerators.cmake)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libnerovane-version70)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnerovane-version70-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The development package depends on the runtime package of its own version.
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

include(CPack)
