# Checks that a Windows module imports the C++ runtime as DLLs, so that it
# shares one runtime, and one heap, with the library and its callers.
#   MODULE  the .dll or .exe
#   TOOL    the objdump to use
execute_process(COMMAND ${TOOL} -p ${MODULE}
  OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${TOOL} failed on ${MODULE}")
endif()
foreach(runtime libstdc++-6.dll libgcc_s_dw2-1.dll)
  string(REPLACE "+" "\\+" pattern "${runtime}")
  if(NOT headers MATCHES "DLL Name: ${pattern}")
    message(FATAL_ERROR "${MODULE} does not import ${runtime}: the C++ runtime is linked into it")
  endif()
endforeach()
message(STATUS "${MODULE} imports the shared C++ runtime")
