# The version rule of cmake/Version.cmake and the changelog checks, on
# commits made in a clone of the checkout with its sources as they stand:
# the next release cut as HACKING.md says is that release exactly, later
# commits are its snapshots, a copy without git is the release, and a
# release cut wrong stops with the file and line. Sources unpacked from the
# source archive skip, also when a packager has made a git repository of
# them: their version is the archive's, and their history is not the
# project's.
#   SOURCE_DIR  the library's sources, a git checkout with its history
#   WORK_DIR    scratch folder, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/script_helpers.cmake)

find_program(GIT_EXECUTABLE git)
set(checkout FALSE)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR}
      rev-parse --show-toplevel --is-shallow-repository
    OUTPUT_VARIABLE answers OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
  file(REAL_PATH ${SOURCE_DIR} real_source_dir)
  if(NOT failed AND answers STREQUAL "${real_source_dir}\nfalse")
    set(checkout TRUE)
  endif()
endif()
if(NOT checkout)
  message(STATUS "Skipped: ${SOURCE_DIR} is no git checkout with its history")
  return()
endif()
if(EXISTS ${SOURCE_DIR}/cmake/ArchiveVersion.cmake)
  message(STATUS "Skipped: ${SOURCE_DIR} is no git checkout of the project's "
    "history but the source archive's files, whose version "
    "cmake/ArchiveVersion.cmake gives")
  return()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(clone ${WORK_DIR}/clone)
run(${GIT_EXECUTABLE} clone --quiet ${SOURCE_DIR} ${clone})
set(git ${GIT_EXECUTABLE} -C ${clone} -c user.name=release
  -c user.email=release@example.invalid -c commit.gpgsign=false)
# The tracked files as they stand, uncommitted changes included.
run(${GIT_EXECUTABLE} -C ${SOURCE_DIR} ls-files)
string(STRIP "${output}" tracked)
string(REPLACE "\n" ";" tracked "${tracked}")
foreach(file IN LISTS tracked)
  # COPY_FILE, since file(COPY) passes over a file of the same time.
  if(EXISTS ${SOURCE_DIR}/${file})
    file(COPY_FILE ${SOURCE_DIR}/${file} ${clone}/${file})
  else()
    file(REMOVE ${clone}/${file})
  endif()
endforeach()
run(${git} add --all)
run(${git} commit --quiet --allow-empty -m "The sources as they stand")

# Runs a script of the clone's cmake/ with `sources` as its sources; leaves
# its output in `output` and whether it failed in `failed`.
function(run_script script sources)
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${sources}/cmake/${script}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  # CMake wraps its messages: one line each.
  string(REGEX REPLACE "\n *" " " text "${out}${err}")
  set(output "${text}" PARENT_SCOPE)
  set(failed ${status} PARENT_SCOPE)
endfunction()
function(expect_version expected what)
  run_script(Version.cmake ${clone})
  string(STRIP "${output}" output)
  if(failed OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${what}: the version is \"${output}\", not ${expected}")
  endif()
  message(STATUS "${what}: ${expected}")
endfunction()
function(expect_failure script sources pattern what)
  run_script(${script} ${sources})
  if(NOT failed OR NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: cmake/${script} did not stop with "
      "\"${pattern}\":\n${output}")
  endif()
  message(STATUS "${what}: stops, \"${pattern}\"")
endfunction()
function(expect_success script what)
  run_script(${script} ${clone})
  if(failed)
    message(FATAL_ERROR "${what}: cmake/${script} failed:\n${output}")
  endif()
endfunction()
function(short_head out)
  run(${git} rev-parse --short=7 HEAD)
  string(STRIP "${output}" hash)
  set(${out} ${hash} PARENT_SCOPE)
endfunction()

# The sources as they stand are a snapshot after the release their values
# name, unless they are its release commit.
math(EXPR next "${nerovane_version_RELEASE} + 1")
set(next_release ${nerovane_version_DLL}.${next})
math(EXPR next_number "${nerovane_version_DLL} * 1000 + ${next}")
expect_success(CheckChangelog.cmake "the sources as they stand")

# Release N+1 cut as HACKING.md says: the values, the header's macros and
# the changelog's entry, what stood under [Unreleased], dated after the one
# below, in one commit.
macro(raise_values)
  file(READ ${clone}/src/version_values.h values)
  string(REGEX REPLACE "\n#define NEROVANE_VERSION_RELEASE [0-9]+\n"
    "\n#define NEROVANE_VERSION_RELEASE ${next}\n" values "${values}")
  file(WRITE ${clone}/src/version_values.h "${values}")
  file(READ ${clone}/include/version/version.h header)
  string(REGEX REPLACE "RELEASE_STRING \"[^\"]*\"" "RELEASE_STRING \"${next_release}\""
    header "${header}")
  string(REGEX REPLACE "RELEASE_NUMBER [0-9]+" "RELEASE_NUMBER ${next_number}"
    header "${header}")
  file(WRITE ${clone}/include/version/version.h "${header}")
endmacro()
macro(add_entry)
  file(READ ${clone}/CHANGELOG.md changelog)
  string(REPLACE "## [Unreleased]\n"
    "## [Unreleased]\n\n## [${next_release}] - 2999-12-31\n\nA release.\n"
    changelog "${changelog}")
  file(WRITE ${clone}/CHANGELOG.md "${changelog}")
endmacro()
run(${git} switch --quiet --create release)
raise_values()
add_entry()
expect_version(${next_release} "raised, not committed yet")
run(${git} commit --quiet --all -m "Release ${next_release}")
expect_version(${next_release} "the release commit")
expect_success(CheckChangelog.cmake "the release commit")

# Commits after it are its snapshots, counted from it.
run(${git} commit --quiet --allow-empty -m "After the release")
run(${git} commit --quiet --allow-empty -m "And another")
short_head(hash)
expect_version(${next_release}+git2.${hash} "two commits after the release")
expect_success(CheckChangelog.cmake "two commits after the release")

# A copy of the files without git is the release its values name.
set(copy ${WORK_DIR}/copy)
file(COPY ${clone}/ DESTINATION ${copy} PATTERN .git EXCLUDE)
file(REMOVE_RECURSE ${copy}/.git)
run_script(Version.cmake ${copy})
string(STRIP "${output}" output)
if(NOT output STREQUAL next_release)
  message(FATAL_ERROR "a copy without git: the version is ${output}, not "
    "${next_release}")
endif()
message(STATUS "a copy without git: ${next_release}")

# The released entry edited later: the check names the edited line.
file(READ ${clone}/CHANGELOG.md changelog)
string(REPLACE "\nA release.\n" "\nA release, edited.\n" changelog "${changelog}")
file(WRITE ${clone}/CHANGELOG.md "${changelog}")
string(FIND "${changelog}" "A release, edited." at)
string(SUBSTRING "${changelog}" 0 ${at} before)
string(REGEX MATCHALL "\n" newlines "${before}")
list(LENGTH newlines line)
math(EXPR line "${line} + 1")
run(${git} commit --quiet --all -m "The entry edited")
expect_failure(CheckChangelog.cmake ${clone}
  "CHANGELOG\\.md:${line}: the entry of release ${next_release} differs"
  "a released entry edited")
run(${git} reset --quiet --hard HEAD~1)

# The header's macros left behind.
file(READ ${clone}/include/version/version.h header)
string(REGEX REPLACE "RELEASE_NUMBER [0-9]+" "RELEASE_NUMBER 1" header "${header}")
file(WRITE ${clone}/include/version/version.h "${header}")
expect_failure(Version.cmake ${clone}
  "include/version/version\\.h:[0-9]+: #define NEROVANE_VERSION_RELEASE_NUMBER 1, but"
  "the header's macro not raised")
run(${git} checkout --quiet -- include/version/version.h)

# The values raised in one commit, the entry in the next: that commit is no
# release, and its entry is one that no release commit held.
run(${git} switch --quiet --create split release~3)
raise_values()
run(${git} commit --quiet --all -m "The values alone")
expect_failure(CheckChangelog.cmake ${clone}
  "CHANGELOG\\.md:[0-9]+: the first release is [0-9.]+, but src/version_values\\.h:[0-9]+ makes the release ${next_release}"
  "the values without their entry")
add_entry()
run(${git} commit --quiet --all -m "The entry a commit later")
expect_failure(CheckChangelog.cmake ${clone}
  "CHANGELOG\\.md:[0-9]+: release ${next_release} has an entry, but its release commit [0-9a-f]+ held none"
  "the entry a commit after the values")

# A snapshot without [Unreleased] reads as its release.
run(${git} switch --quiet release)
file(READ ${clone}/CHANGELOG.md changelog)
string(REPLACE "## [Unreleased]\n\n" "" changelog "${changelog}")
file(WRITE ${clone}/CHANGELOG.md "${changelog}")
run(${git} commit --quiet --all -m "No [Unreleased]")
expect_failure(CheckChangelog.cmake ${clone}
  "CHANGELOG\\.md:[0-9]+: these sources are ${next_release}\\+git3\\.[0-9a-f]+, a snapshot after release ${next_release}, but no \"## \\[Unreleased\\]\""
  "a snapshot without [Unreleased]")
