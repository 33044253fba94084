// Speed of the placeholder substitution against a plain copy of the same text
// (the floor: the result is a new string), the restart-at-0 loop, and what a
// caller might write instead; and of the shared record's accessors.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "restart_at_zero.h"
#include "version/version.h"

#ifdef HAVE_ABSL
#include "absl/strings/str_replace.h"
#endif
#ifdef HAVE_BOOST
#include <boost/algorithm/string/replace.hpp>
#endif

namespace {

const std::string kPlaceholder = "APP_NAME";
const std::string kName = "Nerovane";

// Builds a text of exactly `size` bytes by repeating `pattern`.
std::string repeated(const std::string& pattern, std::size_t size) {
  std::string text;
  text.reserve(size + pattern.size());
  while (text.size() < size) text += pattern;
  text.resize(size);
  return text;
}

const std::string kProse =
    "Every module of the desktop application asks which application it "
    "belongs to and which version it is. The answer is short, exact and "
    "always the same, so the question should cost next to nothing. ";

// Prose with a placeholder every `spacing` bytes.
std::string proseWithPlaceholders(std::size_t spacing) {
  std::string pattern = repeated(kProse, spacing - kPlaceholder.size());
  return pattern + kPlaceholder;
}

struct Shape {
  const char* name;
  std::string pattern;
};

std::vector<Shape> shapes() {
  std::string withZeroBytes = proseWithPlaceholders(256);
  for (std::size_t i = 5; i < withZeroBytes.size() - kPlaceholder.size();
       i += 7) {
    withZeroBytes[i] = '\0';
  }
  return {
      {"prose", kProse},
      {"one_per_KiB", proseWithPlaceholders(1024)},
      {"one_per_16B", "APP_NAME, again "},
      {"only_placeholders", kPlaceholder},
      {"near_misses",
       "APP_NAM APP_ app_name App_Name APP NAME AAAAAAAAAAAAAAAAAAAAAP_NAME "},
      {"zero_bytes", withZeroBytes},
  };
}

struct Size {
  const char* name;
  std::size_t bytes;
};

const Size kSizes[] = {
    {"64B", 64}, {"4KiB", 4 << 10}, {"1MiB", 1 << 20}, {"16MiB", 16 << 20}};

std::size_t countPlaceholders(const std::string& text) {
  std::size_t count = 0;
  for (auto position = text.find(kPlaceholder); position != std::string::npos;
       position = text.find(kPlaceholder, position + kPlaceholder.size())) {
    ++count;
  }
  return count;
}

using Substitute = std::function<std::string(const std::string&)>;

void registerSubstitution(const std::string& name, const std::string& text,
                          Substitute substitute) {
  benchmark::RegisterBenchmark(
      name.c_str(), [text, substitute](benchmark::State& state) {
        for (auto _ : state) {
          std::string result = substitute(text);
          benchmark::DoNotOptimize(result.data());
          benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(text.size()));
      });
}

void registerSubstitutions() {
  for (const Shape& shape : shapes()) {
    for (const Size& size : kSizes) {
      const std::string text = repeated(shape.pattern, size.bytes);
      const std::string prefix =
          std::string(shape.name) + "/" + size.name + "/";

      registerSubstitution(prefix + "library", text, [](const std::string& t) {
        return version::replaceAppNamePlaceholderWithActualName(t);
      });
      registerSubstitution(prefix + "copy", text,
                           [](const std::string& t) { return std::string(t); });
      // The restart loop scans the text once per placeholder: only where
      // that stays within reach.
      if ((countPlaceholders(text) + 1) * text.size() <=
          (std::size_t{1} << 30)) {
        registerSubstitution(prefix + "restart_at_0", text,
                             replacePlaceholderRestartingAtZero);
      }
#ifdef HAVE_ABSL
      registerSubstitution(prefix + "absl", text, [](const std::string& t) {
        return absl::StrReplaceAll(t, {{kPlaceholder, kName}});
      });
#endif
#ifdef HAVE_BOOST
      registerSubstitution(prefix + "boost", text, [](const std::string& t) {
        return boost::algorithm::replace_all_copy(t, kPlaceholder, kName);
      });
#endif
      if (size.bytes <= (4 << 10)) {
        registerSubstitution(prefix + "regex", text, [](const std::string& t) {
          static const std::regex placeholder(kPlaceholder);
          return std::regex_replace(t, placeholder, kName);
        });
      }
    }
  }
}

// A function-local static like the library's, without the library call.
[[gnu::noinline]] const version::CVersionInformation& localRecord() {
  static const version::CVersionInformation record;
  return record;
}

void accessors_getVersionInformation(benchmark::State& state) {
  version::getVersionInformation();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&version::getVersionInformation());
  }
}
BENCHMARK(accessors_getVersionInformation);

void accessors_localStatic(benchmark::State& state) {
  localRecord();
  for (auto _ : state) benchmark::DoNotOptimize(&localRecord());
}
BENCHMARK(accessors_localStatic);

void accessors_getAppName(benchmark::State& state) {
  for (auto _ : state) {
    std::string name = version::getAppName();
    benchmark::DoNotOptimize(name.data());
  }
}
BENCHMARK(accessors_getAppName);

void accessors_copyString(benchmark::State& state) {
  const std::string source = kName;
  for (auto _ : state) {
    std::string name = source;
    benchmark::DoNotOptimize(name.data());
  }
}
BENCHMARK(accessors_copyString);

}  // namespace

int main(int argc, char** argv) {
  registerSubstitutions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
