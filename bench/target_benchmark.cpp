// Speed of the placeholder substitution where Google Benchmark is not at
// hand, above all on the library's real target, the 32-bit Windows DLL. Each
// text is substituted by the library, copied (the floor: the result is a new
// string) and substituted by the plain find-and-replace loop, once with its
// placeholder and name made once and once with them made on every call as
// the library makes them, all interleaved, for several repetitions; the table
// gives the medians of their ratios.
//
// usage: target_benchmark [--quick] [--label TEXT]
//   --quick  one short repetition, to see that everything runs
//   --label  where the figures come from, printed above the tables
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "texts.h"
#include "timing.h"

namespace {

using bench::Clock;
using bench::library;
using bench::plain;
using bench::Substitute;

struct Settings {
  int repetitions = 15;
  // Each measurement repeats its work until it takes this long.
  double batchSeconds = 0.01;
  std::string label;
};

// One piece of work, timed in batches: `batch(n)` does it n times. The
// number of iterations that fills the batch time is found once, then kept.
struct Contestant {
  Contestant(const char* name, std::function<void(long)> batch)
      : name(name), batch(std::move(batch)) {}

  const char* name;
  std::function<void(long)> batch;
  long iterations = 1;
  bool calibrated = false;
  std::vector<double> secondsPerIteration;

  void measure(double batchSeconds) {
    for (;;) {
      const auto start = Clock::now();
      batch(iterations);
      const double seconds = bench::secondsSince(start);
      if (calibrated || seconds >= batchSeconds) {
        calibrated = true;
        secondsPerIteration.push_back(seconds /
                                      static_cast<double>(iterations));
        return;
      }
      iterations *= 2;
    }
  }
};

struct Row {
  std::string text;
  std::string size;
  std::vector<Contestant> contestants;
};

// Every repetition measures every contestant of every row once. Each
// repetition starts a row with another contestant, so that none always runs
// on what another left in the cache.
void measure(std::vector<Row>& rows, const Settings& settings) {
  for (int repetition = 0; repetition < settings.repetitions; ++repetition) {
    for (Row& row : rows) {
      const std::size_t count = row.contestants.size();
      for (std::size_t k = 0; k < count; ++k) {
        row.contestants[(k + static_cast<std::size_t>(repetition)) % count]
            .measure(settings.batchSeconds);
      }
    }
  }
}

// The median over the repetitions of the ratio of two contestants' times in
// one repetition: a drift of the machine between repetitions cancels out.
double medianRatio(const Row& row, std::size_t numerator,
                   std::size_t denominator) {
  const std::vector<double>& top =
      row.contestants[numerator].secondsPerIteration;
  const std::vector<double>& bottom =
      row.contestants[denominator].secondsPerIteration;
  std::vector<double> ratios;
  for (std::size_t r = 0; r < top.size(); ++r) {
    ratios.push_back(top[r] / bottom[r]);
  }
  return bench::median(ratios);
}

// Beside the library and the plain loop, out of line as they are.
[[gnu::noinline]] std::string copy(const std::string& text) { return text; }
[[gnu::noinline]] std::string plainPerCall(const std::string& text) {
  return bench::replacePlainlyPerCall(text);
}

// Substitutes in each of `texts` once per iteration.
std::function<void(long)> substitutionBatch(
    const Substitute& substitute,
    const std::shared_ptr<const std::vector<std::string>>& texts) {
  return [substitute, texts](long iterations) {
    unsigned char seen = 0;
    for (long i = 0; i < iterations; ++i) {
      for (const std::string& text : *texts) {
        const std::string result = substitute(text);
        if (!result.empty()) {
          seen ^= static_cast<unsigned char>(result[result.size() / 2]);
        }
      }
    }
    bench::sink = seen;
  };
}

// A row of the library, the copy and the plain loops, after checking that the
// plain loops give the library's results: a ratio between routines that
// disagree means nothing.
Row substitutionRow(std::string text, std::string size,
                    std::vector<std::string> inputs) {
  for (const std::string& input : inputs) {
    const std::string expected = library(input);
    if (plain(input) != expected || plainPerCall(input) != expected) {
      std::fprintf(stderr,
                   "%s, %s: the plain loop's result differs from the "
                   "library's\n",
                   text.c_str(), size.c_str());
      std::abort();
    }
  }
  const auto shared =
      std::make_shared<const std::vector<std::string>>(std::move(inputs));
  return {std::move(text),
          std::move(size),
          {{"library", substitutionBatch(library, shared)},
           {"copy", substitutionBatch(copy, shared)},
           {"plain", substitutionBatch(plain, shared)},
           {"plain, per call", substitutionBatch(plainPerCall, shared)}}};
}

std::vector<Row> substitutionRows() {
  std::vector<Row> rows;
  for (const bench::Shape& shape : bench::shapes()) {
    for (const bench::Size& size : shape.sizes) {
      rows.push_back(substitutionRow(
          shape.name, size.name, {bench::repeated(shape.unit, size.bytes)}));
    }
  }
  std::vector<std::string> mix;
  for (bench::UiText& ui : bench::uiTexts()) {
    mix.push_back(ui.text);
    rows.push_back(substitutionRow("user-interface text", std::move(ui.name),
                                   {std::move(ui.text)}));
  }
  const std::string mixSize =
      "the " + std::to_string(mix.size()) + " texts above, one call each";
  rows.push_back(
      substitutionRow("user-interface mix", mixSize, std::move(mix)));
  rows.push_back(substitutionRow("help text", "4KiB, 6 placeholders",
                                 {bench::helpText()}));
  rows.push_back(substitutionRow("English help text", "4KiB, 6 placeholders",
                                 {bench::englishHelpText()}));
  rows.push_back(substitutionRow(
      "labels beginning with A",
      "the " + std::to_string(bench::kLabelsBeginningWithA.size()) +
          " labels, one call each",
      bench::kLabelsBeginningWithA));
  return rows;
}

constexpr std::size_t kLibrary = 0, kCopy = 1, kPlain = 2, kPlainPerCall = 3;

void printTables(const std::vector<Row>& substitutions,
                 const Settings& settings) {
  if (!settings.label.empty()) std::printf("%s. ", settings.label.c_str());
  std::printf("Built by " __VERSION__
              " for a %d-bit target. Each figure is the "
              "median over %d repetitions of the ratio of the times in one "
              "repetition (lower is faster).\n\n",
              static_cast<int>(8 * sizeof(void*)), settings.repetitions);
  std::printf(
      "| text | size | library ÷ copy | plain ÷ copy | library ÷ plain "
      "| library ÷ plain per call |\n"
      "|---|---|---|---|---|---|\n");
  for (const Row& row : substitutions) {
    std::printf("| %s | %s | %.2f | %.2f | %.2f | %.2f |\n", row.text.c_str(),
                row.size.c_str(), medianRatio(row, kLibrary, kCopy),
                medianRatio(row, kPlain, kCopy),
                medianRatio(row, kLibrary, kPlain),
                medianRatio(row, kLibrary, kPlainPerCall));
  }
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const bool known = bench::applyOptions(
      argc, argv,
      {{"--quick", false,
        [&](const char*) {
          settings.repetitions = 1;
          settings.batchSeconds = 0;
        }},
       {"--label", true, [&](const char* value) { settings.label = value; }}},
      "[--quick] [--label TEXT]");
  if (!known) return 2;
  std::vector<Row> rows = substitutionRows();
  measure(rows, settings);
  printTables(rows, settings);
  return 0;
}
