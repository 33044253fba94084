# GoogleTest for the tests: built here from sources where
# NEROVANE_VERSION_GOOGLETEST_SOURCE_DIR names them (the old string ABI needs a
# matching build), otherwise the installed package, otherwise the sources of
# Debian's googletest package. The cross build always builds from sources: the
# installed one is for this host.
set(googletest_sources ${NEROVANE_VERSION_GOOGLETEST_SOURCE_DIR})
if(NOT googletest_sources)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
  endif()
  if(NOT GTest_FOUND)
    set(googletest_sources /usr/src/googletest)
  endif()
endif()
if(googletest_sources)
  if(NOT EXISTS ${googletest_sources}/CMakeLists.txt)
    message(FATAL_ERROR "The tests need GoogleTest, and it was not found: "
      "install Debian's libgtest-dev (and googletest for the cross and "
      "old-string-ABI builds, which build it from /usr/src/googletest), or "
      "configure with -DBUILD_TESTING=OFF to build without the tests.")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${googletest_sources} ${CMAKE_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL SYSTEM)
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
endif()
include(GoogleTest)
