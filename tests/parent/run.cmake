# Builds the parent project in tests/parent, installs it into an empty prefix
# and runs its program with only that prefix's library folder on the loader
# path (on Windows: under wine, with the DLLs of the prefix's bin/ alone).
# Then installs it once more with NEROVANE_VERSION_INSTALL, which adds the
# library's development files.
#   WORK_DIR    scratch folder, emptied first
#   SOURCE_DIR  this repository
#   CXX, CXX_FLAGS, LINKER_FLAGS, GENERATOR  as the library was built
# For the Windows cross build also TOOLCHAIN_FILE and WINE_RUNNER.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(build ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)

set(cross_arguments "")
if(TOOLCHAIN_FILE)
  set(cross_arguments -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${build} -G ${GENERATOR}
  ${cross_arguments}
  -DLIBRARY_SOURCE_DIR=${SOURCE_DIR}
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}")
run(${CMAKE_COMMAND} --build ${build})
run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})

# The program and what it needs at run time, nothing of the library's SDK.
expect_files(${prefix} "bin/version_parent(\\.exe)?" ${runtime_files})

if(TOOLCHAIN_FILE)
  run(${WINE_RUNNER} --dlls-beside-only ${prefix}/bin/version_parent.exe)
  string(REPLACE "\r\n" "\n" output "${output}")
else()
  file(GLOB library ${prefix}/*/libnerovane_version70.so.*)
  get_filename_component(library_dir "${library}" DIRECTORY)
  run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${library_dir}
    ${prefix}/bin/version_parent)
endif()
if(NOT output STREQUAL consumer_output)
  message(FATAL_ERROR "the parent's installed program printed:\n${output}")
endif()
message(STATUS "the parent's installed program: output as expected")

# With NEROVANE_VERSION_INSTALL the parent installs the SDK as well.
set(sdk_prefix ${WORK_DIR}/sdk-prefix)
run(${CMAKE_COMMAND} -DNEROVANE_VERSION_INSTALL=ON ${build})
run(${CMAKE_COMMAND} --install ${build} --prefix ${sdk_prefix})
expect_files(${sdk_prefix} "bin/version_parent(\\.exe)?" ${runtime_files}
  ${development_files})
