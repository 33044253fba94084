#include "version/version.h"

#include <climits>
#include <string_view>

#include "version_values.h"

namespace version {

static_assert(sizeof(int) * CHAR_BIT == 32, "the version numbers are 32-bit");
// Callers allocate records themselves; a field added or retyped here must be a
// deliberate change of the binary interface.
static_assert(sizeof(CVersionInformation) ==
                  4 * sizeof(std::string) + 2 * sizeof(int),
              "CVersionInformation holds exactly its six fields");

// The public header spells the release out for callers; it must be the
// release written here.
static_assert(NEROVANE_VERSION_RELEASE_NUMBER ==
                  NEROVANE_VERSION_DLL * 1000 + NEROVANE_VERSION_RELEASE,
              "version.h's NEROVANE_VERSION_RELEASE_NUMBER is not the release "
              "of version_values.h");
static_assert(
    std::string_view(NEROVANE_VERSION_RELEASE_STRING) ==
        NEROVANE_VERSION_TEXT(NEROVANE_VERSION_DLL) "." NEROVANE_VERSION_TEXT(
            NEROVANE_VERSION_RELEASE),
    "version.h's NEROVANE_VERSION_RELEASE_STRING is not the release "
    "of version_values.h");

namespace {
constexpr char kAppName[] = NEROVANE_VERSION_APP_NAME;
// The major and minor version share one text, which needs them equal.
static_assert(NEROVANE_VERSION_MAJOR == NEROVANE_VERSION_MINOR,
              "the major and minor version text is one text");
constexpr char kVersionText[] = NEROVANE_VERSION_TEXT(NEROVANE_VERSION_MAJOR);
constexpr char kDLLVersionText[] = NEROVANE_VERSION_TEXT(NEROVANE_VERSION_DLL);
constexpr int kMajorVersion = NEROVANE_VERSION_MAJOR;
constexpr int kMinorVersion = NEROVANE_VERSION_MINOR;
}  // namespace

CVersionInformation::CVersionInformation()
    : appName(kAppName),
      majorVersionString(kVersionText),
      minorVersionString(kVersionText),
      dllVersionString(kDLLVersionText),
      majorVersion(kMajorVersion),
      minorVersion(kMinorVersion) {}

CVersionInformation::CVersionInformation(const CVersionInformation& other) =
    default;
CVersionInformation& CVersionInformation::operator=(
    const CVersionInformation& other) = default;
CVersionInformation::~CVersionInformation() = default;

const std::string& CVersionInformation::getAppName() const { return appName; }

const std::string& CVersionInformation::getMajorVersionString() const {
  return majorVersionString;
}

const std::string& CVersionInformation::getMinorVersionString() const {
  return minorVersionString;
}

const std::string& CVersionInformation::getDLLVersionString() const {
  return dllVersionString;
}

int CVersionInformation::getMajorVersion() const { return majorVersion; }

int CVersionInformation::getMinorVersion() const { return minorVersion; }

}  // namespace version
