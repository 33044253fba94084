# The source archive: the tracked files of the commit checked out, in one
# folder named after the archive, as `git archive` writes them, with the
# commit's time as every file's, and one file more, cmake/ArchiveVersion.cmake,
# which gives the sources their version without git (cmake/Version.cmake).
# Run by the target source-archive.
#   SOURCE_DIR      the sources, a git checkout
#   ARCHIVE         the .tar.gz to write; its folder is its name without .tar.gz
#   VERSION         the sources' version, 70.N or 70.N+gitC.HASH
#   SNAPSHOT_EPOCH  a snapshot's commit time, empty for a release
#   VERSION_FROM    where the version was found (cmake/Version.cmake)
if(VERSION_FROM STREQUAL "a shallow clone")
  message(FATAL_ERROR "${SOURCE_DIR} is a shallow clone that does not reach "
    "the release's commit, so its version cannot be told: fetch the whole "
    "history (git fetch --unshallow) to make its source archive.")
endif()
if(VERSION_FROM STREQUAL "archive")
  message(STATUS "${SOURCE_DIR} is unpacked from the source archive of "
    "${VERSION} already: no archive is made of it.")
  return()
endif()
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR}
      rev-parse --show-toplevel
    OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
endif()
file(REAL_PATH ${SOURCE_DIR} source_dir)
if(NOT GIT_EXECUTABLE OR failed OR NOT top_level STREQUAL source_dir)
  message(FATAL_ERROR "The source archive is made from the tracked files of "
    "a git checkout, and ${SOURCE_DIR} is not one: unpacked from a source "
    "archive, it is that archive's tree already.")
endif()

execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR}
    status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
if(changes)
  message(WARNING "The source archive holds commit ${commit}, without the "
    "uncommitted changes to:\n${changes}")
endif()

get_filename_component(name ${ARCHIVE} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" folder "${name}")
# The file is the archive's alone: in a checkout git gives the version.
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR}
    ls-files --error-unmatch cmake/ArchiveVersion.cmake
  RESULT_VARIABLE not_tracked OUTPUT_QUIET ERROR_QUIET)
if(NOT not_tracked)
  message(FATAL_ERROR "cmake/ArchiveVersion.cmake is tracked, but only the "
    "source archive may hold it")
endif()
set(version_file "\
# Written into the source archive: the version of these sources, found from
# git when the archive was made (cmake/Version.cmake).
set(archive_version ${VERSION})
set(archive_snapshot_epoch \"${SNAPSHOT_EPOCH}\")
")
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} archive
    --format=tar.gz --prefix=${folder}/
    "--add-virtual-file=${folder}/cmake/ArchiveVersion.cmake:${version_file}"
    --output=${ARCHIVE} ${commit}
  COMMAND_ERROR_IS_FATAL ANY)
# git 2.39 puts a virtual file where its path says, not under --prefix as
# its manual has it: a git that follows the manual is caught here.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ARCHIVE}
  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(FIND "\n${listing}" "\n${folder}/cmake/ArchiveVersion.cmake\n" at)
if(at LESS 0)
  file(REMOVE ${ARCHIVE})
  message(FATAL_ERROR "git archive did not write "
    "${folder}/cmake/ArchiveVersion.cmake into the source archive")
endif()
message(STATUS "${ARCHIVE}: the tracked files of commit ${commit}, "
  "version ${VERSION}")
