// Which application a module belongs to, and which version it is.
//
// Every value here is a constant of this library. The library and all its
// callers must use one C++ runtime, linked as a shared library, so that both
// sides agree on std::string's layout and share one heap.
//
// Threads and lifetime:
// - Any thread may call any entry point at any time while the library is
//   loaded. There is no set-up or shut-down call; the first call that needs
//   the shared record builds it, once, also when threads race, and after that
//   every call only reads it, without a lock.
// - Any number of threads may read one record of your own at once; keep its
//   construction, assignment and destruction apart from all other use of it.
// - References into a record live as long as the record; references into the
//   shared record stay valid until the library is unloaded (or the process
//   ends). Strings returned by value belong to the caller and outlive the
//   library.
// - Do not call the library from destructors of static objects; copy the text
//   you need while you can. On Linux the shared record and the static objects
//   of the program and its modules are destroyed in one sequence, last made
//   first destroyed: a static object made before the first call into the
//   library is destroyed after the shared record. With mingw-w64 on Windows
//   the program's static objects, and those of DLLs that use this one, are
//   destroyed before this DLL is unloaded and its shared record with it; do
//   not build on that either.
#ifndef NEROVANE_VERSION_VERSION_H
#define NEROVANE_VERSION_VERSION_H

#include <string>

// The release of the library this header belongs to, for callers to test at
// compile time: release N of DLL version 70 is "70.N", and its number is
// 70 * 1000 + N, so that a later release has a larger number (#if
// NEROVANE_VERSION_RELEASE_NUMBER >= 70002). Macros only: the library exports
// nothing for them.
#define NEROVANE_VERSION_RELEASE_STRING "70.2"
#define NEROVANE_VERSION_RELEASE_NUMBER 70002

// The one export macro: marks the library's entry points and nothing else.
#if defined(_WIN32)
#if defined(NEROVANE_VERSION_BUILDING)
#define NEROVANE_VERSION_API __declspec(dllexport)
#else
#define NEROVANE_VERSION_API __declspec(dllimport)
#endif
#else
#define NEROVANE_VERSION_API __attribute__((visibility("default")))
#endif

namespace version {

// A plain value record of the application's name and versions. Callers hold
// records in their own storage, so the order and types of the fields are part
// of the library's binary interface. Any number of threads may read one record
// at once; keep its construction, assignment and destruction apart from all
// other use of it.
class NEROVANE_VERSION_API CVersionInformation {
 public:
  // Holds "Nerovane", "9", "9", "70", 9 and 9.
  CVersionInformation();
  CVersionInformation(const CVersionInformation& other);
  // Assigns field by field; a failure part-way leaves the earlier fields
  // assigned.
  CVersionInformation& operator=(const CVersionInformation& other);
  ~CVersionInformation();

  // The references point into this record and live as long as it does.
  const std::string& getAppName() const;
  const std::string& getMajorVersionString() const;
  const std::string& getMinorVersionString() const;
  const std::string& getDLLVersionString() const;
  int getMajorVersion() const;
  int getMinorVersion() const;

 private:
  std::string appName;
  std::string majorVersionString;
  std::string minorVersionString;
  std::string dllVersionString;
  int majorVersion;
  int minorVersion;
};

// The one record shared by the whole process, built on first use and valid,
// with the references its getters return, until the library is unloaded.
NEROVANE_VERSION_API const CVersionInformation& getVersionInformation();

// Copies of the shared record's application name and DLL version text; they
// belong to the caller and outlive the library.
NEROVANE_VERSION_API std::string getAppName();
NEROVANE_VERSION_API std::string getDLLVersion();

// Returns `text` with every "APP_NAME" replaced by the application name.
// Matching is exact and case-sensitive; all other bytes come back unchanged.
NEROVANE_VERSION_API std::string replaceAppNamePlaceholderWithActualName(
    const std::string& text);

}  // namespace version

#endif  // NEROVANE_VERSION_VERSION_H
