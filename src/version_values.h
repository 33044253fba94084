// The version record's values, the one place they are written: the record's
// source, the DLL's version resource (version.rc) and the top-level
// CMakeLists.txt, which reads the version numbers from the #define lines,
// take them from here. Plain macros, because the resource compiler reads this
// file with the C preprocessor.
#ifndef NEROVANE_VERSION_VERSION_VALUES_H
#define NEROVANE_VERSION_VERSION_VALUES_H

#define NEROVANE_VERSION_APP_NAME "Nerovane"
#define NEROVANE_VERSION_MAJOR 9
#define NEROVANE_VERSION_MINOR 9
// The DLL version, which also ends the library's name nerovane_version70:
// CMake stops when the two disagree.
#define NEROVANE_VERSION_DLL 70
// The library's own release within DLL version 70: release N is version
// 70.N, which the packages, the CMake package, the pkg-config file, the
// archive names and the DLL's file version carry. A release raises it by one
// (HACKING.md, Releases), along with the two release macros of
// include/version/version.h and the first entry of CHANGELOG.md.
#define NEROVANE_VERSION_RELEASE 2
// The ELF library's SONAME version, libnerovane_version70.so.1. The DLL
// version already names the interface, which the ABI baseline freezes, so
// this never changes within one DLL version; the Windows DLL has none.
#define NEROVANE_VERSION_SOVERSION 1

// The text of a macro's value: NEROVANE_VERSION_TEXT(NEROVANE_VERSION_DLL) is
// "70".
#define NEROVANE_VERSION_TEXT(value) NEROVANE_VERSION_TEXT_OF_TOKENS(value)
#define NEROVANE_VERSION_TEXT_OF_TOKENS(tokens) #tokens

#endif  // NEROVANE_VERSION_VERSION_VALUES_H
