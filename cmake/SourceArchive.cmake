# The release's source archive: the tracked files of the commit checked out,
# in one folder named after the archive, as `git archive` writes them, with
# the commit's time as every file's. Run by the target source-archive.
#   SOURCE_DIR  the sources, a git checkout
#   ARCHIVE     the .tar.gz to write; its folder is its name without .tar.gz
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
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} archive
    --format=tar.gz --prefix=${folder}/ --output=${ARCHIVE} ${commit}
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${ARCHIVE}: the tracked files of commit ${commit}")
