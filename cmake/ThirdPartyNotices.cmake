# Run at install time: writes the license texts of the runtime DLLs that the
# install ships, found from the import tables as the install finds them, each
# from the copyright file of the Debian package the DLL comes from, so the
# notices describe what the build machine ships.
#   notices_library      the built nerovane_version70.dll
#   notices_directories  where the runtime DLLs lie
#   notices_regex        which DLLs are runtime DLLs
#   notices_file         the file to write
# The DLL is a Windows file, read with the toolchain's objdump also where the
# install runs on another system.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
file(GET_RUNTIME_DEPENDENCIES
  LIBRARIES ${notices_library}
  RESOLVED_DEPENDENCIES_VAR dlls
  DIRECTORIES ${notices_directories}
  PRE_INCLUDE_REGEXES ${notices_regex}
  PRE_EXCLUDE_REGEXES ".")
# One section per Debian package, naming the DLLs it gives.
set(packages "")
foreach(dll IN LISTS dlls)
  cmake_path(NORMAL_PATH dll)
  execute_process(COMMAND dpkg-query --search ${dll}
    OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  cmake_path(GET dll FILENAME name)
  list(APPEND packages ${package})
  list(APPEND dlls_of_${package} ${name})
endforeach()
list(REMOVE_DUPLICATES packages)
set(notices "The runtime DLLs in bin/ and their licenses.\n")
foreach(package IN LISTS packages)
  file(READ /usr/share/doc/${package}/copyright license)
  list(JOIN dlls_of_${package} ", " names)
  string(APPEND notices
    "\n\n==== ${names}: from the Debian package ${package}\n\n${license}")
endforeach()
message(STATUS "Writing: ${notices_file}")
file(WRITE ${notices_file} "${notices}")
