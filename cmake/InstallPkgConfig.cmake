# Run at install time (cmake/Install.cmake): writes nerovane_version70.pc for
# the prefix installed into and installs it into <libdir>/pkgconfig. It names
# that prefix, as a distribution's .pc files do, also when DESTDIR stages the
# install. In the archives that cpack packs, which are meant to be unpacked
# anywhere, it finds its prefix from its own folder instead
# (pc_relocatable, which cmake/PackageGenerators.cmake passes for them). An
# absolute libdir or includedir is named as it is: a tree laid out so does
# not move.
#   pc_template     cmake/nerovane_version70.pc.in
#   pc_output       the file to write, in the build tree
#   pc_libdir       CMAKE_INSTALL_LIBDIR, relative to the prefix or absolute
#   pc_includedir   CMAKE_INSTALL_INCLUDEDIR, the same
#   pc_version      the version of the sources
#   pc_description  the project's description
if(IS_ABSOLUTE "${pc_libdir}")
  set(pkgconfig_dir ${pc_libdir}/pkgconfig)
  set(pc_relocatable OFF)
else()
  set(pkgconfig_dir ${CMAKE_INSTALL_PREFIX}/${pc_libdir}/pkgconfig)
endif()
if(pc_relocatable)
  file(RELATIVE_PATH to_prefix /${pc_libdir}/pkgconfig /)
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(pc_prefix "\${pcfiledir}/${to_prefix}")
else()
  set(pc_prefix ${CMAKE_INSTALL_PREFIX})
endif()
foreach(dir libdir includedir)
  if(NOT IS_ABSOLUTE "${pc_${dir}}")
    set(pc_${dir} "\${prefix}/${pc_${dir}}")
  endif()
endforeach()
configure_file(${pc_template} ${pc_output} @ONLY)
file(INSTALL DESTINATION ${pkgconfig_dir} TYPE FILE FILES ${pc_output})
