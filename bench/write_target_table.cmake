# Runs the target harness and writes its tables into README between the
# <!-- target results --> markers.
#   cmake -DEMULATOR=<runner> -DPROGRAM=<harness> -DLABEL=<text>
#         -DREADME=<file> -P write_target_table.cmake
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --label ${LABEL}
  OUTPUT_VARIABLE tables
  COMMAND_ERROR_IS_FATAL ANY)
file(READ ${README} readme)
set(begin_marker "<!-- target results -->")
set(end_marker "<!-- /target results -->")
string(FIND "${readme}" "${begin_marker}" begin)
string(FIND "${readme}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "${README} lacks the ${begin_marker} markers")
endif()
string(LENGTH "${begin_marker}" begin_length)
math(EXPR after_begin "${begin} + ${begin_length}")
string(SUBSTRING "${readme}" 0 ${after_begin} head)
string(SUBSTRING "${readme}" ${end} -1 tail)
file(WRITE ${README} "${head}\n${tables}${tail}")
