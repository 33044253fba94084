# Checks that every patch of bench/shapes applies to the sources as they
# are, without fuzz, so that each shape's figures can be measured again.
#
# usage: cmake -D PATCH=patch -D SOURCE_DIR=DIR -P shape_patches.cmake
file(GLOB patches ${SOURCE_DIR}/bench/shapes/*.patch)
if(NOT patches)
  message(FATAL_ERROR "no patch in ${SOURCE_DIR}/bench/shapes")
endif()
foreach(patch IN LISTS patches)
  execute_process(
    COMMAND ${PATCH} -p1 --dry-run --batch --forward --fuzz=0 -d ${SOURCE_DIR}
      -i ${patch}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${patch} no longer applies:\n${output}")
  endif()
endforeach()
