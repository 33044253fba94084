# Runs print_version as a command-line tool is used and checks its exit
# status, standard output and standard error.
#   PROGRAM   the built print_version
#   EMULATOR  what runs it, when cross-built (may be empty)

set(record "Application:    Nerovane\nMajor version:  9 \\(9\\)\n")

# check(NAME <case> ARGS <arguments...> [INPUT <file>] [OUTPUT <file>]
#       EXIT <status regex> STDOUT <regex> STDERR <regex>)
function(check)
  cmake_parse_arguments(PARSE_ARGV 0 case "" "NAME;INPUT;OUTPUT;EXIT;STDOUT;STDERR" "ARGS")
  set(redirections "")
  if(case_INPUT)
    list(APPEND redirections INPUT_FILE ${case_INPUT})
  endif()
  if(case_OUTPUT)
    list(APPEND redirections OUTPUT_FILE ${case_OUTPUT})
  else()
    list(APPEND redirections OUTPUT_VARIABLE out)
  endif()
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${case_ARGS}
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
  EXIT 0 STDOUT "^${record}.*\n--bogus\n-h\nNerovane\n$" STDERR "^$")
check(NAME "the first text ends the options" ARGS APP_NAME --bogus
  EXIT 0 STDOUT "^${record}.*\nNerovane\n--bogus\n$" STDERR "^$")
check(NAME "--help prints the usage on standard output" ARGS --help
  EXIT 0 STDOUT "^usage: [^\n]*print_version" STDERR "^$")

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/print_version_input.txt
  "Thank you for choosing APP_NAME.\n-- APP_NAME --\n")
check(NAME "without a text, each input line" ARGS ""
  INPUT ${CMAKE_CURRENT_BINARY_DIR}/print_version_input.txt
  EXIT 0
  STDOUT "^${record}.*\nThank you for choosing Nerovane\\.\n-- Nerovane --\n$"
  STDERR "^$")

# A directory gives no byte: reading it fails.
check(NAME "a failed read" ARGS "" INPUT /
  EXIT 1 STDOUT "^${record}" STDERR "cannot read standard input\n$")

# A full device takes no byte: the failed write must not pass for success.
if(EXISTS /dev/full)
  foreach(arguments "APP_NAME" "--help")
    check(NAME "a failed write with ${arguments}" ARGS ${arguments}
      OUTPUT /dev/full EXIT "[1-9][0-9]*" STDERR "cannot write")
  endforeach()
endif()
