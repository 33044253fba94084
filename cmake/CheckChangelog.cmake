cmake_minimum_required(VERSION 3.25)
# Checks CHANGELOG.md: it keeps to its form (cmake/Changelog.cmake), its first
# release is the release that src/version_values.h makes, 70.N, and in a git
# checkout every released entry is the one its release commit holds
# (cmake/Version.cmake), since released entries never change.
#   cmake -P cmake/CheckChangelog.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

nerovane_find_version(${source_dir} version)
nerovane_read_version_values(${source_dir} values)
set(changelog_file ${source_dir}/CHANGELOG.md)
nerovane_read_changelog(${changelog_file} changelog)
nerovane_check_changelog_release(${changelog_file} changelog
  ${values_RELEASE_VERSION} ${values_RELEASE_LINE} ${version_FULL})

set(released ${changelog_RELEASES})
if(version_FROM STREQUAL "the working tree")
  # The release being cut has no commit yet; its commit will hold its entry.
  list(REMOVE_AT released 0)
endif()
if(version_FROM MATCHES "^(git|the working tree)$")
  nerovane_check_released_entries(${source_dir} ${changelog_file} "${released}")
  set(entries "every released entry as its release commit holds it")
elseif(version_FROM STREQUAL "a shallow clone")
  string(CONCAT entries "a shallow clone without the release commits, so "
    "the released entries are not compared with them")
else()
  string(CONCAT entries "no git checkout with the release commits, so the "
    "released entries are not compared with them")
endif()
list(GET changelog_RELEASES 0 first)
list(LENGTH changelog_RELEASES count)
message(STATUS "CHANGELOG.md: release ${first} of ${changelog_${first}_DATE} "
  "first, as src/version_values.h says, for version ${version_FULL}; "
  "releases in all: ${count}; ${entries}")
