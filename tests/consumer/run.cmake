# Installs the built library into an empty prefix, then builds and runs the
# consumer against the installed tree only: once through find_package, once
# through pkg-config with the bare compiler.
#   BUILD_DIR   the library's build tree
#   WORK_DIR    scratch folder, emptied first
#   SOURCE_DIR  this folder
#   CXX, CXX_FLAGS, LINKER_FLAGS, GENERATOR  as the library was built
# For the Windows cross build also:
#   TOOLCHAIN_FILE  the toolchain file the library was built with
#   WINE_RUNNER     cmake/wine-run.sh; the consumer runs under wine with the
#                   installed DLLs copied beside it and no other search path

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs a command, leaves its standard output in `output`, stops on failure.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\nfailed (${failed}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(expected "Nerovane\n9\n9\n70\n9\n9\nWelcome to Nerovane 70\n")
function(expect_output program how)
  if(TOOLCHAIN_FILE)
    # As a caller ships it: the installed DLLs beside the program.
    file(GLOB dlls ${prefix}/bin/*.dll)
    get_filename_component(program_dir ${program} DIRECTORY)
    file(COPY ${dlls} DESTINATION ${program_dir})
    run(${WINE_RUNNER} --dlls-beside-only ${program}.exe)
    string(REPLACE "\r\n" "\n" output "${output}")
  else()
    run(${program})
  endif()
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the consumer built ${how} printed:\n${output}")
  endif()
  message(STATUS "consumer built ${how}: output as expected")
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The installed tree holds the library, its header, the CMake package and the
# pkg-config file, on Windows also the C++ runtime DLLs the library needs, and
# nothing from tests, examples or benchmarks.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
set(expected_files
  "include/version/version.h"
  "lib[^/]*/cmake/nerovane_version70/nerovane_version70Config\\.cmake"
  "lib[^/]*/cmake/nerovane_version70/nerovane_version70ConfigVersion\\.cmake"
  "lib[^/]*/cmake/nerovane_version70/nerovane_version70Targets\\.cmake"
  "lib[^/]*/cmake/nerovane_version70/nerovane_version70Targets-[a-z]+\\.cmake"
  "lib[^/]*/pkgconfig/nerovane_version70\\.pc")
if(TOOLCHAIN_FILE)
  list(APPEND expected_files
    "bin/nerovane_version70\\.dll"
    "lib/libnerovane_version70\\.dll\\.a"
    "bin/libstdc\\+\\+-6\\.dll"
    "bin/libgcc_s_dw2-1\\.dll"
    "bin/libwinpthread-1\\.dll")
else()
  list(APPEND expected_files "lib[^/]*/libnerovane_version70\\.so")
endif()
foreach(file IN LISTS installed)
  set(known FALSE)
  foreach(pattern IN LISTS expected_files)
    if(file MATCHES "^${pattern}$")
      set(known TRUE)
      list(REMOVE_ITEM expected_files "${pattern}")
      break()
    endif()
  endforeach()
  if(NOT known)
    message(FATAL_ERROR "the install rules installed ${file}, which is not theirs to install")
  endif()
endforeach()
if(expected_files)
  message(FATAL_ERROR "the install rules did not install: ${expected_files}")
endif()
message(STATUS "installed tree: exactly the files expected (${installed})")

# Through the CMake package. Only the prefix is given, never the build tree.
set(cross_arguments "")
if(TOOLCHAIN_FILE)
  set(cross_arguments -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/cmake -G ${GENERATOR}
  ${cross_arguments}
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  -DCMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
expect_output(${WORK_DIR}/cmake/version_consumer "with find_package")

# Through pkg-config, as a caller without CMake would build.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "")
file(GLOB_RECURSE pc_file ${prefix}/*/nerovane_version70.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run(${PKG_CONFIG} --cflags nerovane_version70)
separate_arguments(cflags UNIX_COMMAND "${output}")
run(${PKG_CONFIG} --libs nerovane_version70)
separate_arguments(libs UNIX_COMMAND "${output}")
if(TOOLCHAIN_FILE)
  # A Windows program finds its DLLs beside itself, not through an rpath.
  set(rpath "")
else()
  run(${PKG_CONFIG} --variable=libdir nerovane_version70)
  string(STRIP "${output}" libdir)
  set(rpath -Wl,-rpath,${libdir})
endif()
separate_arguments(extra_flags UNIX_COMMAND "${CXX_FLAGS} ${LINKER_FLAGS}")
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
run(${CXX} -std=c++17 ${extra_flags} ${cflags} ${SOURCE_DIR}/main.cpp ${libs}
  ${rpath} -o ${WORK_DIR}/pkg-config/version_consumer)
expect_output(${WORK_DIR}/pkg-config/version_consumer "with pkg-config")
