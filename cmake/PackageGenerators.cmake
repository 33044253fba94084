# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE).

# A shallow clone cut off before the release's commit is taken for the
# release, which packages of a later commit must not claim to be.
if(CPACK_NEROVANE_VERSION_FROM STREQUAL "a shallow clone")
  message(FATAL_ERROR "These sources are a shallow clone that does not reach "
    "the release's commit, so their version cannot be told: fetch the whole "
    "history (git fetch --unshallow) and configure again to pack them.")
endif()

# Every file in the packages bears the date of this release's entry in
# CHANGELOG.md, or a snapshot's commit time, unless whoever packs gives a SOURCE_DATE_EPOCH of their own:
# cpack and dpkg-deb take it for the files' times.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NEROVANE_SOURCE_DATE_EPOCH})
endif()

# The files' modes in the packages do not depend on the umask.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageModes.cmake)

if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL runtime development)
  # Each package's summary is the first line of its component's description.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
  # The packages' own files before packing, the control fields CPack 3.25
  # cannot write after.
  list(PREPEND CPACK_PRE_BUILD_SCRIPTS ${CPACK_NEROVANE_DEBIAN_DIR}/DebianFiles.cmake)
  set(CPACK_POST_BUILD_SCRIPTS ${CPACK_NEROVANE_DEBIAN_DIR}/DebianControl.cmake)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # A ZIP stores its files' times as local time: packed in UTC, they read
  # the release's date wherever the packer's clock is set.
  set(ENV{TZ} UTC)
  # Both ZIPs unpack into the folder named after the SDK's ZIP, and the
  # debug information lands beside the DLL.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # Two archives: the SDK, and beside it the DLL's debug information, which
  # callers need only to debug and never ship.
  set(CPACK_COMPONENTS_ALL runtime development documentation debug)
  set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
  foreach(component RUNTIME DEVELOPMENT DOCUMENTATION)
    set(CPACK_COMPONENT_${component}_GROUP sdk)
  endforeach()
  set(CPACK_ARCHIVE_SDK_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
  set(CPACK_ARCHIVE_DEBUG_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-debug)
else()
  set(CPACK_COMPONENTS_ALL runtime development documentation)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  # The .tar.gz unpacks into one folder named after it.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
# An archive is unpacked anywhere: its .pc file finds its prefix from its own
# folder (cmake/InstallPkgConfig.cmake). The Debian packages' names /usr.
if(CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  set(CPACK_CUSTOM_INSTALL_VARIABLES pc_relocatable=ON)
endif()
# The .tar.gz's library without the debug information the build gives it.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_STRIP_FILES ON)
endif()
