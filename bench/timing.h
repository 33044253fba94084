// What the two timing harnesses without Google Benchmark share (the harness
// for the 32-bit DLL and the worst-unit search): the clock, the contenders
// kept out of line, the median of their ratios and the argument loop.
#ifndef NEROVANE_VERSION_BENCH_TIMING_H
#define NEROVANE_VERSION_BENCH_TIMING_H

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "texts.h"
#include "version/version.h"

namespace bench {

// The clock of the timings, in seconds: where the system counts it finely,
// the time that this thread has run, so that the other work of a loaded
// machine does not count, only the caches it leaves behind; on Windows the
// wall clock.
inline double seconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(_WIN32)
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) +
         1e-9 * static_cast<double>(now.tv_nsec);
#else
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

inline double secondsSince(double start) { return seconds() - start; }

// Results are folded into this, so that no call can be left out.
inline volatile unsigned char sink;

using Substitute = std::string (*)(const std::string&);

// The contenders are kept out of line, so that the compiler cannot fold away
// work whose result it sees; the library is called as a caller calls it.
[[gnu::noinline]] inline std::string library(const std::string& text) {
  return version::replaceAppNamePlaceholderWithActualName(text);
}
[[gnu::noinline]] inline std::string plain(const std::string& text) {
  return replacePlainly(text);
}

// The median of `ratios`, which it reorders.
inline double median(std::vector<double>& ratios) {
  const auto middle =
      ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  return *middle;
}

// A command-line option: its name, whether a value follows it, and what it
// sets (given the value, or nullptr).
struct Option {
  const char* name;
  bool takesValue;
  std::function<void(const char*)> apply;
};

// Applies the options that `argv` names, in turn. Anything else, or an
// option without its value, prints `usage` and returns false.
inline bool applyOptions(int argc, char** argv,
                         const std::vector<Option>& options,
                         const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto option = std::find_if(
        options.begin(), options.end(),
        [&](const Option& known) { return argument == known.name; });
    if (option == options.end() || (option->takesValue && i + 1 >= argc)) {
      std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
      return false;
    }
    option->apply(option->takesValue ? argv[++i] : nullptr);
  }
  return true;
}

}  // namespace bench

#endif  // NEROVANE_VERSION_BENCH_TIMING_H
