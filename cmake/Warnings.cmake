# Warnings for the targets this project builds; callers' flags are untouched.
# Warnings become errors through CMAKE_COMPILE_WARNING_AS_ERROR (the presets).
function(nerovane_enable_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()

# The library's own code also keeps clear of implicit narrowing, sign changes,
# shadowed names and C casts.
function(nerovane_enable_strict_warnings target)
  nerovane_enable_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE
      -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast)
  endif()
endfunction()
