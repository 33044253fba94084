# Installs the library in the component "runtime" (the .so, or the DLL and
# the C++ runtime DLLs it needs), and with NEROVANE_VERSION_INSTALL its
# header, a CMake package exporting the target nerovane::version70 and a
# pkg-config file in the component "development". A parent project that adds
# this one with add_subdirectory thus installs the library its programs need,
# and no SDK unless it asks for one.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/nerovane_version70)

# The header lies in a folder of the library's own, which the target and the
# .pc file put on the include path, so callers still include
# <version/version.h>. The unversioned link to the ELF library is for the
# linker only and goes with the development files.
set(namelink NAMELINK_SKIP)
if(NEROVANE_VERSION_INSTALL)
  set(export EXPORT nerovane_version70Targets)
  set(namelink NAMELINK_COMPONENT development)
  set(development_files
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
    FILE_SET HEADERS
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/nerovane_version70
      COMPONENT development)
endif()
install(TARGETS nerovane_version70 ${export}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime ${namelink}
  ${development_files})

# A Windows program finds its DLLs beside itself, so a mingw-w64 build also
# installs the C++ runtime DLLs that the library needs into bin/, for callers
# to copy beside their programs together with the library.
if(NEROVANE_VERSION_INSTALL_RUNTIME_DLLS)
  nerovane_find_runtime_dlls(DIRECTORIES runtime_dirs REGEX runtime_dll_regex)
  install(CODE "
    set(runtime_library \"$<TARGET_FILE:nerovane_version70>\")
    set(runtime_directories \"${runtime_dirs}\")
    set(runtime_regex [==[${runtime_dll_regex}]==])
    set(runtime_destination \"${CMAKE_INSTALL_BINDIR}\")
    set(runtime_objcopy \"${CMAKE_OBJCOPY}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/InstallRuntimeDlls.cmake\")"
    COMPONENT runtime)
endif()

if(NOT NEROVANE_VERSION_INSTALL)
  return()
endif()

install(EXPORT nerovane_version70Targets
  NAMESPACE nerovane::
  DESTINATION ${package_dir}
  COMPONENT development)

configure_package_config_file(cmake/nerovane_version70Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70Config.cmake
  INSTALL_DESTINATION ${package_dir})
# The package's version is the release, or a snapshot's number after it
# (NEROVANE_VERSION_CMAKE_PACKAGE); which requests it meets is said in the
# template. None of CMake's basic compatibility modes fits: a range
# around the release must find it too.
configure_file(cmake/nerovane_version70ConfigVersion.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70ConfigVersion.cmake @ONLY)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70Config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70ConfigVersion.cmake
  DESTINATION ${package_dir}
  COMPONENT development)

# The .pc file is written when it is installed, for the prefix installed
# into, or found from its own folder in the archives (InstallPkgConfig.cmake).
install(CODE "
  set(pc_template \"${CMAKE_CURRENT_LIST_DIR}/nerovane_version70.pc.in\")
  set(pc_output \"${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/nerovane_version70.pc\")
  set(pc_libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(pc_includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(pc_version \"${NEROVANE_VERSION_FULL}\")
  set(pc_description [==[${PROJECT_DESCRIPTION}]==])
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallPkgConfig.cmake\")"
  COMPONENT development)
