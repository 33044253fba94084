// libFuzzer target: the placeholder substitution against the restart-at-0
// reference. Each input is checked
// - as it is;
// - repeated, with filler after or before the copies, to lengths around two
//   multiples of the search's poor-anchor span, so that its copies end a text
//   and stand right behind filler;
// - in copies behind runs of filler just shorter than, as long as and just
//   longer than the span, so that the failed candidates of one copy move the
//   search on from one byte of the placeholder to the next, or not, right
//   before the next copy; the last copy ends the text.
// A wrong result, or a change of the caller's text, aborts: a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "deep_copy.h"
#include "replace_all_occurrences.h"
#include "restart_at_zero.h"
#include "version/version.h"

namespace {

constexpr std::size_t kSpan = version::internal::kPoorAnchorSpan;
// Filler that can form no placeholder with the input.
constexpr char kFiller = '-';
// The reference searches from the start again after every replacement, so its
// cost grows with the square of the placeholders and near misses in a text;
// these bounds keep a run fast.
constexpr std::size_t kCopies = 16;

void check(const std::string& text) {
  const std::string original = deepCopy(text);
  const std::string expected = replacePlaceholderRestartingAtZero(original);
  const std::string result =
      version::replaceAppNamePlaceholderWithActualName(text);
  if (result != expected) {
    std::fprintf(stderr, "wrong result for a text of %zu bytes\n",
                 original.size());
    std::abort();
  }
  if (text != original) {
    std::fprintf(stderr, "the caller's text of %zu bytes changed\n",
                 original.size());
    std::abort();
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
  for (const std::size_t around : {kSpan, 4 * kSpan}) {
    for (std::size_t length = around - 1; length <= around + 1; ++length) {
      const std::string piece = copies.substr(0, length);
      const std::string filler(length - piece.size(), kFiller);
      check(piece + filler);
      check(filler + piece);
    }
  }

  for (std::size_t spacing = kSpan - 1; spacing <= kSpan + 1; ++spacing) {
    std::string spaced;
    for (std::size_t n = 0; n < kCopies; ++n) {
      spaced.append(spacing, kFiller);
      spaced += input;
    }
    check(spaced);
  }
  return 0;
}
