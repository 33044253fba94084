// Prints the shared record's six values and one substituted text, one a line.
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
            << '\n';
}
