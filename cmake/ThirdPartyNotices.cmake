# Run at install time: writes the license texts of what the install ships
# that others wrote: the runtime DLLs, found from the import tables as the
# install finds them, and the mingw-w64 start-up code that the compiler links
# into nerovane_version70.dll itself (its start-up objects and the static
# libraries of the mingw-w64 runtime and of libgcc). Each text is the
# copyright file of the Debian package the file comes from, so the notices
# describe what the build machine ships. Those files name the full texts of
# their licenses by their place on a Debian system, which a Windows user has
# not: each text named goes beside the notices, into licenses/, and the
# notices name it there.
#   notices_library      the built nerovane_version70.dll
#   notices_compiler     the compiler that linked it
#   notices_directories  where the runtime DLLs lie
#   notices_regex        which DLLs are runtime DLLs
#   notices_file         the file to write
#   notices_licenses     where the license texts lie in the install, as the
#                        notices name them (share/doc/nerovane_version70/licenses)
include(${CMAKE_CURRENT_LIST_DIR}/RuntimeDlls.cmake)
nerovane_runtime_dlls_of(dlls ${notices_library} "${notices_directories}"
  "${notices_regex}")
set(startup_files
  dllcrt2.o crtbegin.o crtend.o libmingw32.a libmingwex.a libmoldname.a libgcc.a)
set(files ${dlls})
foreach(name IN LISTS startup_files)
  execute_process(COMMAND ${notices_compiler} -print-file-name=${name}
    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${file}")
    message(FATAL_ERROR "${notices_compiler} does not find ${name}")
  endif()
  list(APPEND files ${file})
endforeach()

# One section per Debian package, naming the DLLs and start-up files it gives.
set(packages "")
foreach(file IN LISTS files)
  cmake_path(NORMAL_PATH file)
  execute_process(COMMAND dpkg-query --search ${file}
    OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  cmake_path(GET file FILENAME name)
  list(APPEND packages ${package})
  # list(FIND), as install scripts run without the policy for IN_LIST.
  list(FIND startup_files ${name} startup_index)
  if(startup_index GREATER -1)
    list(APPEND startup_of_${package} ${name})
  else()
    list(APPEND dlls_of_${package} ${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES packages)
set(notices "\
The runtime DLLs in bin/ and the mingw-w64 start-up code linked into
nerovane_version70.dll, and their licenses: the copyright files of the Debian
packages they come from. They are quoted as they stand, except that where
they name the full text of a license by its place on a Debian system, they
name it in ${notices_licenses}/, where this archive has
it. The COPYING3 that GCC's notices name is the GNU General Public License
version 3 (GPL-3), and COPYING.RUNTIME the GCC Runtime Library Exception,
which GCC's copyright file quotes in full.
")
foreach(package IN LISTS packages)
  file(READ /usr/share/doc/${package}/copyright license)
  set(parts "")
  if(dlls_of_${package})
    list(JOIN dlls_of_${package} ", " names)
    list(APPEND parts "${names}")
  endif()
  if(startup_of_${package})
    list(JOIN startup_of_${package} ", " names)
    list(APPEND parts "start-up code in nerovane_version70.dll (${names})")
  endif()
  list(JOIN parts "; " parts)
  string(APPEND notices
    "\n\n==== ${parts}: from the Debian package ${package}\n\n${license}")
endforeach()

set(common_licenses /usr/share/common-licenses)
string(REGEX MATCHALL "${common_licenses}/[A-Za-z0-9+-]+(\\.[0-9]+)*" cited
  "${notices}")
list(REMOVE_DUPLICATES cited)
get_filename_component(licenses_dir ${notices_file} DIRECTORY)
set(licenses_dir ${licenses_dir}/licenses)
foreach(license_file IN LISTS cited)
  cmake_path(GET license_file FILENAME name)
  # The text itself where Debian's name is a link (GPL to GPL-3).
  file(READ ${license_file} text)
  message(STATUS "Writing: ${licenses_dir}/${name}")
  file(WRITE ${licenses_dir}/${name} "${text}")
endforeach()
string(REPLACE "${common_licenses}/" "${notices_licenses}/" notices
  "${notices}")
message(STATUS "Writing: ${notices_file}")
file(WRITE ${notices_file} "${notices}")
