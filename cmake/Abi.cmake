# The ABI baseline: abi-check compares the built library's entry points and
# types with abi/nerovane_version70.abi; abi-update rewrites it after an
# intended change. The baseline comes from a g++ Debug build (the default
# preset), whose debug information describes the types.
find_program(ABIDW_EXECUTABLE abidw)
find_program(ABIDIFF_EXECUTABLE abidiff)
if(NOT ABIDW_EXECUTABLE OR NOT ABIDIFF_EXECUTABLE)
  return()
endif()

set(abi_baseline ${PROJECT_SOURCE_DIR}/abi/nerovane_version70.abi)
# Changes that abidiff deems harmless count too: a member that returns a
# const reference instead of a reference is one.
set(abi_compare ${ABIDIFF_EXECUTABLE} --harmless ${abi_baseline}
  $<TARGET_FILE:nerovane_version70>)
add_custom_target(abi-check
  COMMAND ${abi_compare}
  DEPENDS nerovane_version70
  COMMENT "Comparing the library's ABI with abi/nerovane_version70.abi"
  VERBATIM)
add_custom_target(abi-update
  COMMAND ${ABIDW_EXECUTABLE} --no-corpus-path --no-comp-dir-path
    --no-show-locs --headers-dir ${PROJECT_SOURCE_DIR}/include/version
    --drop-private-types --out-file ${abi_baseline}
    $<TARGET_FILE:nerovane_version70>
  DEPENDS nerovane_version70
  COMMENT "Writing abi/nerovane_version70.abi"
  VERBATIM)

# In the build the baseline comes from, the comparison is also a test, so
# that a changed layout fails the test command.
if(NEROVANE_VERSION_TEST_ABI AND BUILD_TESTING)
  add_test(NAME abi_baseline COMMAND ${abi_compare})
endif()
