# Helpers of the test scripts that install the library and build against it.

# Runs a command in WORK_DIR, leaves its standard output in `output`, stops
# on failure.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\nfailed (${failed}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Stops unless the tree under `root` holds exactly one file for each of the
# regular expressions that follow (paths relative to `root`).
function(expect_files root)
  set(expected_files ${ARGN})
  file(GLOB_RECURSE installed RELATIVE ${root} ${root}/*)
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
      message(FATAL_ERROR "${root} holds ${file}, which is not its to hold")
    endif()
  endforeach()
  if(expected_files)
    message(FATAL_ERROR "${root} lacks: ${expected_files}")
  endif()
  message(STATUS "${root}: exactly the files expected (${installed})")
endfunction()

# The arguments that configure a caller's project as the library was built:
# the generator, compiler and flags (GENERATOR, CXX, CXX_FLAGS, LINKER_FLAGS),
# and for the Windows cross build the toolchain file (TOOLCHAIN_FILE).
set(build_arguments -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}")
if(TOOLCHAIN_FILE)
  list(APPEND build_arguments -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()

# The release of these sources, 70.N, and the SONAME version, from
# src/version_values.h; the version the installed tree carries, VERSION when
# given (70.N or a snapshot's 70.N+gitC.HASH), else that of these sources,
# and the CMake package's version for it (cmake/Version.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/Version.cmake)
get_filename_component(sources ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
nerovane_read_version_values(${sources} nerovane_version)
set(release ${nerovane_version_RELEASE_VERSION})
math(EXPR release_number
  "${nerovane_version_DLL} * 1000 + ${nerovane_version_RELEASE}")
if(VERSION)
  set(version ${VERSION})
else()
  nerovane_find_version(${sources} sources)
  set(version ${sources_FULL})
endif()
nerovane_cmake_package_version(${version} cmake_package_version)

# What tests/consumer/main.cpp prints.
set(consumer_output "Nerovane\n9\n9\n70\n9\n9\nWelcome to Nerovane 70\n")
string(APPEND consumer_output "${release} ${release_number}\n")

# Runs the command that follows, a program built from tests/consumer/main.cpp
# (under wine, whose line ends are CRLF, too), and stops unless it printed
# consumer_output; `what` names the program in the messages.
function(expect_consumer_output what)
  run(${ARGN})
  string(REPLACE "\r\n" "\n" output "${output}")
  if(NOT output STREQUAL consumer_output)
    message(FATAL_ERROR "${what} printed:\n${output}")
  endif()
  message(STATUS "${what}: output as expected")
endfunction()

# The files of the library's install, as regular expressions of paths
# relative to its prefix: its runtime component (on Windows with the C++
# runtime DLLs the library needs) and its development component. The library
# folder is lib/ or, for the /usr prefix on Debian, its multiarch folder.
set(libdir "lib(/[^/]+)?")
set(development_files
  "include/nerovane_version70/version/version\\.h"
  "${libdir}/cmake/nerovane_version70/nerovane_version70Config\\.cmake"
  "${libdir}/cmake/nerovane_version70/nerovane_version70ConfigVersion\\.cmake"
  "${libdir}/cmake/nerovane_version70/nerovane_version70Targets\\.cmake"
  "${libdir}/cmake/nerovane_version70/nerovane_version70Targets-[a-z]+\\.cmake"
  "${libdir}/pkgconfig/nerovane_version70\\.pc")
if(TOOLCHAIN_FILE)
  set(runtime_files
    "bin/nerovane_version70\\.dll"
    "bin/libstdc\\+\\+-6\\.dll"
    "bin/libgcc_s_dw2-1\\.dll"
    "bin/libwinpthread-1\\.dll")
  list(APPEND development_files "lib/libnerovane_version70\\.dll\\.a")
else()
  set(runtime_files
    "${libdir}/libnerovane_version70\\.so\\.${nerovane_version_SOVERSION}")
  list(APPEND development_files "${libdir}/libnerovane_version70\\.so")
endif()
