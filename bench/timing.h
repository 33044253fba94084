// What the two timing harnesses without Google Benchmark share (the harness
// for the 32-bit DLL and the worst-unit search): the clock, the contenders
// kept out of line, and the median of their ratios.
#ifndef NEROVANE_VERSION_BENCH_TIMING_H
#define NEROVANE_VERSION_BENCH_TIMING_H

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "texts.h"
#include "version/version.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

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

}  // namespace bench

#endif  // NEROVANE_VERSION_BENCH_TIMING_H
