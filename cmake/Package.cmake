# Packages made by CPack from the install rules: on Windows a ZIP of the whole
# install tree and one of the DLL's debug information, on Linux a .tar.gz of
# the tree and a Debian package for each component, libnerovane-version70-1
# (runtime) and libnerovane-version70-dev (development). The archives also
# carry the README, the LICENSE, the CHANGELOG and, where the install ships
# runtime DLLs, their license notices: the component "documentation", which a
# plain `cmake --install` leaves out. The Debian packages carry the license in
# their copyright files instead, and the changelog as Debian writes it.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME})
install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${doc_dir}
  COMPONENT documentation EXCLUDE_FROM_ALL)

# This release's entry in CHANGELOG.md gives the packages their date, and a
# snapshot's commit gives its own: each file in them bears it
# (SOURCE_DATE_EPOCH, as reproducible builds take it from the changelog), so
# that two packs of one build are the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
nerovane_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog)
nerovane_check_changelog_release(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog
  ${PROJECT_VERSION} ${nerovane_version_RELEASE_LINE} ${NEROVANE_VERSION_FULL})
nerovane_changelog_date(${changelog_${PROJECT_VERSION}_DATE} release_date)
set(package_date_epoch ${release_date_EPOCH})
if(NEROVANE_VERSION_SNAPSHOT_EPOCH)
  set(package_date_epoch ${NEROVANE_VERSION_SNAPSHOT_EPOCH})
endif()

if(NEROVANE_VERSION_INSTALL_RUNTIME_DLLS)
  nerovane_find_runtime_dlls(DIRECTORIES runtime_dirs REGEX runtime_dll_regex)
  install(CODE "
    set(notices_library \"$<TARGET_FILE:nerovane_version70>\")
    set(notices_compiler \"${CMAKE_CXX_COMPILER}\")
    set(notices_directories \"${runtime_dirs}\")
    set(notices_regex [==[${runtime_dll_regex}]==])
    set(notices_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${doc_dir}/THIRD-PARTY-NOTICES\")
    set(notices_licenses \"${doc_dir}/licenses\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/ThirdPartyNotices.cmake\")"
    COMPONENT documentation EXCLUDE_FROM_ALL)
endif()

# The DLL's debug information (cmake/ReleaseBinaries.cmake) goes in an archive
# of its own, to unpack beside the SDK, where gdb finds it beside the DLL: both
# archives unpack into the one folder named after the SDK's. Its documents lie
# in a folder of their own, so that unpacking both overwrites nothing.
if(MINGW)
  install(FILES $<TARGET_FILE:nerovane_version70>.debug
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT debug EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION ${doc_dir}-debug
    COMPONENT debug EXCLUDE_FROM_ALL)
  # SOURCES: which version and commit the debug information describes, and
  # how gdb shows those sources.
  install(CODE "
    set(sources_dir \"${PROJECT_SOURCE_DIR}\")
    set(sources_version ${NEROVANE_VERSION_FULL})
    set(sources_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${doc_dir}-debug/SOURCES\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/DebugSources.cmake\")"
    COMPONENT debug EXCLUDE_FROM_ALL)
endif()

# The source archive, nerovane_version70-<version>.tar.gz beside the
# packages, made from the tracked files of the commit checked out, with the
# version in cmake/ArchiveVersion.cmake.
add_custom_target(source-archive
  COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
    -D ARCHIVE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${NEROVANE_VERSION_FULL}.tar.gz
    -D VERSION=${NEROVANE_VERSION_FULL}
    "-D SNAPSHOT_EPOCH=${NEROVANE_VERSION_SNAPSHOT_EPOCH}"
    "-D VERSION_FROM=${NEROVANE_VERSION_FROM}"
    -P ${CMAKE_CURRENT_LIST_DIR}/SourceArchive.cmake
  VERBATIM)

# The Maintainer of the Debian packages: "Name <address>", as Debian reads it.
if(NOT NEROVANE_VERSION_PACKAGE_CONTACT MATCHES
    "^[^<>@ ]([^<>@]*[^<>@ ])? <[^<>@ ]+@[^<>@ .]+(\\.[^<>@ .]+)+>$")
  message(FATAL_ERROR "NEROVANE_VERSION_PACKAGE_CONTACT is "
    "\"${NEROVANE_VERSION_PACKAGE_CONTACT}\", not \"Name <address>\": give "
    "the packages' maintainer as, for example, "
    "-DNEROVANE_VERSION_PACKAGE_CONTACT=\"Jane Doe <jane@example.org>\".")
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${NEROVANE_VERSION_FULL})
set(CPACK_NEROVANE_SOURCE_DATE_EPOCH ${package_date_epoch})
set(CPACK_NEROVANE_VERSION_FROM ${NEROVANE_VERSION_FROM})
set(CPACK_PACKAGE_VENDOR "Nerovane")
set(CPACK_PACKAGE_CONTACT ${NEROVANE_VERSION_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "${PROJECT_DESCRIPTION} (Nerovane ${NEROVANE_VERSION_APPLICATION_VERSION})")
set(CPACK_VERBATIM_VARIABLES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ DEB)
endif()

# The archives hold every component in one tree; each Debian package holds
# one component. cmake/PackageGenerators.cmake picks per generator.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageGenerators.cmake)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)

# The runtime package is named after the SONAME, by Debian's rule.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE nerovane-version70)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME
  libnerovane-version70-${nerovane_version_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnerovane-version70-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "application name and version for the modules of Nerovane
nerovane_version70 tells every module of the Nerovane desktop application
which application it belongs to and which version it is: the name Nerovane,
the version ${NEROVANE_VERSION_APPLICATION_VERSION} and the DLL version ${nerovane_version_DLL}, from one shared
record, and a text with every placeholder APP_NAME replaced by the name.
Every value is a constant built into the library.

This package holds the shared library.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "development files of nerovane_version70, for the modules of Nerovane
nerovane_version70 tells every module of the Nerovane desktop application
which application it belongs to and which version it is.

This package holds the header <version/version.h>, the CMake package
nerovane_version70 with the target nerovane::version70, and the pkg-config
file nerovane_version70.pc.")
# Dependents get a dependency on the runtime package from its symbols file,
# which cmake/debian/DebianFiles.cmake makes from cmake/debian/symbols: on
# the release that added the newest entry point they use, so that a program
# built against a later release still runs with an earlier one of the same
# entry points. The shlibs file, for tools that read no symbols file, names
# the release of every entry point, 70, as the symbols file does. The runtime
# package's own dependencies come from dpkg-shlibdeps. The development
# package depends on the runtime package of its own version.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs
  "libnerovane_version70 ${nerovane_version_SOVERSION} "
  "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (>= ${nerovane_version_DLL})\n")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The library ships stripped, its symbols in libnerovane-version70-1-dbgsym.
set(CPACK_DEBIAN_RUNTIME_DEBUGINFO_PACKAGE ON)
# ldconfig runs through dpkg's trigger, not through maintainer scripts.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_LIST_DIR}/debian/triggers
  ${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Each Debian package's copyright file, in Debian's machine-readable format
# with the terms of LICENSE, and its changelog, an entry for each release in
# CHANGELOG.md: the packages' own files, which cmake/debian/DebianFiles.cmake
# puts into each, with the Debian revision if one is given.
if(NOT WIN32)
  set(debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian)
  string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright_holder
    "${NEROVANE_VERSION_COPYRIGHT}")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_terms)
  string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" license_terms
    "${license_terms}")
  string(STRIP "${license_terms}" license_terms)
  string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
  string(REPLACE "\n" "\n " license_terms " ${license_terms}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in
    ${debian_dir}/copyright @ONLY)
  # A snapshot's entry comes first, made of what stands under [Unreleased],
  # dated by its commit.
  set(debian_changelog "")
  if(NEROVANE_VERSION_SNAPSHOT_EPOCH)
    set(changes "${changelog_UNRELEASED_CHANGES}")
    if(changes STREQUAL "")
      string(CONCAT changes "  * A snapshot after ${PROJECT_VERSION}; "
        "CHANGELOG.md lists nothing under [Unreleased] yet.\n")
    endif()
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${NEROVANE_VERSION_SNAPSHOT_EPOCH})
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    string(APPEND debian_changelog
      "${CPACK_DEBIAN_PACKAGE_SOURCE} (${NEROVANE_VERSION_FULL}) unstable; "
      "urgency=medium\n\n${changes}\n"
      " -- ${NEROVANE_VERSION_PACKAGE_CONTACT}  ${date}\n\n")
  endif()
  foreach(release IN LISTS changelog_RELEASES)
    nerovane_changelog_date(${changelog_${release}_DATE} date)
    string(APPEND debian_changelog
      "${CPACK_DEBIAN_PACKAGE_SOURCE} (${release}) unstable; urgency=medium\n\n"
      "${changelog_${release}_CHANGES}\n"
      " -- ${NEROVANE_VERSION_PACKAGE_CONTACT}  ${date_RFC2822}\n\n")
  endforeach()
  string(STRIP "${debian_changelog}" debian_changelog)
  file(WRITE ${debian_dir}/changelog "${debian_changelog}\n")
  set(CPACK_NEROVANE_DEBIAN_FILES ${debian_dir}/copyright)
  set(CPACK_NEROVANE_DEBIAN_CHANGELOG ${debian_dir}/changelog)
  set(CPACK_NEROVANE_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
endif()

include(CPack)
