# Builds and runs the consumer against an installed tree only: once through
# find_package, once through pkg-config with the bare compiler. The CMake
# package, the pkg-config file and the header must each name the release of
# these sources.
#   WORK_DIR    scratch folder, emptied first
#   SOURCE_DIR  this folder
#   CXX, CXX_FLAGS, LINKER_FLAGS, GENERATOR  as the library was built
#   VERSION     the version the installed tree carries (optional)
# The installed tree is one of:
#   BUILD_DIR   the library's build tree, installed into an empty prefix first
#   PREFIX      an unpacked package, used as it is; PACKAGE_DOCS says that it
#               carries share/doc/nerovane_version70/ too; DESTDIR, where an
#               install staged with DESTDIR put it: its .pc file names the
#               prefix without DESTDIR, which pkg-config then takes for the
#               sysroot (PKG_CONFIG_SYSROOT_DIR)
#   neither     the library installed on this system, found with no prefix
#               and run with no rpath
# Given a prefix, the Linux consumer is also installed into it and run there.
# For the Windows cross build also:
#   TOOLCHAIN_FILE  the toolchain file the library was built with
#   WINE_RUNNER     cmake/wine-run.sh; the consumer runs under wine with the
#                   installed DLLs copied beside it and no other search path
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(BUILD_DIR)
  set(PREFIX ${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
endif()

function(expect_output program how)
  if(TOOLCHAIN_FILE)
    # As a caller ships it: the installed DLLs beside the program.
    file(GLOB dlls ${PREFIX}/bin/*.dll)
    get_filename_component(program_dir ${program} DIRECTORY)
    file(COPY ${dlls} DESTINATION ${program_dir})
    expect_consumer_output("the consumer built ${how}"
      ${WINE_RUNNER} --dlls-beside-only ${program}.exe)
  else()
    expect_consumer_output("the consumer built ${how}" ${program})
  endif()
endfunction()

# The installed tree holds the library, its header, the CMake package and the
# pkg-config file, on Windows also the C++ runtime DLLs the library needs, and
# nothing from tests, examples or benchmarks; a package adds its documents.
if(PREFIX)
  set(package_docs "")
  if(PACKAGE_DOCS)
    list(APPEND package_docs "share/doc/nerovane_version70/README\\.md"
      "share/doc/nerovane_version70/LICENSE"
      "share/doc/nerovane_version70/CHANGELOG\\.md")
    if(TOOLCHAIN_FILE)
      list(APPEND package_docs
        "share/doc/nerovane_version70/THIRD-PARTY-NOTICES")
      # With the license texts that the notices name, which depend on the
      # build machine's packages; the zip stage checks them against the
      # notices.
      file(GLOB licenses RELATIVE ${PREFIX}
        ${PREFIX}/share/doc/nerovane_version70/licenses/*)
      foreach(license IN LISTS licenses)
        string(REPLACE "." "\\." license "${license}")
        string(REPLACE "+" "\\+" license "${license}")
        list(APPEND package_docs "${license}")
      endforeach()
    endif()
  endif()
  expect_files(${PREFIX} ${runtime_files} ${development_files} ${package_docs})
endif()

# Through the CMake package. Only the prefix is given, never the build tree,
# and packages are looked for in it alone (the cross build's toolchain file
# roots the search already): another release installed on this system, as
# the upgrade stage installs the next one, would meet the requests that this
# one must not meet.
set(prefix_arguments "")
if(PREFIX)
  set(prefix_arguments -DCMAKE_PREFIX_PATH=${PREFIX})
  if(NOT TOOLCHAIN_FILE)
    list(APPEND prefix_arguments -DCMAKE_FIND_ROOT_PATH=${PREFIX}
      -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY)
  endif()
endif()
# Installed into the library's prefix, the consumer takes the library's own
# library folder (lib/, or lib/<triplet> in a tree laid out for /usr), as a
# caller that installs beside the library would.
if(PREFIX AND NOT TOOLCHAIN_FILE)
  file(GLOB_RECURSE library RELATIVE ${PREFIX}
    ${PREFIX}/*/libnerovane_version70.so.*)
  get_filename_component(library_dir "${library}" DIRECTORY)
  list(APPEND prefix_arguments -DCMAKE_INSTALL_LIBDIR=${library_dir})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/cmake ${build_arguments}
  ${prefix_arguments} -DRELEASE=${release} -DVERSION=${cmake_package_version}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
expect_output(${WORK_DIR}/cmake/version_consumer "with find_package")

# Installed into the library's prefix, the program runs with no
# LD_LIBRARY_PATH: its rpath finds the library.
if(PREFIX AND NOT TOOLCHAIN_FILE)
  run(${CMAKE_COMMAND} --install ${WORK_DIR}/cmake --prefix ${PREFIX})
  expect_consumer_output("the consumer installed beside the library"
    ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
    ${PREFIX}/bin/version_consumer)
endif()

# Through pkg-config, as a caller without CMake would build.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} "")
set(rpath "")
if(PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "")
  file(GLOB_RECURSE pc_file ${PREFIX}/*/nerovane_version70.pc)
  get_filename_component(pc_dir "${pc_file}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  if(DESTDIR)
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "${DESTDIR}")
  endif()
  # A Windows program finds its DLLs beside itself, not through an rpath.
  if(NOT TOOLCHAIN_FILE)
    run(${PKG_CONFIG} --variable=libdir nerovane_version70)
    string(STRIP "${output}" libdir)
    set(rpath -Wl,-rpath,${libdir})
  endif()
endif()
run(${PKG_CONFIG} --modversion nerovane_version70)
if(NOT output STREQUAL "${version}\n")
  message(FATAL_ERROR "the pkg-config file's version is ${output}, not "
    "${version}")
endif()
run(${PKG_CONFIG} --cflags nerovane_version70)
separate_arguments(cflags UNIX_COMMAND "${output}")
run(${PKG_CONFIG} --libs nerovane_version70)
separate_arguments(libs UNIX_COMMAND "${output}")
separate_arguments(extra_flags UNIX_COMMAND "${CXX_FLAGS} ${LINKER_FLAGS}")
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
run(${CXX} -std=c++17 ${extra_flags} ${cflags} ${SOURCE_DIR}/main.cpp ${libs}
  ${rpath} -o ${WORK_DIR}/pkg-config/version_consumer)
expect_output(${WORK_DIR}/pkg-config/version_consumer "with pkg-config")
