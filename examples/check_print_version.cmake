# Runs print_version as a command-line tool is used and checks its exit
# status, standard output and standard error.
#   PROGRAM   the built print_version
#   EMULATOR  what runs it, when cross-built (may be empty)
#   LIMIT_DATA  whether a run may limit the data the program maps (ulimit -d),
#             which a sanitizer's shadow memory does not fit in
#   BUILT_FROM  the version of the sources it is built from

string(REGEX REPLACE "([.+])" "\\\\\\1" built_from "${BUILT_FROM}")
set(record "Application:    Nerovane\nMajor version:  9 \\(9\\)\nMinor version:  9 \\(9\\)\nDLL version:    70\nBuilt from:     nerovane_version70 ${built_from}\n")

# check(NAME <case> ARGS <arguments...> [INPUT <file>] [OUTPUT <file>]
#       [DATA_LIMIT <KiB>] EXIT <status regex> STDOUT <regex> STDERR <regex>)
function(check)
  cmake_parse_arguments(PARSE_ARGV 0 case ""
    "NAME;INPUT;OUTPUT;DATA_LIMIT;EXIT;STDOUT;STDERR" "ARGS")
  set(command ${EMULATOR} ${PROGRAM} ${case_ARGS})
  if(case_DATA_LIMIT)
    set(command sh -c "ulimit -d ${case_DATA_LIMIT} && exec \"$@\"" sh ${command})
  endif()
  set(redirections "")
  if(case_INPUT)
    list(APPEND redirections INPUT_FILE ${case_INPUT})
  endif()
  if(case_OUTPUT)
    list(APPEND redirections OUTPUT_FILE ${case_OUTPUT})
  else()
    list(APPEND redirections OUTPUT_VARIABLE out)
  endif()
  execute_process(COMMAND ${command}
    ${redirections} ERROR_VARIABLE err RESULT_VARIABLE status)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  if(NOT status MATCHES "^(${case_EXIT})$"
      OR NOT out MATCHES "${case_STDOUT}" OR NOT err MATCHES "${case_STDERR}")
    message(SEND_ERROR "${case_NAME}: exit status ${status}\n"
      "standard output:\n${out}\nstandard error:\n${err}")
  else()
    message(STATUS "${case_NAME}: as expected")
  endif()
endfunction()

check(NAME "an unknown option is a usage error" ARGS --bogus APP_NAME
  EXIT 2 STDOUT "^$"
  STDERR "unknown option '--bogus'\nusage: [^\n]*print_version[^\n]* \\[--\\] \\[TEXT\\.\\.\\.\\]\n$")
check(NAME "a short unknown option too" ARGS -x
  EXIT 2 STDOUT "^$" STDERR "unknown option '-x'\nusage: ")
check(NAME "-- ends the options" ARGS -- --bogus -h APP_NAME
  EXIT 0 STDOUT "^${record}--bogus\n-h\nNerovane\n$" STDERR "^$")
check(NAME "the first text ends the options" ARGS APP_NAME --bogus
  EXIT 0 STDOUT "^${record}Nerovane\n--bogus\n$" STDERR "^$")
check(NAME "--help prints the usage on standard output" ARGS --help
  EXIT 0 STDOUT "^usage: [^\n]*print_version" STDERR "^$")

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/print_version_input.txt
  "Thank you for choosing APP_NAME.\n-- APP_NAME --\n")
check(NAME "without a text, each input line" ARGS ""
  INPUT ${CMAKE_CURRENT_BINARY_DIR}/print_version_input.txt
  EXIT 0
  STDOUT "^${record}Thank you for choosing Nerovane\\.\n-- Nerovane --\n$"
  STDERR "^$")

# A directory gives no byte: reading it fails, for the reason the system
# gives (wine's C runtime gives another than Linux).
set(reason "Is a directory")
if(EMULATOR)
  set(reason "[^\n]+")
endif()
check(NAME "a failed read" ARGS "" INPUT /
  EXIT 1 STDOUT "^${record}"
  STDERR "^[^\n]*print_version[^\n]*: cannot read standard input: ${reason}\n$")

# A full device takes no byte: the failed write must not pass for success.
if(EXISTS /dev/full)
  foreach(arguments "APP_NAME" "--help")
    check(NAME "a failed write with ${arguments}" ARGS ${arguments}
      OUTPUT /dev/full EXIT 1
      STDERR "^[^\n]*print_version[^\n]*: cannot write to standard output: No space left on device\n$")
  endforeach()
endif()

# A line without end grows until an allocation fails, here with 128 MiB of
# data at most. Under wine the limit holds for wine's processes as well, for
# its server too when this run starts it; that is far more than they need.
if(LIMIT_DATA AND EXISTS /dev/zero)
  check(NAME "a failed allocation" ARGS "" INPUT /dev/zero DATA_LIMIT 131072
    EXIT 1 STDOUT "^${record}"
    STDERR "^[^\n]*print_version[^\n]*: out of memory\n$")
else()
  message(STATUS "a failed allocation: left out, the data cannot be limited")
endif()
