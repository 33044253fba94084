# CHANGELOG.md read: its releases, each with its date and its changes as the
# Debian changelog writes them. cmake/Package.cmake reads it for the packages,
# cmake/CheckChangelog.cmake checks it. The file keeps to Keep a Changelog
# 1.1.0: a title and an introduction, an optional "## [Unreleased]" section,
# then one "## [70.N] - YYYY-MM-DD" section per release, newest first, each
# with an optional paragraph and then lists under "### Added" (or Changed,
# Deprecated, Removed, Fixed, Security), whose items begin with "- " and go
# on in indented lines.

# ";" and the brackets would take CMake's lists apart: they stand in for
# themselves as these characters while the text is taken apart.
string(ASCII 1 _nerovane_semicolon)
string(ASCII 2 _nerovane_open)
string(ASCII 3 _nerovane_close)

# Reads `file` into `prefix`_RELEASES, the releases newest first, and for each
# release R into `prefix`_R_DATE and `prefix`_R_CHANGES. Stops on a line out
# of that form, on releases out of order, and on two releases dated alike,
# since each entry of a Debian changelog must be later than the one below it.
function(nerovane_read_changelog file prefix)
  file(READ ${file} text)
  string(REPLACE ";" "${_nerovane_semicolon}" text "${text}")
  string(REPLACE "[" "${_nerovane_open}" text "${text}")
  string(REPLACE "]" "${_nerovane_close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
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
      set(previous ${section})
      set(previous_date ${date})
      set(changes "")
      set(kind "")
    elseif(section STREQUAL "unreleased" OR
        (section STREQUAL "" AND NOT line MATCHES "^##"))
      # The title and introduction, and what is not released yet.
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
  if(section AND NOT section STREQUAL "unreleased")
    if(changes STREQUAL "")
      message(FATAL_ERROR "${file}: ${section} says nothing")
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
