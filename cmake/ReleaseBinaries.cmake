# The flags that make the library's binaries fit for release: hardened as
# Debian hardens its own libraries, and byte for byte the same wherever the
# sources and the build tree lie.

# Debian's hardening flags (dpkg-buildflags) on the library's own code.
# Windows keeps what binutils gives every DLL, DYNAMIC_BASE and NX_COMPAT:
# mingw-w64's stack protector and fortified functions live in libssp-0.dll,
# one more runtime DLL for every caller to ship, so they stay off there.
function(nerovane_harden target)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  # The fortified functions need the optimiser; glibc warns without it.
  target_compile_definitions(${target} PRIVATE
    $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
endfunction()

# No build path in the binaries (debug information, __FILE__ in assertions),
# and no link time stamp in the DLL. The build tree is mapped last, as GCC
# tries the last mapping first and the build tree may lie inside the sources.
function(nerovane_make_reproducible target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  if(MINGW)
    target_link_options(${target} PRIVATE "LINKER:--no-insert-timestamp")
  endif()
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
