#include "version/version.h"

namespace version {

const CVersionInformation& getVersionInformation() {
  // A function-local static gives every lifecycle promise on the supported
  // toolchains: it is built at the first call, never at load; the runtime's
  // guard builds it once even when threads race; a constructor that throws
  // leaves it unbuilt so the next call tries again; its destructor goes on the
  // library's at-exit list only after a successful build and runs at unload;
  // and once built, a call is one acquire load of the guard, with no lock.
  static const CVersionInformation shared;
  return shared;
}

std::string getAppName() { return getVersionInformation().getAppName(); }

std::string getDLLVersion() {
  return getVersionInformation().getDLLVersionString();
}

}  // namespace version
