// Prints the application's version record, then fills the application name
// into each argument, or into each line of standard input when there is none.
#include <iostream>
#include <string>

#include "version/version.h"

namespace {

void printVersion(std::ostream& out) {
  const version::CVersionInformation& info = version::getVersionInformation();
  out << "Application:    " << info.getAppName() << '\n'
      << "Major version:  " << info.getMajorVersionString() << " ("
      << info.getMajorVersion() << ")\n"
      << "Minor version:  " << info.getMinorVersionString() << " ("
      << info.getMinorVersion() << ")\n"
      << "DLL version:    " << info.getDLLVersionString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const std::string firstArgument = argc > 1 ? argv[1] : "";
  if (firstArgument == "--help" || firstArgument == "-h") {
    std::cout << "usage: " << argv[0] << " [TEXT...]\n"
              << "Prints the version record, then each TEXT (or each line of "
                 "standard input) with APP_NAME replaced by the application "
                 "name.\n";
    return 0;
  }

  printVersion(std::cout);
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::cout << version::replaceAppNamePlaceholderWithActualName(argv[i])
                << '\n';
    }
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::cout << version::replaceAppNamePlaceholderWithActualName(line)
                << '\n';
    }
  }
  return 0;
}
