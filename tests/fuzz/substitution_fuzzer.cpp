// libFuzzer target: the placeholder substitution against the restart-at-0
// reference. Each input is checked
// - as it is;
// - repeated, with filler after or before the copies, to lengths just below,
//   at and just above the first two multiples of the copy-block size, so that
//   its copies end a text at and beside a block border;
// - placed across the block borders of one long text that it ends, one copy
//   per border, each border at another place inside its copy.
// A wrong result, or a change of the caller's text, aborts: a finding.
#include <algorithm>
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

constexpr std::size_t kBlock = version::internal::kCopyBlockSize;
// Filler that can form no placeholder with the input.
constexpr char kFiller = '-';
// The reference searches from the start again after every replacement, so its
// cost grows with the square of the placeholders and near misses in a text;
// these bounds keep a run fast.
constexpr std::size_t kCopies = 16;
constexpr std::size_t kMaxBorders = 64;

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
  for (const std::size_t border : {kBlock, 2 * kBlock}) {
    for (std::size_t length = border - 1; length <= border + 1; ++length) {
      const std::string piece = copies.substr(0, length);
      const std::string filler(length - piece.size(), kFiller);
      check(piece + filler);
      check(filler + piece);
    }
  }

  // Each copy must fit between its border and the next.
  if (2 * size > kBlock) return 0;
  // At least two, as the input is not empty.
  const std::size_t borders = std::min(size + 1, kMaxBorders);
  std::string acrossBorders;
  for (std::size_t n = 1; n <= borders; ++n) {
    // How far into this copy the border falls: 0 to `size`, spread evenly.
    const std::size_t split = (n - 1) * size / (borders - 1);
    acrossBorders.resize(n * kBlock - split, kFiller);
    acrossBorders += input;
  }
  check(acrossBorders);
  return 0;
}
