# Run at install time for the debug ZIP: writes the file that says which
# sources the DLL's debug information describes, by version and commit, and
# how to show them in gdb. The commit is the checkout's, or, in sources
# unpacked from the source archive, the one that `git archive` wrote into
# cmake/commit.
#   sources_dir      the library's sources
#   sources_version  the version, 70.N or a snapshot's 70.N+gitC.HASH
#   sources_file     the file to write
file(STRINGS ${sources_dir}/cmake/commit commit LIMIT_COUNT 1)
set(changes "")
if(commit MATCHES "^\\$Format")
  set(commit "")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${sources_dir} rev-parse HEAD
      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${sources_dir}
        status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes ERROR_QUIET)
  endif()
  if(commit STREQUAL "")
    set(commit "unknown: the sources were neither a git checkout nor a source archive")
  endif()
endif()
if(changes)
  set(changes "\n(with changes to it that were not committed)")
endif()

set(folder nerovane_version70-${sources_version})
message(STATUS "Writing: ${sources_file}")
file(WRITE ${sources_file} "\
bin/nerovane_version70.dll.debug is the debug information of
bin/nerovane_version70.dll, version ${sources_version} of nerovane_version70, built
from the commit
    ${commit}${changes}.

Its sources are those of that commit, as in the source archive
${folder}.tar.gz, which unpacks into the folder
${folder}/. The debug information names the library's own
sources by their paths in that folder, such as ./src/version_information.cpp;
tell gdb where the folder lies, and it shows them:

    (gdb) directory /path/to/${folder}
")
