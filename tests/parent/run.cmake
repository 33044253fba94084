# Builds the parent project in tests/parent, installs it into an empty prefix
# and runs its program as installed: on Linux with no LD_LIBRARY_PATH, so that
# only its rpath finds the library; on Windows under wine, with the DLLs of the
# prefix's bin/ alone. Then installs it once more with NEROVANE_VERSION_INSTALL,
# which adds the library's development files.
#   WORK_DIR    scratch folder, emptied first
#   SOURCE_DIR  this repository
#   FETCH       bring the library in with FetchContent, from a git repository
#               made of SOURCE_DIR's tracked files as they are now (skipped
#               where SOURCE_DIR is no git checkout); otherwise with
#               add_subdirectory of SOURCE_DIR
#   CXX, CXX_FLAGS, LINKER_FLAGS, GENERATOR  as the library was built
# For the Windows cross build also TOOLCHAIN_FILE and WINE_RUNNER.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(build ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)

if(FETCH)
  # A repository of the sources as they stand, uncommitted changes included,
  # and its one commit, as a caller would name a release. Which files are the
  # sources only a git checkout says: sources without one, as a source
  # archive unpacks, skip the test (ctest's SKIP_REGULAR_EXPRESSION).
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} ls-files --error-unmatch
        CMakeLists.txt
      RESULT_VARIABLE not_tracked OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT GIT_EXECUTABLE OR not_tracked)
    message(STATUS "Skipped: ${SOURCE_DIR} is no git checkout, and only one "
      "tells which of its files to put into the repository to fetch")
    return()
  endif()
  set(repository ${WORK_DIR}/repository)
  run(${GIT_EXECUTABLE} -C ${SOURCE_DIR} ls-files)
  string(STRIP "${output}" tracked)
  string(REPLACE "\n" ";" tracked "${tracked}")
  foreach(file IN LISTS tracked)
    # A tracked file deleted in the working tree stays out.
    if(EXISTS ${SOURCE_DIR}/${file})
      get_filename_component(folder ${repository}/${file} DIRECTORY)
      file(COPY ${SOURCE_DIR}/${file} DESTINATION ${folder})
    endif()
  endforeach()
  set(git ${GIT_EXECUTABLE} -C ${repository} -c user.name=parent
    -c user.email=parent@example.invalid -c commit.gpgsign=false)
  run(${git} init --quiet)
  run(${git} add --all)
  run(${git} commit --quiet -m "The sources as they stand")
  run(${git} rev-parse HEAD)
  string(STRIP "${output}" commit)
  set(library_arguments -DLIBRARY_GIT_REPOSITORY=${repository}
    -DLIBRARY_GIT_TAG=${commit})
else()
  set(library_arguments -DLIBRARY_SOURCE_DIR=${SOURCE_DIR})
endif()

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${build} ${build_arguments}
  ${library_arguments} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${build})
run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})

# The program and what it needs at run time, nothing of the library's SDK.
expect_files(${prefix} "bin/version_parent(\\.exe)?" ${runtime_files})

if(TOOLCHAIN_FILE)
  expect_consumer_output("the parent's installed program"
    ${WINE_RUNNER} --dlls-beside-only ${prefix}/bin/version_parent.exe)
else()
  expect_consumer_output("the parent's installed program"
    ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
    ${prefix}/bin/version_parent)
endif()

# With NEROVANE_VERSION_INSTALL the parent installs the SDK as well.
set(sdk_prefix ${WORK_DIR}/sdk-prefix)
run(${CMAKE_COMMAND} -DNEROVANE_VERSION_INSTALL=ON ${build})
run(${CMAKE_COMMAND} --install ${build} --prefix ${sdk_prefix})
expect_files(${sdk_prefix} "bin/version_parent(\\.exe)?" ${runtime_files}
  ${development_files})
