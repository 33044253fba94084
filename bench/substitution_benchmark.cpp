// Speed of the placeholder substitution against a plain copy of the same text
// (the floor: the result is a new string), the plain find-and-replace loop,
// the restart-at-0 loop, and what a caller might write instead; of the
// library's internal routine with replacements of other lengths, against the
// plain loop that appends the pieces; and of the shared record's accessors.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "replace_all_occurrences.h"
#include "substitution_checks.h"
#include "texts.h"
#include "version/version.h"

#ifdef HAVE_ABSL
#include "absl/strings/str_replace.h"
#endif
#ifdef HAVE_BOOST
#include <boost/algorithm/string/replace.hpp>
#endif

namespace {

using bench::kName;
using bench::kPlaceholder;

std::size_t countPlaceholders(const std::string& text) {
  std::size_t count = 0;
  for (auto position = text.find(kPlaceholder); position != std::string::npos;
       position = text.find(kPlaceholder, position + kPlaceholder.size())) {
    ++count;
  }
  return count;
}

using Substitute = std::function<std::string(const std::string&)>;

void registerSubstitution(const std::string& name,
                          const std::shared_ptr<const std::string>& text,
                          const Substitute& substitute) {
  benchmark::RegisterBenchmark(
      name.c_str(), [text, substitute](benchmark::State& state) {
        for (auto _ : state) {
          std::string result = substitute(*text);
          benchmark::DoNotOptimize(result.data());
          benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(text->size()));
      });
}

void registerSubstitutions() {
  for (const bench::RepeatedText& kind : bench::repeatedTexts()) {
    for (const bench::Size& size : kind.sizes) {
      // One text for all contenders: the long ones are large.
      const auto text = std::make_shared<const std::string>(
          bench::repeated(kind.unit, size.bytes));
      const std::string prefix = std::string(kind.name) + "/" + size.name + "/";
      registerSubstitution(prefix + "library", text, [](const std::string& t) {
        return version::replaceAppNamePlaceholderWithActualName(t);
      });
      registerSubstitution(prefix + "copy", text,
                           [](const std::string& t) { return std::string(t); });
      // Every other contender is checked once against the library: a ratio
      // between routines that disagree means nothing.
      const std::string expected =
          version::replaceAppNamePlaceholderWithActualName(*text);
      const auto add = [&](const char* contender,
                           const Substitute& substitute) {
        const std::string name = prefix + contender;
        if (substitute(*text) != expected) {
          std::fprintf(stderr, "%s: the result differs from the library's\n",
                       name.c_str());
          std::abort();
        }
        registerSubstitution(name, text, substitute);
      };
      add("plain", bench::replacePlainly);
      // The restart loop scans the text once per placeholder: only where
      // that stays within reach.
      if ((countPlaceholders(*text) + 1) * text->size() <=
          (std::size_t{1} << 30)) {
        add("restart_at_0", replacePlaceholderRestartingAtZero);
      }
#ifdef HAVE_ABSL
      add("absl", [](const std::string& t) {
        return absl::StrReplaceAll(t, {{kPlaceholder, kName}});
      });
#endif
#ifdef HAVE_BOOST
      add("boost", [](const std::string& t) {
        return boost::algorithm::replace_all_copy(t, kPlaceholder, kName);
      });
#endif
      if (size.bytes <= (4 << 10)) {
        add("regex", [](const std::string& t) {
          static const std::regex placeholder(kPlaceholder);
          return std::regex_replace(t, placeholder, kName);
        });
      }
    }
  }
}

// The library's internal routine against the plain loop for other lengths,
// with replacements of other lengths than the placeholder's.
void registerOtherLengths() {
  for (const std::string* replacement :
       {&bench::kShorterName, &bench::kLongerName}) {
    for (const bench::RepeatedText& kind : bench::otherLengthTexts()) {
      for (const bench::Size& size : kind.sizes) {
        const auto text = std::make_shared<const std::string>(
            bench::repeated(kind.unit, size.bytes));
        const std::string prefix =
            bench::otherLengthRowName(kind.name, *replacement) + "/" +
            size.name + "/";
        const Substitute library = [replacement](const std::string& t) {
          return version::internal::replaceAllOccurrences(t, kPlaceholder,
                                                          *replacement);
        };
        const Substitute plain = [replacement](const std::string& t) {
          return bench::replacePlainlyByAppending(t, kPlaceholder,
                                                  *replacement);
        };
        if (plain(*text) != library(*text)) {
          std::fprintf(stderr,
                       "%splain: the result differs from the "
                       "library's\n",
                       prefix.c_str());
          std::abort();
        }
        registerSubstitution(prefix + "library", text, library);
        registerSubstitution(prefix + "copy", text, [](const std::string& t) {
          return std::string(t);
        });
        registerSubstitution(prefix + "plain", text, plain);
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
  registerOtherLengths();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
