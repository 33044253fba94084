// libFuzzer target: the placeholder substitution, and each path of the
// internal routine that this build compiles (the portable find loop and, where
// the compiler targets SSE2, the vector search), against the restart-at-0
// reference. Each input is checked
// - as it is;
// - repeated, with filler after or before the copies, to lengths around one
//   vector, one step and four steps of the vector search, so that its copies
//   end a text, fill its last window and stand right behind filler;
// - in copies behind runs of filler just shorter than, as long as and just
//   longer than a step, so that the copies meet the steps' borders at
//   shifting places; the last copy ends the text.
// Every text reaches the routines as a fresh copy, whose allocation ends at
// its terminator, so AddressSanitizer sees a read past it.
// A wrong result, or a change of the caller's text, aborts: a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "replace_all_occurrences.h"
#include "substitution_checks.h"
#include "version/version.h"

namespace {

// The vector search's vector and step.
constexpr std::size_t kVector = 16;
constexpr std::size_t kStep = 64;
// Filler that can form no placeholder with the input.
constexpr char kFiller = '-';
// The reference searches from the start again after every replacement, so its
// cost grows with the square of the placeholders and near misses in a text;
// these bounds keep a run fast.
constexpr std::size_t kCopies = 16;

std::string substitution(const std::string& text, const std::string&,
                         const std::string&) {
  return version::replaceAppNamePlaceholderWithActualName(text);
}

struct Contender {
  const char* name;
  Routine routine;
};

const Contender kContenders[] = {
    {"the substitution", substitution},
    {"the find loop", version::internal::replaceAllOccurrencesByFind},
#ifdef __SSE2__
    {"the SSE2 search", version::internal::replaceAllOccurrencesBySse2},
#endif
};

// The reference, quadratic in the placeholders, runs once for all contenders.
void check(const std::string& text) {
  const std::string expected = replacePlaceholderRestartingAtZero(text);
  for (const Contender& contender : kContenders) {
    const std::string mismatch =
        mismatchWith(expected, contender.routine, text, "APP_NAME", "Nerovane");
    if (!mismatch.empty()) {
      std::fprintf(stderr, "%s: %s\n", contender.name, mismatch.c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  check(input);
  if (input.empty()) return 0;

  std::string copies;
  for (std::size_t n = 0; n < kCopies; ++n) copies += input;
  for (const std::size_t around : {kVector, kStep, 4 * kStep}) {
    for (std::size_t length = around - 1; length <= around + 1; ++length) {
      const std::string piece = copies.substr(0, length);
      const std::string filler(length - piece.size(), kFiller);
      check(piece + filler);
      check(filler + piece);
    }
  }

  for (std::size_t spacing = kStep - 1; spacing <= kStep + 1; ++spacing) {
    std::string spaced;
    for (std::size_t n = 0; n < kCopies; ++n) {
      spaced.append(spacing, kFiller);
      spaced += input;
    }
    check(spaced);
  }
  return 0;
}
