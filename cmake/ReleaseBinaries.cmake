# The flags that make the library's binaries fit for release: hardened as
# Debian hardens its own libraries, with debug information, and byte for byte
# the same wherever the sources and the build tree lie. They belong to the
# project's own build types; any other, such as a distribution's None, builds
# with the flags it is given and none of these.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(nerovane_own_build_types Debug Release RelWithDebInfo MinSizeRel)
list(JOIN nerovane_own_build_types "," own_build_types)
set(nerovane_own_build "$<CONFIG:${own_build_types}>")
# Where the fortified functions have the optimiser they need; glibc warns
# without it.
set(nerovane_optimised_build "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

# Keeps in `out` those of the flags that follow which the compiler (kind
# compiler) or, through it, the linker (kind linker) accepts, and adds the
# others to nerovane_flags_left_out, which the one configure message names.
set(nerovane_flags_left_out "")
function(nerovane_keep_accepted kind out)
  set(CMAKE_REQUIRED_QUIET ON)
  set(kept "")
  set(left_out ${nerovane_flags_left_out})
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "nerovane_accepts${flag}" accepted)
    if(kind STREQUAL "compiler")
      check_cxx_compiler_flag(${flag} ${accepted})
    else()
      check_linker_flag(CXX ${flag} ${accepted})
    endif()
    if(${accepted})
      list(APPEND kept ${flag})
    else()
      list(APPEND left_out ${flag})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
  set(nerovane_flags_left_out ${left_out} PARENT_SCOPE)
endfunction()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Debian's hardening flags (dpkg-buildflags), where the target takes them:
  # -fcf-protection is x86's alone. Windows keeps what binutils gives every
  # DLL, DYNAMIC_BASE and NX_COMPAT: mingw-w64's stack protector and
  # fortified functions live in libssp-0.dll, one more runtime DLL for every
  # caller to ship, so they stay off there.
  if(NOT WIN32)
    nerovane_keep_accepted(compiler nerovane_hardening_compile_flags
      -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    nerovane_keep_accepted(linker nerovane_hardening_link_flags
      "LINKER:-z,relro,-z,now")
  endif()
  # No build path in the binaries (debug information, __FILE__ in
  # assertions). The build tree is mapped last, as GCC tries the last mapping
  # first and the build tree may lie inside the sources.
  nerovane_keep_accepted(compiler nerovane_reproducible_compile_flags
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  # No link time stamp in the DLL.
  if(MINGW)
    nerovane_keep_accepted(linker nerovane_reproducible_link_flags
      "LINKER:--no-insert-timestamp")
  endif()
endif()

# Debian's hardening in the project's own build types, with
# _FORTIFY_SOURCE=2 in the optimised ones, unless CMAKE_CXX_FLAGS gives a
# level of its own.
function(nerovane_harden target)
  target_compile_options(${target} PRIVATE
    "$<${nerovane_own_build}:${nerovane_hardening_compile_flags}>")
  target_link_options(${target} PRIVATE
    "$<${nerovane_own_build}:${nerovane_hardening_link_flags}>")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32 AND
      NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(${target} PRIVATE
      $<${nerovane_optimised_build}:_FORTIFY_SOURCE=2>)
  endif()
endfunction()

# The same bytes from any folder, in the project's own build types.
function(nerovane_make_reproducible target)
  target_compile_options(${target} PRIVATE
    "$<${nerovane_own_build}:${nerovane_reproducible_compile_flags}>")
  target_link_options(${target} PRIVATE
    "$<${nerovane_own_build}:${nerovane_reproducible_link_flags}>")
endfunction()

# The DLL's debug information, of the library's own code and of the mingw-w64
# start-up code linked into it, goes into <dll>.debug beside it, and the DLL keeps neither
# that nor its symbols, only a .gnu_debuglink naming the file, through which
# gdb finds it beside the DLL. objcopy would stamp the time into the header;
# SOURCE_DATE_EPOCH makes it 0, as --no-insert-timestamp does for the link.
function(nerovane_split_debug_information target)
  if(NOT MINGW)
    return()
  endif()
  set(dll $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
      ${CMAKE_OBJCOPY} --only-keep-debug ${dll} ${dll}.debug
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
      ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${dll}.debug ${dll}
    VERBATIM)
endfunction()
