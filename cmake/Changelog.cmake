# CHANGELOG.md read: its releases, each with its date and its changes as the
# Debian changelog writes them. cmake/Package.cmake reads it for the packages,
# cmake/CheckChangelog.cmake checks it. The file keeps to Keep a Changelog
# 1.1.0: a title and an introduction, an optional "## [Unreleased]" section,
# then one "## [70.N] - YYYY-MM-DD" section per release, newest first, each
# with an optional paragraph and then lists under "### Added" (or Changed,
# Deprecated, Removed, Fixed, Security), whose items begin with "- " and go
# on in indented lines.

include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)

# ";" and the brackets would take CMake's lists apart: they stand in for
# themselves as these characters while the text is taken apart.
string(ASCII 1 _nerovane_semicolon)
string(ASCII 2 _nerovane_open)
string(ASCII 3 _nerovane_close)

# Reads `file` into `prefix`_RELEASES, the releases newest first, and for each
# release R into `prefix`_R_DATE, `prefix`_R_CHANGES and `prefix`_R_LINE,
# the line of its heading; what stands under "## [Unreleased]" into
# `prefix`_UNRELEASED_CHANGES, and that heading's line into
# `prefix`_UNRELEASED_LINE, which stays unset without one. Stops on a line
# out of that form, on releases out of order, and on two releases dated
# alike, since each entry of a Debian changelog must be later than the one
# below it.
function(nerovane_read_changelog file prefix)
  file(READ ${file} text)
  _nerovane_lines("${text}" lines)
  set(unreleased_heading "^## ${_nerovane_open}Unreleased${_nerovane_close}$")
  set(release_heading "^## ${_nerovane_open}([0-9]+\\.[0-9]+)${_nerovane_close}")
  string(APPEND release_heading " - (([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))$")
  set(kinds "Added|Changed|Deprecated|Removed|Fixed|Security")

  set(section "")  # "", "unreleased", or the release read
  set(releases "")
  set(item "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(where "${file}:${number}:")
    _nerovane_restore("${line}" shown)
    if(line MATCHES "${unreleased_heading}")
      if(section)
        message(FATAL_ERROR "${where} Unreleased comes before the releases")
      endif()
      set(section unreleased)
      set(${prefix}_UNRELEASED_LINE ${number} PARENT_SCOPE)
      set(changes "")
      set(kind "")
    elseif(line MATCHES "${release_heading}")
      _nerovane_end_release()
      set(section ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      if(CMAKE_MATCH_4 LESS 1 OR CMAKE_MATCH_4 GREATER 12 OR
          CMAKE_MATCH_5 LESS 1 OR CMAKE_MATCH_5 GREATER 31)
        message(FATAL_ERROR "${where} ${date} is no date")
      endif()
      if(releases AND NOT section VERSION_LESS previous)
        message(FATAL_ERROR "${where} ${section} below ${previous}: the "
          "newest release comes first")
      endif()
      if(releases AND NOT date STRLESS previous_date)
        message(FATAL_ERROR "${where} ${section} is dated ${date}, not "
          "before ${previous} (${previous_date})")
      endif()
      list(APPEND releases ${section})
      set(${prefix}_${section}_DATE ${date} PARENT_SCOPE)
      set(${prefix}_${section}_LINE ${number} PARENT_SCOPE)
      set(previous ${section})
      set(previous_date ${date})
      set(previous_line ${number})
      set(changes "")
      set(kind "")
    elseif(section STREQUAL "" AND NOT line MATCHES "^##")
      # The title and introduction.
    elseif(section STREQUAL "")
      message(FATAL_ERROR "${where} neither Unreleased nor a release: ${shown}")
    elseif(line MATCHES "^### (${kinds})$")
      _nerovane_end_item()
      set(kind ${CMAKE_MATCH_1})
      string(APPEND changes "  * ${kind}:\n")
    elseif(line MATCHES "^#")
      message(FATAL_ERROR "${where} not a heading of Keep a Changelog: ${shown}")
    elseif(line MATCHES "^- (.+)$" AND kind)
      _nerovane_end_item()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  +([^ ].*)$" AND NOT item STREQUAL "" AND kind)
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
      _nerovane_end_item()
    elseif(NOT kind AND NOT line MATCHES "^[ -]")
      # The release's paragraph, before its lists.
      string(APPEND item " ${line}")
    else()
      message(FATAL_ERROR "${where} neither an item under a heading nor its "
        "indented continuation: ${shown}")
    endif()
  endforeach()
  _nerovane_end_release()
  if(NOT releases)
    message(FATAL_ERROR "${file} names no release")
  endif()
  set(${prefix}_RELEASES ${releases} PARENT_SCOPE)
endfunction()

# The item or paragraph read so far goes into the release's changes, wrapped:
# items under their kind, the paragraph as an entry of its own.
macro(_nerovane_end_item)
  if(NOT item STREQUAL "")
    string(STRIP "${item}" item)
    if(kind)
      _nerovane_wrap("${item}" "    - " changes)
    else()
      _nerovane_wrap("${item}" "  * " changes)
    endif()
    set(item "")
  endif()
endmacro()

macro(_nerovane_end_release)
  _nerovane_end_item()
  if(section STREQUAL "unreleased")
    _nerovane_restore("${changes}" changes)
    set(${prefix}_UNRELEASED_CHANGES "${changes}" PARENT_SCOPE)
  elseif(section)
    if(changes STREQUAL "")
      message(FATAL_ERROR "${file}:${previous_line}: ${section} says nothing")
    endif()
    _nerovane_restore("${changes}" changes)
    set(${prefix}_${section}_CHANGES "${changes}" PARENT_SCOPE)
  endif()
endmacro()

# `text` with the characters that stood in for ";" and the brackets put back.
function(_nerovane_restore text out)
  string(REPLACE "${_nerovane_semicolon}" ";" text "${text}")
  string(REPLACE "${_nerovane_open}" "[" text "${text}")
  string(REPLACE "${_nerovane_close}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Appends `text` to the variable `out` in lines of 78 characters at most, the
# first behind `first_indent`, the others indented as far.
function(_nerovane_wrap text first_indent out)
  string(REGEX REPLACE "  +" " " text "${text}")
  string(REPLACE " " ";" words "${text}")
  string(LENGTH "${first_indent}" indent_length)
  string(REPEAT " " ${indent_length} indent)
  set(wrapped "")
  set(line "")
  foreach(word IN LISTS words)
    if(line STREQUAL "")
      set(line "${first_indent}${word}")
      continue()
    endif()
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 78)
      string(APPEND wrapped "${line}\n")
      set(line "${indent}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${${out}}${wrapped}${line}\n" PARENT_SCOPE)
endfunction()

# The date YYYY-MM-DD at midnight UTC, as seconds since 1970
# (`out`_EPOCH, for SOURCE_DATE_EPOCH) and as the Debian changelog writes it
# (`out`_RFC2822).
function(nerovane_changelog_date date out)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" _ "${date}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR month_index "${month} - 1")
  list(GET month_names ${month_index} month_name)
  # Days since 1970-01-01 in the Gregorian calendar, with years that begin in
  # March, so that a leap day ends its year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  # 1970-01-01 was a Thursday.
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)
  math(EXPR weekday_index "${days} % 7")
  list(GET weekdays ${weekday_index} weekday)
  math(EXPR epoch "${days} * 86400")
  set(${out}_EPOCH ${epoch} PARENT_SCOPE)
  string(SUBSTRING "${date}" 0 4 year_text)
  string(SUBSTRING "${date}" 8 2 day_text)
  set(${out}_RFC2822
    "${weekday}, ${day_text} ${month_name} ${year_text} 00:00:00 +0000"
    PARENT_SCOPE)
endfunction()

# The lines of `text`, each ";" and bracket standing in as above, into `out`.
function(_nerovane_lines text out)
  string(REPLACE ";" "${_nerovane_semicolon}" text "${text}")
  string(REPLACE "[" "${_nerovane_open}" text "${text}")
  string(REPLACE "]" "${_nerovane_close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The lines of release `release`'s entry in the lines `lines`, from its
# heading to the next heading of its level, without the blank lines at its
# end, into `out`, and the number of its heading's line into `out`_LINE.
function(_nerovane_entry_lines lines release out)
  set(entry "")
  set(number 0)
  set(heading_line "")
  string(REPLACE "." "\\." pattern "${release}")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^## ")
      if(heading_line)
        break()
      endif()
      if(line MATCHES "^## ${_nerovane_open}${pattern}${_nerovane_close} ")
        set(heading_line ${number})
      endif()
    endif()
    if(heading_line)
      list(APPEND entry "${line}")
    endif()
  endforeach()
  list(LENGTH entry count)
  while(count GREATER 0)
    math(EXPR last "${count} - 1")
    list(GET entry ${last} line)
    if(NOT line STREQUAL "")
      break()
    endif()
    list(REMOVE_AT entry ${last})
    set(count ${last})
  endwhile()
  set(${out} "${entry}" PARENT_SCOPE)
  set(${out}_LINE ${heading_line} PARENT_SCOPE)
endfunction()

# Stops unless the entry of each release in `releases` in the changelog
# `file` of the git checkout `source_dir` is, line for line, the entry that
# its release commit holds (cmake/Version.cmake): a released entry never
# changes. The message names the first line that differs.
function(nerovane_check_released_entries source_dir file releases)
  file(READ ${file} text)
  _nerovane_lines("${text}" lines)
  file(RELATIVE_PATH path ${source_dir} ${file})
  foreach(release IN LISTS releases)
    _nerovane_entry_lines("${lines}" ${release} entry)
    nerovane_release_commit(${source_dir} ${release} commit)
    if(NOT commit)
      message(FATAL_ERROR "${file}:${entry_LINE}: no commit sets "
        "src/version_values.h to release ${release}")
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir}
        show ${commit}:${path}
      OUTPUT_VARIABLE released_text RESULT_VARIABLE failed ERROR_QUIET)
    set(released "")
    set(released_LINE "")
    if(NOT failed)
      _nerovane_lines("${released_text}" released_lines)
      _nerovane_entry_lines("${released_lines}" ${release} released)
    endif()
    string(SUBSTRING ${commit} 0 7 short)
    if(NOT released_LINE)
      message(FATAL_ERROR "${file}:${entry_LINE}: release ${release} has an "
        "entry, but its release commit ${short} held none: a release is one "
        "commit that raises the values, the header's macros and "
        "CHANGELOG.md together (HACKING.md, Releases).")
    endif()
    if(NOT entry STREQUAL released)
      list(LENGTH entry count)
      list(LENGTH released released_count)
      set(at 0)
      while(at LESS count AND at LESS released_count)
        list(GET entry ${at} line)
        list(GET released ${at} released_line)
        if(NOT line STREQUAL released_line)
          break()
        endif()
        math(EXPR at "${at} + 1")
      endwhile()
      math(EXPR number "${entry_LINE} + ${at}")
      math(EXPR released_number "${released_LINE} + ${at}")
      message(FATAL_ERROR "${file}:${number}: the entry of release "
        "${release} differs here from the one its release commit ${short} "
        "holds (its line ${released_number}): a released entry never "
        "changes; say what changed since under [Unreleased] "
        "(git diff ${short} -- ${path}).")
    endif()
  endforeach()
endfunction()

# Stops unless the changelog `file`, read into `prefix` by
# nerovane_read_changelog, fits the version `version` of its sources: its
# first release is the release `release` that src/version_values.h makes on
# line `release_line`, and a snapshot after it (70.N+gitC.HASH) has an
# "## [Unreleased]" section, which its Debian changelog entry is made of.
function(nerovane_check_changelog_release file prefix release release_line
    version)
  list(GET ${prefix}_RELEASES 0 first)
  set(where "${file}:${${prefix}_${first}_LINE}:")
  if(NOT first STREQUAL release)
    message(FATAL_ERROR "${where} the first release is ${first}, but "
      "src/version_values.h:${release_line} makes the release ${release}: a "
      "release comes with its entry (HACKING.md, Releases).")
  endif()
  if(NOT version STREQUAL release AND
      NOT DEFINED ${prefix}_UNRELEASED_LINE)
    message(FATAL_ERROR "${where} these sources are ${version}, a snapshot "
      "after release ${release}, but no \"## [Unreleased]\" stands above "
      "its entry for what changed since.")
  endif()
endfunction()
