// Searches for the text on which the library loses most to the plain find
// loop: texts made of one repeating unit, without a placeholder, of the
// placeholder's bytes, or of the bytes around the one the search's gate looks
// for (the underscore, with the A before it and the N behind it) among
// lower-case letters and blanks, as in snake_case identifiers; the climbs take
// the two alphabets in turn. A hill climb from a few random units, on texts of
// 4 KiB, changes, inserts or removes one byte at a time and keeps a change that
// makes the library's time ÷ the plain loop's time larger, or no more than
// measuring noise smaller, so that it crosses plateaus. Each climb's best
// unit and the units known to be bad are then measured again, longer, at
// every size from 256 B to 64 KiB, and the worst of them at each size is
// printed with its ratios, beside the packed pair's (packed_pair.h), the
// plainest SSE2 loop, which shows the floor that the target's vectors set
// against the plain loop's library calls. So a change of the routine is
// checked against its own worst case, not only against the fixed texts of
// the other benchmarks.
//
// usage: worst_unit_search [--quick] [--steps N] [--seed N] [--unit U]
//                          [--check FILE] [--platform NAME]
//   --quick  a few short steps, to see that everything runs
//   --steps  steps of each climb (default 150)
//   --seed   seed of the random units and changes (default 1)
//   --unit   no climb: measure the unit U alone at every size
//   --check  the gate on the ratios of the worst unit (or the unit U) at
//            the sizes that the targets file FILE names for this platform:
//            the exit status is 1 when a ratio passes its gate
//   --platform  read the lines of platform NAME of the targets file instead
//            of this build's own ("native" or "wine")
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "packed_pair.h"
#include "targets.h"
#include "texts.h"
#include "timing.h"

namespace {

using bench::library;
using bench::plain;
using bench::Substitute;

// The climbs run on texts of this size; the worst units are measured again
// at every size of kSizes.
constexpr std::size_t kClimbSize = 4 << 10;
const std::vector<bench::Size> kSizes = {
    {"256B", 256},       {"512B", 512},       {"1KiB", 1 << 10},
    {"2KiB", 2 << 10},   {"4KiB", 4 << 10},   {"8KiB", 8 << 10},
    {"16KiB", 16 << 10}, {"32KiB", 32 << 10}, {"64KiB", 64 << 10}};
constexpr std::size_t kLongestUnit = 16;
constexpr int kClimbs = 6;
const std::vector<std::string> kAlphabets = {"AP_NME", "___AANNaepmn "};
// Units found bad before, measured beside the climbs' own: the placeholder's
// rare byte alone, in every block and never beside its first byte, and the
// same with a few other bytes of the placeholder.
const std::vector<std::string> kKnownUnits = {"M", "EMMNE"};
// A change that costs no more than this share of the ratio is kept.
constexpr double kNoise = 0.03;
// The rows of the targets file that the gate checks.
const std::string kTargetText = "worst unit";

#ifdef __SSE2__
[[gnu::noinline]] std::string packedPair(const std::string& text) {
  return bench::replaceByPackedPair(text, bench::kName);
}
#endif

struct Settings {
  int steps = 150;
  unsigned seed = 1;
  int rounds = 7;
  // The unit to measure instead of climbing, if any.
  std::string unit;
  // Each timed batch repeats its calls until it takes this long.
  double batchSeconds = 0.002;
  // The targets file to check, if any.
  std::string targetsPath;
  // Whose lines of the targets file the gate reads.
  std::string platform = bench::kPlatform;
};

double secondsPerCall(Substitute substitute, const std::string& text,
                      long calls) {
  unsigned char seen = 0;
  const double start = bench::seconds();
  for (long i = 0; i < calls; ++i) {
    seen ^= static_cast<unsigned char>(substitute(text)[text.size() / 2]);
  }
  const double seconds = bench::secondsSince(start);
  bench::sink = seen;
  return seconds / static_cast<double>(calls);
}

// The median over `rounds` of `top` ÷ `bottom`, the two timed side by side
// in each round, in turns.
double medianRatio(Substitute top, Substitute bottom, const std::string& text,
                   const Settings& settings, int rounds) {
  long calls = 1;
  while (secondsPerCall(bottom, text, calls) * static_cast<double>(calls) <
         settings.batchSeconds) {
    calls *= 2;
  }
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double topTime = 0;
    double bottomTime = 0;
    if (round % 2 == 0) {
      topTime = secondsPerCall(top, text, calls);
      bottomTime = secondsPerCall(bottom, text, calls);
    } else {
      bottomTime = secondsPerCall(bottom, text, calls);
      topTime = secondsPerCall(top, text, calls);
    }
    ratios.push_back(topTime / bottomTime);
  }
  return bench::median(ratios);
}

// The text of `unit` repeated to `size` bytes, once the library, the plain
// loop and the packed pair are seen to give the same result for it.
std::string checkedText(const std::string& unit, std::size_t size) {
  std::string text = bench::repeated(unit, size);
  const std::string expected = library(text);
  bool same = plain(text) == expected;
#ifdef __SSE2__
  same = same && packedPair(text) == expected;
#endif
  if (!same) {
    std::fprintf(stderr,
                 "another contestant's result differs from the library's "
                 "on \"%s\"\n",
                 unit.c_str());
    std::abort();
  }
  return text;
}

// The ratio for a unit in the climb, or 0 for a unit whose text holds a
// placeholder.
double score(const std::string& unit, const Settings& settings) {
  const std::string text = checkedText(unit, kClimbSize);
  if (text.find(bench::kPlaceholder) != std::string::npos) return 0;
  return medianRatio(library, plain, text, settings, settings.rounds);
}

// The ratios of a unit at one size, measured longer, as a climb's best is
// measured again. A unit that holds the placeholder is measured too: it is
// given, not searched for.
struct Measured {
  std::string unit;
  double libraryOverPlain = 0;
  double packedPairOverPlain = 0;
  double libraryOverPackedPair = 0;
};

// The unit's library ÷ plain at `size`; with `floor`, the packed pair's
// ratios too.
Measured measuredAgain(const std::string& unit, std::size_t size,
                       const Settings& settings, [[maybe_unused]] bool floor) {
  const std::string text = checkedText(unit, size);
  const int rounds = 5 * settings.rounds;
  Measured measured{unit, medianRatio(library, plain, text, settings, rounds),
                    0, 0};
#ifdef __SSE2__
  if (floor) {
    measured.packedPairOverPlain =
        medianRatio(packedPair, plain, text, settings, rounds);
    measured.libraryOverPackedPair =
        medianRatio(library, packedPair, text, settings, rounds);
  }
#endif
  return measured;
}

// The column of the table that a target names, or nullptr.
const double* column(const Measured& measured, const std::string& ratio) {
  if (ratio == "library ÷ plain") return &measured.libraryOverPlain;
#ifdef __SSE2__
  if (ratio == "packed pair ÷ plain") return &measured.packedPairOverPlain;
  if (ratio == "library ÷ packed pair") {
    return &measured.libraryOverPackedPair;
  }
#endif
  return nullptr;
}

std::string changed(std::string unit, const std::string& alphabet,
                    std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> pickByte(0, alphabet.size() - 1);
  const char byte = alphabet[pickByte(random)];
  std::uniform_int_distribution<std::size_t> pickPlace(0, unit.size() - 1);
  const std::size_t place = pickPlace(random);
  switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0:
      unit[place] = byte;
      break;
    case 1:
      if (unit.size() < kLongestUnit) unit.insert(place, 1, byte);
      break;
    default:
      if (unit.size() > 1) unit.erase(place, 1);
      break;
  }
  return unit;
}

// The worst unit that one climb from a random unit reaches.
std::string climb(const std::string& alphabet, std::mt19937& random,
                  const Settings& settings, int number) {
  std::string unit;
  std::uniform_int_distribution<std::size_t> pickByte(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> pickLength(4, kLongestUnit);
  for (std::size_t n = pickLength(random); n > 0; --n) {
    unit += alphabet[pickByte(random)];
  }
  double ratio = score(unit, settings);
  std::string worst = unit;
  double worstRatio = ratio;
  for (int step = 0; step < settings.steps; ++step) {
    const std::string candidate = changed(unit, alphabet, random);
    const double candidateRatio = score(candidate, settings);
    if (candidateRatio > ratio * (1 - kNoise)) {
      unit = candidate;
      ratio = candidateRatio;
      if (ratio > worstRatio) {
        worst = unit;
        worstRatio = ratio;
      }
    }
  }
  std::printf("climb %d: \"%s\" %.2f\n", number, worst.c_str(), worstRatio);
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const bool known = bench::applyOptions(
      argc, argv,
      {{"--quick", false,
        [&](const char*) {
          settings.steps = 2;
          settings.rounds = 1;
          settings.batchSeconds = 0;
        }},
       {"--steps", true,
        [&](const char* value) { settings.steps = std::atoi(value); }},
       {"--seed", true,
        [&](const char* value) {
          settings.seed = static_cast<unsigned>(std::atoi(value));
        }},
       {"--unit", true, [&](const char* value) { settings.unit = value; }},
       {"--check", true,
        [&](const char* value) { settings.targetsPath = value; }},
       {"--platform", true,
        [&](const char* value) { settings.platform = value; }}},
      "[--quick] [--steps N] [--seed N] [--unit U] [--check FILE] [--platform "
      "NAME]");
  if (!known) return 2;
  // The targets are read first, so that a faulty file stops the search
  // before it runs.
  std::vector<bench::Target> targets;
  if (!settings.targetsPath.empty()) {
    targets = bench::readTargets(settings.targetsPath.c_str(),
                                 "worst_unit_search", settings.platform);
    for (const bench::Target& target : targets) {
      bool found = false;
      for (const bench::Size& size : kSizes) {
        found = found || target.size == size.name;
      }
      if (target.text != kTargetText || !found ||
          column(Measured{}, target.ratio) == nullptr) {
        std::fprintf(stderr, "no row \"%s | %s\" with a column \"%s\"\n",
                     target.text.c_str(), target.size.c_str(),
                     target.ratio.c_str());
        return 2;
      }
    }
  }

  std::vector<std::string> units = {settings.unit};
  if (settings.unit.empty()) {
    units = kKnownUnits;
    std::mt19937 random(settings.seed);
    for (int number = 0; number < kClimbs; ++number) {
      const std::string& alphabet =
          kAlphabets[static_cast<std::size_t>(number) % kAlphabets.size()];
      units.push_back(climb(alphabet, random, settings, number + 1));
    }
  }

  // At each size the unit with the largest library ÷ plain.
  std::printf(
      "\nThe worst of %zu units at each size, measured again (the packed "
      "pair, the plainest SSE2 loop, on the same text: the floor).\n\n"
      "| size | unit | library ÷ plain | packed pair ÷ plain | library ÷ "
      "packed pair |\n|---|---|---|---|---|\n",
      units.size());
  std::vector<Measured> worst;
  for (const bench::Size& size : kSizes) {
    Measured sizeWorst;
    for (const std::string& unit : units) {
      const Measured measured =
          measuredAgain(unit, size.bytes, settings, false);
      if (measured.libraryOverPlain > sizeWorst.libraryOverPlain) {
        sizeWorst = measured;
      }
    }
    // The floor and the library's ratios measured with it, side by side.
    sizeWorst = measuredAgain(sizeWorst.unit, size.bytes, settings, true);
    std::printf("| %s | \"%s\" | %.2f | %.2f | %.2f |\n", size.name,
                sizeWorst.unit.c_str(), sizeWorst.libraryOverPlain,
                sizeWorst.packedPairOverPlain, sizeWorst.libraryOverPackedPair);
    worst.push_back(sizeWorst);
  }
  if (targets.empty()) return 0;
  std::vector<double> measured;
  for (const bench::Target& target : targets) {
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
      if (target.size == kSizes[i].name) {
        measured.push_back(*column(worst[i], target.ratio));
      }
    }
  }
  return bench::printGate(targets, measured, settings.platform) ? 0 : 1;
}
