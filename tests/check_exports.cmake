# Compares a shared library's export table with the expected entry points.
#   LIBRARY   the built library, an ELF shared object (read with nm) or a
#             Windows DLL (read with objdump -p), told apart by its first bytes
#   NM        the nm to use for an ELF file
#   OBJDUMP   the objdump to use for a DLL
#   CXXFILT   the c++filt to use
#   EXPECTED  file with one demangled entry point a line
#   DLL_NAME  for a DLL: the name its export directory must carry
#   SYMBOLS   for an ELF file: the Debian symbols file, whose (c++) entries
#             must be exactly the entry points as c++filt spells them
# Constructor and destructor variants demangle alike and count once; the ABI
# tag and the spelling of std::string are normalised, so one list serves the
# old and the new string ABI.

# The items of the list `left` that `right` lacks, and those of `right` that
# `left` lacks, into `only_left` and `only_right`, one an indented line.
function(list_differences left right only_left only_right)
  set(left_items ${${left}})
  list(REMOVE_ITEM left_items ${${right}})
  set(right_items ${${right}})
  list(REMOVE_ITEM right_items ${${left}})
  list(JOIN left_items "\n  " left_items)
  list(JOIN right_items "\n  " right_items)
  set(${only_left} "${left_items}" PARENT_SCOPE)
  set(${only_right} "${right_items}" PARENT_SCOPE)
endfunction()

file(READ ${LIBRARY} magic LIMIT 4 HEX)
if(magic STREQUAL "7f454c46")
  set(format elf)
  execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE table RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  set(names "")
  foreach(line IN LISTS lines)
    # "<address> <type> <name>"; absolute symbols (type A) are version nodes.
    if(line MATCHES "^[0-9a-fA-F]+ ([^A]) ([^ ]+)$")
      list(APPEND names "${CMAKE_MATCH_2}")
    endif()
  endforeach()
elseif(magic MATCHES "^4d5a")
  set(format pe)
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY}
    OUTPUT_VARIABLE table RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
  endif()
  # "Name <rva> <dll name>" in the export directory's header.
  if(NOT table MATCHES "\nName[ \t]+[0-9a-fA-F]+ ([^\n]+)\n")
    message(FATAL_ERROR "no export directory in ${LIBRARY}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" exported_name)
  if(NOT exported_name STREQUAL DLL_NAME)
    message(FATAL_ERROR "export directory names '${exported_name}', expected '${DLL_NAME}'")
  endif()
  # The names follow "[Ordinal/Name Pointer] Table", one "[ n] name" a line.
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]*\\[[^\n]*\n)*)"
    _ "${table}")
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" lines "${CMAKE_MATCH_1}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${line}")
    list(APPEND names "${name}")
  endforeach()
else()
  message(FATAL_ERROR "${LIBRARY} is neither an ELF file nor a DLL")
endif()

list(JOIN names "\n" mangled)
set(mangled_file "${CMAKE_CURRENT_BINARY_DIR}/exports_${format}.txt")
file(WRITE "${mangled_file}" "${mangled}\n")
execute_process(COMMAND ${CXXFILT} INPUT_FILE "${mangled_file}"
  OUTPUT_VARIABLE demangled RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CXXFILT} failed")
endif()
# The symbols file spells the names of the default string ABI, which the
# Debian packages ship; a build with the old ABI exports other names.
if(SYMBOLS AND format STREQUAL "elf" AND demangled MATCHES "\\[abi:cxx11\\]|std::__cxx11::")
  string(REGEX MATCHALL "[^\n]+" exported "${demangled}")
  list(REMOVE_DUPLICATES exported)
  file(STRINGS "${SYMBOLS}" entries REGEX "^ ")
  set(listed "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^ \\(c\\+\\+\\)\"(.+)@Base\" [0-9][^ ]*$")
      message(FATAL_ERROR "${SYMBOLS}: not an entry (c++)\"name@Base\" release: ${entry}")
    endif()
    list(APPEND listed "${CMAKE_MATCH_1}")
  endforeach()
  list_differences(exported listed unlisted stale)
  if(unlisted OR stale)
    message(FATAL_ERROR "${SYMBOLS} differs from the export table\n"
      "exported, not listed:\n  ${unlisted}\nlisted, not exported:\n  ${stale}")
  endif()
  list(LENGTH listed count)
  message(STATUS "${count} entry points listed in ${SYMBOLS}, as exported")
endif()

string(REPLACE "[abi:cxx11]" "" demangled "${demangled}")
string(REGEX REPLACE
  "std::(__cxx11::)?basic_string<char, std::char_traits<char>, std::allocator<char> >"
  "std::string" demangled "${demangled}")
string(REGEX MATCHALL "[^\n]+" actual "${demangled}")
list(REMOVE_DUPLICATES actual)
list(SORT actual)

file(STRINGS "${EXPECTED}" expected)
list(SORT expected)

list_differences(actual expected unexpected missing)
if(unexpected OR missing)
  message(FATAL_ERROR "export table differs\nunexpected:\n  ${unexpected}\nmissing:\n  ${missing}")
endif()
list(LENGTH actual count)
message(STATUS "${count} entry points exported, as expected")
