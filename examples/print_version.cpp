// Prints the application's version record and the version of the sources
// it is built from, then fills the application name
// into each TEXT argument, or into each line of standard input when there is
// none. Exits 0 on success, 1 when reading, writing or an allocation fails, 2
// on a usage error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "version/version.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

void printUsage(std::ostream& out, const char* program) {
  out << "usage: " << program << " [-h|--help] [--] [TEXT...]\n";
}

void printVersion(std::ostream& out) {
  const version::CVersionInformation& info = version::getVersionInformation();
  out << "Application:    " << info.getAppName() << '\n'
      << "Major version:  " << info.getMajorVersionString() << " ("
      << info.getMajorVersion() << ")\n"
      << "Minor version:  " << info.getMinorVersionString() << " ("
      << info.getMinorVersion() << ")\n"
      << "DLL version:    " << info.getDLLVersionString() << '\n'
      << "Built from:     " << PRINT_VERSION_BUILT_FROM << '\n';
}

void printReplaced(std::ostream& out, const std::string& text) {
  out << version::replaceAppNamePlaceholderWithActualName(text) << '\n';
}

// Why the read or write that just failed failed, as the C library says.
const char* reason() { return std::strerror(errno); }

// Output is buffered: a write that fails shows at the latest when it is
// flushed.
int finish(const char* program) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << program << ": cannot write to standard output: " << reason()
              << '\n';
    return kFailure;
  }
  return 0;
}

int run(const char* program, int argc, char** argv) {
  // Options come first; "--" or the first TEXT ends them, and a lone "-" is
  // a TEXT.
  int first = 1;
  for (; first < argc; ++first) {
    const std::string argument = argv[first];
    if (argument == "--") {
      ++first;
      break;
    }
    if (argument == "-h" || argument == "--help") {
      printUsage(std::cout, program);
      std::cout << "Prints the version record, then each TEXT (or each line "
                   "of standard input) with APP_NAME replaced by the "
                   "application name.\n";
      return finish(program);
    }
    if (argument.size() < 2 || argument[0] != '-') break;
    std::cerr << program << ": unknown option '" << argument << "'\n";
    printUsage(std::cerr, program);
    return kUsageError;
  }

  printVersion(std::cout);
  if (first < argc) {
    for (int i = first; i < argc && std::cout; ++i) {
      printReplaced(std::cout, argv[i]);
    }
  } else {
    // getline swallows a failed allocation and only marks the stream bad,
    // unless the stream throws on that mark: then the exception goes on.
    std::cin.exceptions(std::ios_base::badbit);
    std::string line;
    while (std::cout && std::getline(std::cin, line)) {
      printReplaced(std::cout, line);
    }
    // A failed read ends getline as the end of the input does; the C stream
    // that std::cin reads through tells the two apart.
    if (std::ferror(stdin) != 0) {
      std::cerr << program << ": cannot read standard input: " << reason()
                << '\n';
      return kFailure;
    }
  }
  return finish(program);
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "print_version";
  try {
    return run(program, argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << program << ": out of memory\n";
    return kFailure;
  }
}
