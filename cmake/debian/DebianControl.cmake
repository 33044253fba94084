# Run by cpack after it has written the Debian packages
# (CPACK_POST_BUILD_SCRIPTS), for what CPack 3.25 does not do right. It
# writes no Multi-Arch field; for a library under /usr/lib it adds postinst
# and postrm scripts that call ldconfig, whose postrm dpkg keeps after
# removal; and its -dbgsym package lists its files in md5sums by their paths
# on the build machine and has no documents. So every package gets
# "Multi-Arch: same", as its files either lie in the architecture's own
# folders or are the same on every architecture; the runtime package loses
# the scripts, as its ldconfig trigger does their work; the -dbgsym package
# gets its files' modes 0644 and md5sums rewritten, and its /usr/share/doc/
# entry as a link to the runtime package's, as debhelper makes it.
set(runtime ${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME})
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(file_name ${deb} NAME)
  string(REGEX MATCH "^[^_]+" package "${file_name}")
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/${package}-tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree}
    COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)" "\\1\\2Multi-Arch: same\n"
    control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  if(package STREQUAL runtime)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  elseif(package STREQUAL "${runtime}-dbgsym")
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${runtime} ${tree}/usr/share/doc/${package} SYMBOLIC)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
    # Debug files are data, not programs: 0644, as debhelper ships them.
    set(md5sums "")
    foreach(file IN LISTS files)
      if(NOT IS_SYMLINK ${tree}/${file})
        file(CHMOD ${tree}/${file}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        file(MD5 ${tree}/${file} md5)
        string(APPEND md5sums "${md5}  ${file}\n")
      endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")
  endif()
  # cpack makes the -dbgsym package's folders after cmake/PackageModes.cmake
  # has run, and this script makes some of its own: they get its modes too.
  execute_process(COMMAND chmod -R u=rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
