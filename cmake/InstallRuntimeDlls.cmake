# Run at install time: installs the C++ runtime DLLs that the library needs,
# also through one another, found from the import tables
# (nerovane_runtime_dlls_of, as for the notices). Each is stripped of its debug
# information and symbols, which no caller needs and which make up nine tenths
# of libstdc++-6.dll. objcopy would stamp the time of the strip into the
# header; SOURCE_DATE_EPOCH makes it 0, as the library's own link does.
#   runtime_library      the built nerovane_version70.dll
#   runtime_directories  where the runtime DLLs lie
#   runtime_regex        which DLLs are runtime DLLs
#   runtime_destination  the folder to install them into, under the prefix
#   runtime_objcopy      the toolchain's objcopy
include(${CMAKE_CURRENT_LIST_DIR}/RuntimeDlls.cmake)
nerovane_runtime_dlls_of(dlls ${runtime_library} "${runtime_directories}"
  "${runtime_regex}")
foreach(dll IN LISTS dlls)
  file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${runtime_destination}
    TYPE SHARED_LIBRARY FILES ${dll})
  cmake_path(GET dll FILENAME name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
    ${runtime_objcopy} --strip-all
    $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${runtime_destination}/${name}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
