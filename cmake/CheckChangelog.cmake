# Checks CHANGELOG.md: it keeps to its form (cmake/Changelog.cmake), and its
# first release is the release that src/version_values.h makes, 70.N.
#   cmake -P cmake/CheckChangelog.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

file(STRINGS ${source_dir}/src/version_values.h values
  REGEX "^#define NEROVANE_VERSION_(DLL|RELEASE) [0-9]+$")
string(REGEX MATCH "DLL ([0-9]+)" _ "${values}")
set(release ${CMAKE_MATCH_1})
string(REGEX MATCH "RELEASE ([0-9]+)" _ "${values}")
string(APPEND release .${CMAKE_MATCH_1})

nerovane_read_changelog(${source_dir}/CHANGELOG.md changelog)
list(GET changelog_RELEASES 0 first)
if(NOT first STREQUAL release)
  message(FATAL_ERROR "CHANGELOG.md's first release is ${first}, but "
    "src/version_values.h makes this release ${release}")
endif()
list(LENGTH changelog_RELEASES count)
message(STATUS "CHANGELOG.md: release ${first} of ${changelog_${first}_DATE} "
  "first, as src/version_values.h says; releases in all: ${count}")
