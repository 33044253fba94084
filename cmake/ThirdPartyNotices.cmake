# Run at install time: writes the license texts of the runtime DLLs that the
# install ships, found from the import tables as the install finds them, each
# from the copyright file of the Debian package the DLL comes from, so the
# notices describe what the build machine ships.
#   notices_library      the built nerovane_version70.dll
#   notices_directories  where the runtime DLLs lie
#   notices_regex        which DLLs are runtime DLLs
#   notices_file         the file to write
file(GET_RUNTIME_DEPENDENCIES
  LIBRARIES ${notices_library}
  RESOLVED_DEPENDENCIES_VAR dlls
  DIRECTORIES ${notices_directories}
  PRE_INCLUDE_REGEXES ${notices_regex}
  PRE_EXCLUDE_REGEXES ".")
set(notices "The runtime DLLs in bin/ and their licenses.\n")
foreach(dll IN LISTS dlls)
  execute_process(COMMAND dpkg-query --search ${dll}
    OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  file(READ /usr/share/doc/${package}/copyright license)
  cmake_path(GET dll FILENAME name)
  string(APPEND notices
    "\n\n==== ${name} (Debian package ${package})\n\n${license}")
endforeach()
message(STATUS "Writing: ${notices_file}")
file(WRITE ${notices_file} "${notices}")
