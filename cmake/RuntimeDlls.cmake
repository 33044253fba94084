# nerovane_find_runtime_dlls(DIRECTORIES <var> [REGEX <var>])
# At configure time.
# Where a mingw-w64 build finds the C++ runtime DLLs: the DLLs that lie in the
# compiler's library folders (libstdc++, libgcc, winpthread and the like).
# Sets DIRECTORIES to those folders and REGEX to one regular expression that
# matches their names in lower case, for the PRE_INCLUDE_REGEXES of
# file(GET_RUNTIME_DEPENDENCIES); which of them a module needs is read from the
# import tables at install time. Every other import (kernel32.dll, msvcrt.dll,
# ...) is the operating system's.
function(nerovane_find_runtime_dlls)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "DIRECTORIES;REGEX" "")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-search-dirs
    OUTPUT_VARIABLE search_dirs COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "libraries: =([^\n]*)" search_dirs "${search_dirs}")
  cmake_path(CONVERT "${CMAKE_MATCH_1}" TO_CMAKE_PATH_LIST dirs NORMALIZE)
  list(REMOVE_DUPLICATES dirs)
  set(${arg_DIRECTORIES} ${dirs} PARENT_SCOPE)
  if(NOT arg_REGEX)
    return()
  endif()

  set(names "")
  foreach(dir IN LISTS dirs)
    file(GLOB dlls RELATIVE ${dir} ${dir}/*.dll)
    list(APPEND names ${dlls})
  endforeach()
  # Windows file names know no case; the dependencies are matched in lower
  # case.
  list(TRANSFORM names TOLOWER)
  list(TRANSFORM names REPLACE "[.+]" "\\\\\\0")
  list(JOIN names "|" names)
  set(${arg_REGEX} "^(${names})$" PARENT_SCOPE)
endfunction()

# nerovane_runtime_dlls_of(<var> <library> <directories> <regex>)
# At install time, from the install scripts that include this file: sets
# <var> to the runtime DLLs that <library> needs, also through one another,
# read from the import tables with the toolchain's objdump, also where the
# install runs on another system.
function(nerovane_runtime_dlls_of var library directories regex)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  file(GET_RUNTIME_DEPENDENCIES
    LIBRARIES ${library}
    RESOLVED_DEPENDENCIES_VAR dlls
    DIRECTORIES ${directories}
    PRE_INCLUDE_REGEXES ${regex}
    PRE_EXCLUDE_REGEXES ".")
  set(${var} ${dlls} PARENT_SCOPE)
endfunction()
