// Speed of the placeholder substitution where Google Benchmark is not at
// hand, above all on the library's real target, the 32-bit Windows DLL. Each
// text is substituted by the library, copied (the floor: the result is a new
// string), substituted by the plain find-and-replace loop, once with its
// placeholder and name made once and once with them made on every call as
// the library makes them, and by the plainest one-pass SSE2 loop
// (packed_pair.h), likewise with its name given once and fetched on every
// call, all interleaved, for several repetitions; the table gives
// the medians of their ratios. Up to 4 KiB the loop that appends the pieces
// to a new string, with its pieces made on every call, runs too, as a caller
// writes it for user-interface texts; from 4 MiB, above the caches, the loop
// that copies the whole text first and overwrites each placeholder in the
// copy. Replacements of other lengths than the
// placeholder's are measured through the library's internal routine, against
// the plain loop that appends the pieces, with the same replacement.
//
// usage: target_benchmark [--quick] [--label TEXT] [--check FILE]
//                         [--platform NAME]
//   --quick  one short repetition, to see that everything runs
//   --label  where the figures come from, printed above the tables
//   --check  only the rows that the targets file FILE names for this
//            platform, then the gate on them: the exit status is 1 when a
//            ratio passes its gate
//   --platform  read the lines of platform NAME of the targets file instead
//            of this build's own ("native" or "wine"): a build other than
//            Release has lines of its own
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "packed_pair.h"
#include "replace_all_occurrences.h"
#include "targets.h"
#include "texts.h"
#include "timing.h"

namespace {

using bench::Substitute;

struct Settings {
  int repetitions = 15;
  // Each measurement repeats its work until it takes this long.
  double batchSeconds = 0.01;
  std::string label;
  // The targets file to check, if any.
  std::string targetsPath;
  // Whose lines of the targets file the gate reads.
  std::string platform = bench::kPlatform;
};

using Inputs = std::shared_ptr<const std::vector<std::string>>;

// One routine on a row's texts, timed in batches: each iteration substitutes
// in every text once. The number of iterations that fills the batch time is
// found once, then kept.
struct Contestant {
  Contestant(const char* name, Substitute substitute, Inputs inputs)
      : name(name), substitute(substitute), inputs(std::move(inputs)) {}

  const char* name;
  Substitute substitute;
  Inputs inputs;
  long iterations = 1;
  bool calibrated = false;
  std::vector<double> secondsPerIteration;

  void batch(long count) const {
    unsigned char seen = 0;
    for (long i = 0; i < count; ++i) {
      for (const std::string& text : *inputs) {
        const std::string result = substitute(text);
        if (!result.empty()) {
          seen ^= static_cast<unsigned char>(result[result.size() / 2]);
        }
      }
    }
    bench::sink = seen;
  }

  void measure(double batchSeconds) {
    for (;;) {
      const double start = bench::seconds();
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

// A row of the tables: the library first, then the copy, the plain loops and
// the packed pairs.
struct Row {
  std::string text;
  std::string size;
  std::vector<Contestant> contestants;

  const Contestant* find(const std::string& name) const {
    for (const Contestant& contestant : contestants) {
      if (name == contestant.name) return &contestant;
    }
    return nullptr;
  }
};

// A column of the table: the ratio of two contestants' times.
struct Column {
  const char* header;
  const char* numerator;
  const char* denominator;
};

const std::vector<Column> kColumns = {
    {"library ÷ copy", "library", "copy"},
    {"plain ÷ copy", "plain", "copy"},
    {"library ÷ plain", "library", "plain"},
    {"library ÷ plain per call", "library", "plain, per call"},
    {"packed pair ÷ copy", "packed pair", "copy"},
    {"library ÷ packed pair", "library", "packed pair"},
    {"library ÷ packed pair per call", "library", "packed pair, per call"},
    {"library ÷ append per call", "library", "append, per call"},
    {"library ÷ copy first", "library", "copy first"},
};

const Column* findColumn(const std::string& header) {
  for (const Column& column : kColumns) {
    if (header == column.header) return &column;
  }
  return nullptr;
}

// Whether `row` has both contestants of `column`.
bool hasColumn(const Row& row, const Column& column) {
  return row.find(column.numerator) != nullptr &&
         row.find(column.denominator) != nullptr;
}

// The median over the repetitions of the ratio of two contestants' times in
// one repetition: a drift of the machine between repetitions cancels out.
double medianRatio(const Row& row, const Column& column) {
  const std::vector<double>& top =
      row.find(column.numerator)->secondsPerIteration;
  const std::vector<double>& bottom =
      row.find(column.denominator)->secondsPerIteration;
  std::vector<double> ratios;
  for (std::size_t r = 0; r < top.size(); ++r) {
    ratios.push_back(top[r] / bottom[r]);
  }
  return bench::median(ratios);
}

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

// Stops the program unless every contestant but the copy gives the library's
// results: a ratio between routines that disagree means nothing.
void checkResults(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const Contestant& library = row.contestants.front();
    for (const std::string& input : *library.inputs) {
      const std::string expected = library.substitute(input);
      for (const Contestant& contestant : row.contestants) {
        if (std::string("copy") == contestant.name ||
            contestant.substitute(input) == expected) {
          continue;
        }
        std::fprintf(stderr,
                     "%s, %s: %s gives another result than the "
                     "library\n",
                     row.text.c_str(), row.size.c_str(), contestant.name);
        std::abort();
      }
    }
  }
}

// Beside the library and the plain loop, out of line as they are.
[[gnu::noinline]] std::string copy(const std::string& text) { return text; }
[[gnu::noinline]] std::string plainPerCall(const std::string& text) {
  return bench::replacePlainlyPerCall(text);
}
[[gnu::noinline]] std::string appendPerCall(const std::string& text) {
  return bench::replaceByAppendingPerCall(text);
}
[[gnu::noinline]] std::string copyFirst(const std::string& text) {
  return bench::replaceInCopy(text);
}
#ifdef __SSE2__
[[gnu::noinline]] std::string packedPair(const std::string& text) {
  return bench::replaceByPackedPair(text, bench::kName);
}
[[gnu::noinline]] std::string packedPairPerCall(const std::string& text) {
  const std::string name = version::getAppName();
  return bench::replaceByPackedPair(text, name);
}
#endif

// The library's internal routine and the plain loop for other lengths, with
// a replacement of another length than the placeholder's.
template <const std::string& replacement>
[[gnu::noinline]] std::string libraryTo(const std::string& text) {
  return version::internal::replaceAllOccurrences(text, bench::kPlaceholder,
                                                  replacement);
}
template <const std::string& replacement>
[[gnu::noinline]] std::string plainTo(const std::string& text) {
  return bench::replacePlainlyByAppending(text, bench::kPlaceholder,
                                          replacement);
}

// The largest text that the appending loop is measured on, and the smallest
// that the loop that copies first is: user-interface texts and pages, and
// texts above the caches.
constexpr std::size_t kLargestAppended = 4 << 10;
constexpr std::size_t kSmallestCopiedFirst = 4 << 20;

Row substitutionRow(std::string text, std::string size,
                    std::vector<std::string> texts) {
  std::size_t largest = 0;
  for (const std::string& one : texts) largest = std::max(largest, one.size());
  const Inputs inputs =
      std::make_shared<const std::vector<std::string>>(std::move(texts));
  Row row{std::move(text),
          std::move(size),
          {{"library", bench::library, inputs},
           {"copy", copy, inputs},
           {"plain", bench::plain, inputs},
           {"plain, per call", plainPerCall, inputs}}};
#ifdef __SSE2__
  row.contestants.emplace_back("packed pair", packedPair, inputs);
  row.contestants.emplace_back("packed pair, per call", packedPairPerCall,
                               inputs);
#endif
  if (largest <= kLargestAppended) {
    row.contestants.emplace_back("append, per call", appendPerCall, inputs);
  }
  if (largest >= kSmallestCopiedFirst) {
    row.contestants.emplace_back("copy first", copyFirst, inputs);
  }
  return row;
}

template <const std::string& replacement>
void addOtherLengthRows(std::vector<Row>& rows) {
  for (const bench::RepeatedText& kind : bench::otherLengthTexts()) {
    for (const bench::Size& size : kind.sizes) {
      const Inputs inputs = std::make_shared<const std::vector<std::string>>(
          1, bench::repeated(kind.unit, size.bytes));
      rows.push_back({bench::otherLengthRowName(kind.name, replacement),
                      size.name,
                      {{"library", libraryTo<replacement>, inputs},
                       {"copy", copy, inputs},
                       {"plain", plainTo<replacement>, inputs}}});
    }
  }
}

std::vector<Row> substitutionRows() {
  std::vector<Row> rows;
  for (const bench::RepeatedText& kind : bench::repeatedTexts()) {
    for (const bench::Size& size : kind.sizes) {
      rows.push_back(substitutionRow(kind.name, size.name,
                                     {bench::repeated(kind.unit, size.bytes)}));
    }
  }
  // The shortest label with the placeholder, alone.
  rows.push_back(substitutionRow("label", "14B, 1 placeholder",
                                 {bench::kLabelsBeginningWithA.front()}));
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
  addOtherLengthRows<bench::kShorterName>(rows);
  addOtherLengthRows<bench::kLongerName>(rows);
  return rows;
}

const Row* findRow(const std::vector<Row>& rows, const bench::Target& target) {
  for (const Row& row : rows) {
    if (row.text == target.text && row.size == target.size) return &row;
  }
  return nullptr;
}

// The rows that `targets` name, in the table's order. A target whose row or
// column the table lacks ends the program, as a malformed targets file does.
std::vector<Row> rowsNamed(std::vector<Row> rows,
                           const std::vector<bench::Target>& targets) {
  std::vector<bool> named(rows.size(), false);
  for (const bench::Target& target : targets) {
    const Row* row = findRow(rows, target);
    const Column* column = findColumn(target.ratio);
    if (row == nullptr || column == nullptr || !hasColumn(*row, *column)) {
      std::fprintf(stderr, "no row \"%s | %s\" with a column \"%s\"\n",
                   target.text.c_str(), target.size.c_str(),
                   target.ratio.c_str());
      std::exit(2);
    }
    named[static_cast<std::size_t>(row - rows.data())] = true;
  }
  std::vector<Row> kept;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (named[i]) kept.push_back(std::move(rows[i]));
  }
  return kept;
}

void printTables(const std::vector<Row>& rows, const Settings& settings) {
  if (!settings.label.empty()) std::printf("%s. ", settings.label.c_str());
  std::printf("Built by " __VERSION__
              " for a %d-bit target. Each figure is the "
              "median over %d repetitions of the ratio of the times in one "
              "repetition (lower is faster).\n\n",
              static_cast<int>(8 * sizeof(void*)), settings.repetitions);
  std::printf("| text | size |");
  for (const Column& column : kColumns) std::printf(" %s |", column.header);
  std::printf("\n|---|---|");
  for (std::size_t i = 0; i < kColumns.size(); ++i) std::printf("---|");
  std::printf("\n");
  for (const Row& row : rows) {
    std::printf("| %s | %s |", row.text.c_str(), row.size.c_str());
    for (const Column& column : kColumns) {
      if (hasColumn(row, column)) {
        std::printf(" %.2f |", medianRatio(row, column));
      } else {
        std::printf(" – |");
      }
    }
    std::printf("\n");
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
       {"--label", true, [&](const char* value) { settings.label = value; }},
       {"--check", true,
        [&](const char* value) { settings.targetsPath = value; }},
       {"--platform", true,
        [&](const char* value) { settings.platform = value; }}},
      "[--quick] [--label TEXT] [--check FILE] [--platform NAME]");
  if (!known) return 2;
  std::vector<Row> rows = substitutionRows();
  std::vector<bench::Target> targets;
  if (!settings.targetsPath.empty()) {
    targets = bench::readTargets(settings.targetsPath.c_str(),
                                 "target_benchmark", settings.platform);
    rows = rowsNamed(std::move(rows), targets);
  }
  checkResults(rows);
  measure(rows, settings);
  printTables(rows, settings);
  if (targets.empty()) return 0;
  std::vector<double> measured;
  measured.reserve(targets.size());
  for (const bench::Target& target : targets) {
    measured.push_back(
        medianRatio(*findRow(rows, target), *findColumn(target.ratio)));
  }
  return bench::printGate(targets, measured, settings.platform) ? 0 : 1;
}
