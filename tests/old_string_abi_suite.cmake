# Builds the project afresh in BUILD_DIR with the old string ABI and runs its
# test suite, for the coverage report: with that ABI every string built from
# characters allocates, so the allocation-failure paths of the record and of
# the substitution are reached, which the inline buffer of the new ABI skips.
#   SOURCE_DIR        the project
#   BUILD_DIR         scratch folder, emptied first
#   GOOGLETEST_DIR    GoogleTest sources, built with the same ABI
#   CXX, CXX_FLAGS, LINKER_FLAGS, GENERATOR  as the calling build

file(REMOVE_RECURSE ${BUILD_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
  -D CMAKE_BUILD_TYPE=Debug
  -D CMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} -D_GLIBCXX_USE_CXX11_ABI=0"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}"
  -D CMAKE_COMPILE_WARNING_AS_ERROR=ON
  -D NEROVANE_GOOGLETEST_SOURCE_DIR=${GOOGLETEST_DIR})
run(${CMAKE_COMMAND} --build ${BUILD_DIR})
run(${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --output-on-failure)
string(REGEX MATCH "[0-9]+% tests passed[^\n]*" passed "${output}")
message(STATUS "old string ABI: ${passed}")
