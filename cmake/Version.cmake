# The version of these sources, found in one place for the build
# (CMakeLists.txt), the changelog check, the test scripts and CI:
#   cmake -P cmake/Version.cmake    prints it
#
# Release N of DLL version 70 is version 70.N (src/version_values.h). Only
# the release's own commit, and the source archive made from it, are 70.N
# exactly; the release commit is the last one that changed the line
# "#define NEROVANE_VERSION_RELEASE N" (HACKING.md, Releases), found without
# tags. A later commit is the snapshot 70.N+gitC.HASH: C commits after the
# release commit, at the commit HASH, which dpkg orders after 70.N and before
# 70.N+1. The source archive carries the version it was made at in
# cmake/ArchiveVersion.cmake; sources with neither git nor that file are
# taken for 70.N, and configuring says so.

get_filename_component(_nerovane_version_source_dir ${CMAKE_CURRENT_LIST_DIR}
  DIRECTORY)

# Releases cut before the rule above, by their release commit. 70.1 was
# merged at 88127b1, while the commit that set its number, 2c8482f, came
# before its changelog entry and much of what it shipped.
set(_nerovane_recorded_release_70.1 88127b1e5957015388cf7e223fc294370d6f9c1d)

# Reads the values of src/version_values.h under `source_dir` into
# `prefix`_MAJOR, _MINOR, _DLL, _RELEASE and _SOVERSION, the release 70.N
# into `prefix`_RELEASE_VERSION and the line of its number into
# `prefix`_RELEASE_LINE. Stops while the header's two release macros do not
# say that release.
function(nerovane_read_version_values source_dir prefix)
  set(values_file ${source_dir}/src/version_values.h)
  file(STRINGS ${values_file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#define NEROVANE_VERSION_(MAJOR|MINOR|DLL|RELEASE|SOVERSION) ([0-9]+)$")
      set(${prefix}_${CMAKE_MATCH_1} ${CMAKE_MATCH_2} PARENT_SCOPE)
      set(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      set(${CMAKE_MATCH_1}_line ${number})
    endif()
  endforeach()
  foreach(part MAJOR MINOR DLL RELEASE SOVERSION)
    if(NOT DEFINED ${part})
      message(FATAL_ERROR "${values_file}: no line "
        "\"#define NEROVANE_VERSION_${part} <number>\"")
    endif()
  endforeach()
  set(release ${DLL}.${RELEASE})
  math(EXPR release_number "${DLL} * 1000 + ${RELEASE}")
  set(header ${source_dir}/include/version/version.h)
  file(STRINGS ${header} lines)
  set(number 0)
  set(macros 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#define NEROVANE_VERSION_RELEASE_(STRING \"([^\"]*)\"|NUMBER ([0-9]+))$")
      math(EXPR macros "${macros} + 1")
      if((CMAKE_MATCH_2 AND NOT CMAKE_MATCH_2 STREQUAL release) OR
          (CMAKE_MATCH_3 AND NOT CMAKE_MATCH_3 STREQUAL release_number))
        message(FATAL_ERROR "${header}:${number}: ${line}, but "
          "${values_file}:${RELEASE_line} makes the release ${release} "
          "(\"${release}\", ${release_number}): a release raises both "
          "(HACKING.md, Releases).")
      endif()
    endif()
  endforeach()
  if(NOT macros EQUAL 2)
    message(FATAL_ERROR "${header}: not one line each of "
      "\"#define NEROVANE_VERSION_RELEASE_STRING\" and _NUMBER")
  endif()
  set(${prefix}_RELEASE_VERSION ${release} PARENT_SCOPE)
  set(${prefix}_RELEASE_LINE ${RELEASE_line} PARENT_SCOPE)
endfunction()

# Whether `source_dir` is the top of a git checkout, into `out`.
function(_nerovane_git_checkout source_dir out)
  set(${out} FALSE PARENT_SCOPE)
  find_program(GIT_EXECUTABLE git)
  if(NOT GIT_EXECUTABLE)
    return()
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir}
      rev-parse --show-toplevel
    OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
  file(REAL_PATH ${source_dir} real_source_dir)
  if(NOT failed AND top_level STREQUAL real_source_dir)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The output of git with the arguments that follow, in the checkout
# `source_dir`, into `out`; stops when git fails.
function(_nerovane_git source_dir out)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} ${ARGN}
    OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "git ${command} in ${source_dir} failed: ${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# The release commit of release `release` (70.M) in the checkout
# `source_dir`, into `out`: the recorded one for releases before the rule,
# else the last commit that set the release number to M. Empty when no
# commit did, or the history does not hold the recorded one, and empty with a
# warning where a shallow clone has cut the history off before it: the
# sources are then taken for 70.N, as sources without git are.
function(nerovane_release_commit source_dir release out)
  _nerovane_git_checkout(${source_dir} checkout)
  if(NOT checkout)
    message(FATAL_ERROR "${source_dir} is no git checkout")
  endif()
  if(DEFINED _nerovane_recorded_release_${release})
    set(commit ${_nerovane_recorded_release_${release}})
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir}
        cat-file -e ${commit}^{commit}
      RESULT_VARIABLE missing ERROR_QUIET)
    if(NOT missing)
      set(${out} ${commit} PARENT_SCOPE)
      return()
    endif()
    # A history of its own, into which the files were copied, has none.
    _nerovane_git(${source_dir} shallow rev-parse --is-shallow-repository)
    if(shallow)
      message(WARNING "${release}'s release commit ${commit} is not in "
        "the shallow clone ${source_dir}, so the sources are taken for "
        "${release}: fetch the whole history (git fetch --unshallow) for the "
        "version of a commit after it.")
    endif()
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "^[0-9]+\\." "" number "${release}")
  _nerovane_git(${source_dir} commits log --format=%H
    "-G^#define NEROVANE_VERSION_RELEASE [0-9][0-9]*$"
    -- src/version_values.h)
  string(REPLACE "\n" ";" commits "${commits}")
  _nerovane_git(${source_dir} shallow_file rev-parse --git-path shallow)
  set(boundaries "")
  if(NOT IS_ABSOLUTE "${shallow_file}")
    set(shallow_file ${source_dir}/${shallow_file})
  endif()
  if(EXISTS ${shallow_file})
    file(STRINGS ${shallow_file} boundaries)
  endif()
  foreach(commit IN LISTS commits)
    # list(FIND) works in scripts that set no policies, where IN_LIST does not.
    list(FIND boundaries ${commit} boundary)
    if(boundary GREATER -1)
      message(WARNING "The clone ${source_dir} is shallow, cut off at "
        "${commit}, so the commit that made release ${release} cannot be "
        "told and the sources are taken for ${release}: fetch the whole "
        "history (git fetch --unshallow) for the version of a commit after it.")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    _nerovane_git(${source_dir} values show ${commit}:src/version_values.h)
    if(values MATCHES "\n#define NEROVANE_VERSION_RELEASE ([0-9]+)\n" AND
        CMAKE_MATCH_1 STREQUAL number)
      set(${out} ${commit} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The CMake package's version for the version `version` into `out`: 70.N for
# the release 70.N, 70.N.C for the snapshot 70.N+gitC.HASH, which CMake,
# comparing numbers alone, orders between 70.N and 70.N+1.
function(nerovane_cmake_package_version version out)
  string(REGEX REPLACE "^([0-9]+\\.[0-9]+)\\+git([0-9]+)\\..*$" "\\1.\\2"
    cmake_version "${version}")
  set(${out} ${cmake_version} PARENT_SCOPE)
endfunction()

# The version of the sources in `source_dir`, into:
#   `prefix`_FULL     70.N, or 70.N+gitC.HASH for a snapshot: the version of
#                     the packages, the .pc file, the archives' names
#   `prefix`_CMAKE_PACKAGE  the CMake package's version, 70.N or 70.N.C,
#                     since CMake compares versions by their numbers alone
#   `prefix`_SNAPSHOT_EPOCH  for a snapshot, its commit's time (seconds
#                     since 1970), which dates its changelog entry and its
#                     packages' files; empty for a release, dated by its
#                     changelog entry
#   `prefix`_FROM     where the version was found: git, archive, values (also
#                     for a git history without this release's commit),
#                     "a shallow clone" cut off before the release commit,
#                     which is taken for 70.N and cannot be packed, or "the
#                     working tree" for a release raised there and not
#                     committed yet
#   `prefix`_CONFIGURE_DEPENDS  the files a change of which may change it
function(nerovane_find_version source_dir prefix)
  nerovane_read_version_values(${source_dir} values)
  set(release ${values_RELEASE_VERSION})
  set(full ${release})
  set(epoch "")
  set(depends ${source_dir}/src/version_values.h)
  set(archive_file ${source_dir}/cmake/ArchiveVersion.cmake)
  _nerovane_git_checkout(${source_dir} checkout)
  if(EXISTS ${archive_file})
    # The source archive's own record, which stays right when the unpacked
    # sources are put into a git repository of their own.
    include(${archive_file})
    set(full ${archive_version})
    set(epoch ${archive_snapshot_epoch})
    set(from archive)
    list(APPEND depends ${archive_file})
    if(NOT full MATCHES "^${release}(\\+git[0-9]+\\.[0-9a-f]+)?$")
      message(FATAL_ERROR "${archive_file}: version ${full}, but "
        "src/version_values.h:${values_RELEASE_LINE} makes the release "
        "${release}")
    endif()
  elseif(checkout)
    set(from git)
    # The release number raised and not committed yet is the release in the
    # making (HACKING.md, Releases), which its commit will be.
    _nerovane_git(${source_dir} committed show HEAD:src/version_values.h)
    if(NOT committed MATCHES "\n#define NEROVANE_VERSION_RELEASE ${values_RELEASE}\n")
      set(from "the working tree")
    else()
      nerovane_release_commit(${source_dir} ${release} release_commit)
      set(count 0)
      if(release_commit)
        _nerovane_git(${source_dir} count rev-list --count ${release_commit}..HEAD)
      else()
        _nerovane_git(${source_dir} shallow rev-parse --is-shallow-repository)
        if(shallow)
          set(from "a shallow clone")
        else()
          set(from values)
        endif()
      endif()
      if(count GREATER 0)
        _nerovane_git(${source_dir} hash rev-parse --short=7 HEAD)
        _nerovane_git(${source_dir} epoch log -1 --format=%ct HEAD)
        set(full ${release}+git${count}.${hash})
      endif()
    endif()
    # A new commit, or another one checked out, changes HEAD or the ref it
    # names (none where HEAD is detached): the ref's own file, its folder,
    # where git writes a loose ref anew, or the packed refs.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir}
        symbolic-ref -q HEAD
      OUTPUT_VARIABLE ref_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(paths HEAD packed-refs)
    if(ref_name)
      get_filename_component(ref_folder ${ref_name} DIRECTORY)
      list(APPEND paths ${ref_name} ${ref_folder})
    endif()
    foreach(path IN LISTS paths)
      _nerovane_git(${source_dir} git_path rev-parse --git-path ${path})
      if(NOT IS_ABSOLUTE "${git_path}")
        set(git_path ${source_dir}/${git_path})
      endif()
      if(EXISTS ${git_path})
        list(APPEND depends ${git_path})
      endif()
    endforeach()
  else()
    set(from values)
  endif()
  nerovane_cmake_package_version(${full} cmake_version)
  set(${prefix}_FULL ${full} PARENT_SCOPE)
  set(${prefix}_CMAKE_PACKAGE ${cmake_version} PARENT_SCOPE)
  set(${prefix}_SNAPSHOT_EPOCH "${epoch}" PARENT_SCOPE)
  set(${prefix}_FROM ${from} PARENT_SCOPE)
  set(${prefix}_CONFIGURE_DEPENDS ${depends} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  nerovane_find_version(${_nerovane_version_source_dir} found)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${found_FULL})
endif()
