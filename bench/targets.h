// The speed targets of bench/targets.txt and the gates on them, which the
// harness for the 32-bit DLL and the worst-unit search share: each program
// reads the lines of its own platform and name, measures their rows and fails
// when a ratio passes its gate.
#ifndef NEROVANE_VERSION_BENCH_TARGETS_H
#define NEROVANE_VERSION_BENCH_TARGETS_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The platform whose lines a program reads unless --platform names another:
// the 32-bit Windows build runs under wine, every other build on the build
// machine. The builds other than Release have lines of their own
// (targets.txt).
#ifdef _WIN32
inline const std::string kPlatform = "wine";
#else
inline const std::string kPlatform = "native";
#endif

// One line of the targets file: a row of a program's table, the ratio column,
// its target and the gate above which it fails.
struct Target {
  std::string text;
  std::string size;
  std::string ratio;
  double target = 0;
  double gate = 0;
};

// The fields of `line` between its '|' separators, without the blanks around
// them.
inline std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find('|', start);
    std::string field = line.substr(start, end - start);
    const std::size_t first = field.find_first_not_of(" \t\r");
    const std::size_t last = field.find_last_not_of(" \t\r");
    result.push_back(first == std::string::npos
                         ? std::string()
                         : field.substr(first, last - first + 1));
    if (end == std::string::npos) return result;
    start = end + 1;
  }
}

// The number that `field` spells, or 0 where it spells none or a negative
// one.
inline double positiveNumber(const std::string& field) {
  char* end = nullptr;
  const double number = std::strtod(field.c_str(), &end);
  return end != field.c_str() && *end == '\0' && number > 0 ? number : 0;
}

// The targets of `program` on `platform` in the file at `path`, whose lines
// read "platform | program | text | size | ratio | target | gate", the gate at
// or above the target; blank lines and
// lines beginning with '#' are skipped. A file that cannot be read, a line of
// another form or a file without a target for the program ends the program: a
// gate that reads nothing would pass everything.
inline std::vector<Target> readTargets(const char* path,
                                       const std::string& program,
                                       const std::string& platform) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "cannot read the targets file %s\n", path);
    std::exit(2);
  }
  std::vector<Target> targets;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::vector<std::string> parts = fields(line);
    const double target = parts.size() == 7 ? positiveNumber(parts[5]) : 0;
    const double gate = parts.size() == 7 ? positiveNumber(parts[6]) : 0;
    if (target == 0 || gate < target) {
      std::fprintf(stderr,
                   "%s:%d: not \"platform | program | text | size | ratio | "
                   "target | gate\" with the gate at or above the target: "
                   "%s\n",
                   path, number, line.c_str());
      std::exit(2);
    }
    if (parts[0] == platform && parts[1] == program) {
      targets.push_back({parts[2], parts[3], parts[4], target, gate});
    }
  }
  if (targets.empty()) {
    std::fprintf(stderr, "%s holds no target of %s on %s\n", path,
                 program.c_str(), platform.c_str());
    std::exit(2);
  }
  return targets;
}

// Prints each target with its measured ratio, the share of its gate that the
// ratio reaches and the verdict, and returns whether every ratio stays within
// its gate.
inline bool printGate(const std::vector<Target>& targets,
                      const std::vector<double>& measured,
                      const std::string& platform) {
  std::printf(
      "\nThe gates on the targets (%s): a row fails above its gate.\n\n"
      "| text | size | ratio | measured | target | gate | measured ÷ gate | "
      "verdict |\n|---|---|---|---|---|---|---|---|\n",
      platform.c_str());
  bool passed = true;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Target& target = targets[i];
    const char* verdict = "on target";
    if (measured[i] > target.gate) {
      verdict = "FAILS the gate";
      passed = false;
    } else if (measured[i] > target.target) {
      verdict = "above target, within the gate";
    }
    std::printf("| %s | %s | %s | %.2f | %.2f | %.2f | %.2f | %s |\n",
                target.text.c_str(), target.size.c_str(), target.ratio.c_str(),
                measured[i], target.target, target.gate,
                measured[i] / target.gate, verdict);
  }
  std::printf("\n%s\n", passed ? "Every row within the gate."
                               : "Rows past the gate: see above.");
  return passed;
}

}  // namespace bench

#endif  // NEROVANE_VERSION_BENCH_TARGETS_H
