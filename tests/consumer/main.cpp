// Prints the shared record's six values, one substituted text and the
// release its header names, one a line.
#include <iostream>

#include "version/version.h"

int main() {
  const version::CVersionInformation& info = version::getVersionInformation();
  std::cout << info.getAppName() << '\n'
            << info.getMajorVersionString() << '\n'
            << info.getMinorVersionString() << '\n'
            << info.getDLLVersionString() << '\n'
            << info.getMajorVersion() << '\n'
            << info.getMinorVersion() << '\n'
            << version::replaceAppNamePlaceholderWithActualName(
                   "Welcome to APP_NAME " + version::getDLLVersion())
            << '\n'
            << NEROVANE_VERSION_RELEASE_STRING << ' '
            << NEROVANE_VERSION_RELEASE_NUMBER << '\n';
}
