#include "occurrence_search.h"

#ifdef __SSE2__

#include <cstddef>

namespace version::internal {

namespace {

// Printable bytes from the commonest to the rarest in what callers pass:
// English sentences and labels, and templates and program text with
// upper-case identifiers, where the underscore and the capitals E, A and N
// are common. Bytes left out are rarer still.
constexpr char kCommonestFirst[] =
    " etaoinsrhldcumfpgwybvk.,\n_ETASIONRLCDU'-:=\"()/0123456789PMFGHBWYVKX"
    "xjqz;?!JQZ*&%+<>[]#@$|{}~^\t\r`\\";

struct Commonness {
  unsigned char of[256];
};

constexpr Commonness commonness() {
  Commonness table{};
  constexpr std::size_t kListed = sizeof kCommonestFirst - 1;
  for (std::size_t i = 0; i < kListed; ++i) {
    table.of[static_cast<unsigned char>(kCommonestFirst[i])] =
        static_cast<unsigned char>(kListed - i);
  }
  return table;
}

constexpr Commonness kCommonness = commonness();

unsigned commonnessOf(char byte) {
  return kCommonness.of[static_cast<unsigned char>(byte)];
}

// The offset of the rarest byte from `offset` on, the first of equals.
std::size_t rarestFrom(const char* searched, std::size_t length,
                       std::size_t offset) {
  std::size_t rarest = offset;
  for (++offset; offset < length; ++offset) {
    if (commonnessOf(searched[offset]) < commonnessOf(searched[rarest])) {
      rarest = offset;
    }
  }
  return rarest;
}

}  // namespace

BytePair choosePair(const char* searched, std::size_t length) {
  const std::size_t rare = rarestFrom(searched, length, 0);
  if (rare != 0 || length == 1) return {rare, 0};
  return {0, rarestFrom(searched, length, 1)};
}

}  // namespace version::internal

#endif  // __SSE2__
