# Runs print_version under cmake/wine-run.sh --dlls-beside-only with DLLs
# missing beside it, and checks that the runner names each missing one, also
# one that a DLL beside the program imports, and that the run fails.
#   PROGRAM      the built print_version.exe
#   LIBRARY      the built nerovane_version70.dll
#   DLL_DIRS     the toolchain's folders of runtime DLLs
#   WINE_RUNNER  cmake/wine-run.sh
#   WORK_DIR     scratch folder, emptied first

# case(<DLLs beside the program> MISSING <DLLs the runner must name>)
function(case)
  cmake_parse_arguments(PARSE_ARGV 0 case "" "" "MISSING")
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  file(COPY ${PROGRAM} DESTINATION ${WORK_DIR})
  foreach(dll IN LISTS case_UNPARSED_ARGUMENTS)
    unset(path)
    find_file(path ${dll} PATHS ${DLL_DIRS} NO_DEFAULT_PATH NO_CACHE REQUIRED)
    file(COPY ${path} DESTINATION ${WORK_DIR})
  endforeach()
  get_filename_component(program_name ${PROGRAM} NAME)
  execute_process(
    COMMAND ${WINE_RUNNER} --dlls-beside-only ${WORK_DIR}/${program_name}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0)
    message(SEND_ERROR "beside ${case_UNPARSED_ARGUMENTS}: the program ran")
  endif()
  foreach(dll IN LISTS case_MISSING)
    string(REPLACE "+" "\\+" pattern "${dll}")
    if(NOT errors MATCHES "imports ${pattern}, which lies neither beside")
      message(SEND_ERROR "beside ${case_UNPARSED_ARGUMENTS}: ${dll} not "
        "named as missing:\n${errors}")
    endif()
  endforeach()
  message(STATUS "beside ${case_UNPARSED_ARGUMENTS}: named ${case_MISSING}")
endfunction()

case(MISSING nerovane_version70.dll libstdc++-6.dll libgcc_s_dw2-1.dll)
cmake_path(GET LIBRARY PARENT_PATH library_dir)
list(APPEND DLL_DIRS ${library_dir})
case(nerovane_version70.dll libstdc++-6.dll libgcc_s_dw2-1.dll
  MISSING libwinpthread-1.dll)
