// Searches for the text on which the library loses most to the plain find
// loop: texts made of one repeating unit, without a placeholder, of the
// placeholder's bytes, or of the bytes around the one the search's gate looks
// for (the underscore, with the A before it and the N behind it) among
// lower-case letters and blanks, as in snake_case identifiers; the climbs take
// the two alphabets in turn. A hill climb from a few random units changes,
// inserts or removes one byte at a time and keeps a change that makes the
// library's time ÷ the plain loop's time larger, or no more than measuring
// noise smaller, so that it crosses plateaus. Each climb's best unit is
// measured once more, longer, and the worst of them is printed with its ratio,
// so that a change of the routine is checked against its own worst case, not
// only against the fixed shapes of the other benchmarks.
//
// usage: worst_unit_search [--quick] [--steps N] [--seed N] [--unit U]
//                          [--check FILE]
//   --quick  a few short steps, to see that everything runs
//   --steps  steps of each climb (default 150)
//   --seed   seed of the random units and changes (default 1)
//   --unit   no climb: measure the unit U, as a climb's best is measured
//            again
//   --check  the gate on the worst unit's ratio measured again (or the
//            unit U's), against its target in the targets file FILE: the
//            exit status is 1 when the ratio passes bench::kGateFactor times
//            the target
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "targets.h"
#include "texts.h"
#include "timing.h"

namespace {

using bench::Clock;
using bench::library;
using bench::plain;
using bench::Substitute;

constexpr std::size_t kTextSize = 4 << 10;
constexpr std::size_t kLongestUnit = 16;
constexpr int kClimbs = 6;
const std::vector<std::string> kAlphabets = {"AP_NME", "___AANNaepmn "};
// A change that costs no more than this share of the ratio is kept.
constexpr double kNoise = 0.03;
// The row of the targets file that the gate checks.
const std::string kTargetText = "worst unit";
const std::string kTargetSize = "4KiB";
const std::string kTargetRatio = "library ÷ plain";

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
};

double secondsPerCall(Substitute substitute, const std::string& text,
                      long calls) {
  unsigned char seen = 0;
  const auto start = Clock::now();
  for (long i = 0; i < calls; ++i) {
    seen ^= static_cast<unsigned char>(substitute(text)[text.size() / 2]);
  }
  const double seconds = bench::secondsSince(start);
  bench::sink = seen;
  return seconds / static_cast<double>(calls);
}

// The median over `rounds` of library ÷ plain, the two timed side by side in
// each round, in turns.
double libraryOverPlain(const std::string& text, const Settings& settings,
                        int rounds) {
  long calls = 1;
  while (secondsPerCall(plain, text, calls) * static_cast<double>(calls) <
         settings.batchSeconds) {
    calls *= 2;
  }
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double libraryTime = 0;
    double plainTime = 0;
    if (round % 2 == 0) {
      libraryTime = secondsPerCall(library, text, calls);
      plainTime = secondsPerCall(plain, text, calls);
    } else {
      plainTime = secondsPerCall(plain, text, calls);
      libraryTime = secondsPerCall(library, text, calls);
    }
    ratios.push_back(libraryTime / plainTime);
  }
  return bench::median(ratios);
}

// The text of `unit` repeated, once the library and the plain loop are seen
// to give the same result for it.
std::string checkedText(const std::string& unit) {
  std::string text = bench::repeated(unit, kTextSize);
  if (library(text) != plain(text)) {
    std::fprintf(stderr,
                 "the plain loop's result differs from the library's "
                 "on \"%s\"\n",
                 unit.c_str());
    std::abort();
  }
  return text;
}

// The ratio for a unit, or 0 for a unit whose text holds a placeholder.
double score(const std::string& unit, const Settings& settings) {
  const std::string text = checkedText(unit);
  if (text.find(bench::kPlaceholder) != std::string::npos) return 0;
  return libraryOverPlain(text, settings, settings.rounds);
}

// The ratio for a unit measured longer, as a climb's best is measured again.
// A unit that holds the placeholder is measured too: it is given, not
// searched for.
double measuredAgain(const std::string& unit, const Settings& settings) {
  return libraryOverPlain(checkedText(unit), settings, 5 * settings.rounds);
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
        [&](const char* value) { settings.targetsPath = value; }}},
      "[--quick] [--steps N] [--seed N] [--unit U] [--check FILE]");
  if (!known) return 2;
  // The targets are read first, so that a faulty file stops the search
  // before it runs.
  std::vector<bench::Target> targets;
  if (!settings.targetsPath.empty()) {
    targets =
        bench::readTargets(settings.targetsPath.c_str(), "worst_unit_search");
    for (const bench::Target& target : targets) {
      if (target.text != kTargetText || target.size != kTargetSize ||
          target.ratio != kTargetRatio) {
        std::fprintf(stderr, "no row \"%s | %s\" with a column \"%s\"\n",
                     target.text.c_str(), target.size.c_str(),
                     target.ratio.c_str());
        return 2;
      }
    }
  }

  std::mt19937 random(settings.seed);
  std::string worst = settings.unit;
  double worstRatio = 0;
  const int climbs = settings.unit.empty() ? kClimbs : 0;
  for (int climb = 0; climb < climbs; ++climb) {
    const std::string& alphabet =
        kAlphabets[static_cast<std::size_t>(climb) % kAlphabets.size()];
    std::string unit;
    std::uniform_int_distribution<std::size_t> pickByte(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> pickLength(4, kLongestUnit);
    for (std::size_t n = pickLength(random); n > 0; --n) {
      unit += alphabet[pickByte(random)];
    }
    double ratio = score(unit, settings);
    std::string climbWorst = unit;
    double climbWorstRatio = ratio;
    for (int step = 0; step < settings.steps; ++step) {
      const std::string candidate = changed(unit, alphabet, random);
      const double candidateRatio = score(candidate, settings);
      if (candidateRatio > ratio * (1 - kNoise)) {
        unit = candidate;
        ratio = candidateRatio;
        if (ratio > climbWorstRatio) {
          climbWorst = unit;
          climbWorstRatio = ratio;
        }
      }
    }
    // The climb keeps its lucky measurements: its best unit is measured
    // again, and the worst unit is the one whose ratio measured again is
    // the largest.
    const double again = measuredAgain(climbWorst, settings);
    std::printf("climb %d: \"%s\" %.2f, measured again %.2f\n", climb + 1,
                climbWorst.c_str(), climbWorstRatio, again);
    if (again > worstRatio) {
      worst = climbWorst;
      worstRatio = again;
    }
  }
  if (!settings.unit.empty()) worstRatio = measuredAgain(worst, settings);
  std::printf("%s \"%s\" repeated to %zu bytes: library ÷ plain %.2f%s\n",
              settings.unit.empty() ? "worst unit" : "unit", worst.c_str(),
              kTextSize, worstRatio,
              settings.unit.empty() ? " (measured again)" : "");
  if (targets.empty()) return 0;
  return bench::printGate(targets,
                          std::vector<double>(targets.size(), worstRatio))
             ? 0
             : 1;
}
