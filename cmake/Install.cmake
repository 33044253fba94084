# Installs the library, its header, a CMake package exporting the target
# nerovane::version70, and a pkg-config file.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/nerovane_version70)

install(TARGETS nerovane_version70 EXPORT nerovane_version70Targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT nerovane_version70Targets
  NAMESPACE nerovane::
  DESTINATION ${package_dir})

configure_package_config_file(cmake/nerovane_version70Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70Config.cmake
  INSTALL_DESTINATION ${package_dir})
# The version is part of the library's name; another version is another
# library.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70ConfigVersion.cmake
  COMPATIBILITY ExactVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70Config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70ConfigVersion.cmake
  DESTINATION ${package_dir})

# The .pc file finds its prefix relative to itself, so the installed tree can
# be moved or installed with --prefix.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfig_to_prefix /${pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix "${pkgconfig_to_prefix}")
configure_file(cmake/nerovane_version70.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/nerovane_version70.pc
  DESTINATION ${pkgconfig_dir})
