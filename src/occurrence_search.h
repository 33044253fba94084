// The vector search behind the substitution: every occurrence of a text in
// another, found with SSE2 and handed to a sink. Internal to the library, like
// the routine that includes it. The figures of each shape tried are medians
// of five paired runs of bench/compare_shape.sh, as ratios of the variant's
// time to the committed routine's.
#ifndef NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
#define NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H

#ifdef __SSE2__

#include <emmintrin.h>

#include <cassert>
#include <cstddef>
#include <cstring>

namespace version::internal {

// The two bytes of the text searched for that the search tests at every
// position, as offsets into it. The rare byte is the one that typical text
// holds least, so that whole blocks without it pass after one test. The
// check byte is the first byte, unless that is the rare byte itself, then
// the next rarest: either way every candidate holds the first byte, so a text
// cannot make the candidates fail more often than a plain find loop, which
// stops at each first byte, stops.
struct BytePair {
  std::size_t rare;
  std::size_t check;
};

namespace search_detail {

// Printable bytes from the commonest to the rarest in what callers pass:
// English sentences and labels, and templates and program text with
// upper-case identifiers, where the underscore and the capitals E, A and N
// are common. Bytes left out are rarer still.
inline constexpr char kCommonestFirst[] =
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

inline constexpr Commonness kCommonness = commonness();

constexpr unsigned commonnessOf(char byte) {
  return kCommonness.of[static_cast<unsigned char>(byte)];
}

// The offset of the rarest byte from `offset` on, the first of equals.
constexpr std::size_t rarestFrom(const char* searched, std::size_t length,
                                 std::size_t offset) {
  std::size_t rarest = offset;
  for (++offset; offset < length; ++offset) {
    if (commonnessOf(searched[offset]) < commonnessOf(searched[rarest])) {
      rarest = offset;
    }
  }
  return rarest;
}

}  // namespace search_detail

// The pair for the `length` bytes at `searched`, ranked by a fixed table of
// how common each byte is in English text, user-interface texts and program
// text. One byte long, both offsets are 0. A constant expression, which the
// optimiser may fold where the text searched for is a constant.
constexpr BytePair choosePair(const char* searched, std::size_t length) {
  const std::size_t rare = search_detail::rarestFrom(searched, length, 0);
  if (rare != 0 || length == 1) return {rare, 0};
  return {0, search_detail::rarestFrom(searched, length, 1)};
}

namespace search_detail {

// A step is one vector of 16 bytes, a block four of them. A block is busy
// where it holds the rare byte, quiet where not.
constexpr std::size_t kVector = 16;
constexpr std::size_t kBlock = 4 * kVector;

// The cutover: the quiet blocks stop, the rare byte being no rarity in this
// text, at the first busy block at which more than one block in
// kBlocksPerBusyBlock has been busy, counting kCutoverGrace quiet blocks of
// grace before the first: busy * 4 > blocks + 8, where blocks counts the
// quiet and busy ones. That first holds at the third block of a text in
// which every block is busy, at the seventh to the ninth busy block where one
// in three is (as the busy one falls among its three), and never where one in
// four is. Tried without it
// (bench/shapes/no-cutover.patch): the placeholder's bytes repeated 1.86 times
// as long at 4 KiB natively and 1.70 under wine, settings 1.33 and 1.14.
constexpr std::size_t kBlocksPerBusyBlock = 4;
constexpr std::size_t kCutoverGrace = 8;

// The paths through the search, which the contract test's counting build
// (tests/CMakeLists.txt) counts, so that it shows that its texts take each;
// elsewhere `took` does nothing.
enum class SearchPath : std::size_t {
  kShortText,
  kQuietBlock,
  kBusyBlock,
  kCutover,
  kBlockAfterCutover,
  kStep,
  kOccurrenceCopied,
  kLastWindow,
  kNoLastWindow,
  kCount
};

#ifdef NEROVANE_VERSION_COUNT_SEARCH_PATHS
inline std::size_t
    searchPathCounts[static_cast<std::size_t>(SearchPath::kCount)] = {};
inline void took(SearchPath path, std::size_t times = 1) {
  searchPathCounts[static_cast<std::size_t>(path)] += times;
}
#else
inline void took(SearchPath /*path*/, std::size_t /*times*/ = 1) {}
#endif

inline __m128i load(const char* from) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

inline void store(char* to, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
}

inline unsigned bitsOf(__m128i matches) {
  return static_cast<unsigned>(_mm_movemask_epi8(matches));
}

inline std::size_t lowestBit(unsigned bits) {
  return static_cast<std::size_t>(__builtin_ctz(bits));
}

// With kCopies, copies the blocks from `at` on, up to the one at `lastBlock`,
// until one holds `byte`, that one included (its steps copy it again);
// returns that one's start, or the start behind the last block. It loads the
// bytes from `at` to `lastBlock` + 63, inside the text by the caller's
// `lastBlock`. A loop of its own, also where a compiler would inline it, so
// that its few values stay in registers on 32-bit targets too (tried inline,
// bench/shapes/quiet-blocks-inline.patch: English prose at 4 KiB 1.41 times as
// long natively and English help text 1.24, though under wine no row that it
// serves moved by 8%).
template <bool kCopies>
[[gnu::noinline]] std::size_t skipQuietBlocks(const char* const text,
                                              char* const copy, std::size_t at,
                                              const std::size_t lastBlock,
                                              const __m128i byte) {
  for (; at <= lastBlock; at += kBlock) {
    const __m128i b0 = load(text + at);
    const __m128i b1 = load(text + at + kVector);
    const __m128i b2 = load(text + at + 2 * kVector);
    const __m128i b3 = load(text + at + 3 * kVector);
    if (kCopies) {
      store(copy + at, b0);
      store(copy + at + kVector, b1);
      store(copy + at + 2 * kVector, b2);
      store(copy + at + 3 * kVector, b3);
    }
    const __m128i any = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(b0, byte), _mm_cmpeq_epi8(b1, byte)),
        _mm_or_si128(_mm_cmpeq_epi8(b2, byte), _mm_cmpeq_epi8(b3, byte)));
    if (bitsOf(any) != 0) break;
  }
  return at;
}

}  // namespace search_detail

// Calls `sink(position, length)` for each occurrence of the `length` bytes at
// `searched` in the `size` bytes at `text`, from left to right, each search
// resuming behind the occurrence before, so that none overlap. Reads nothing
// outside the two texts. With kCopies it also copies every byte of the text
// to `copy`: each byte before any occurrence that covers it reaches the sink,
// and never again after, whatever the sink writes, so that the sink may write
// over the occurrence in the copy. Without it, `copy` is not used.
//
// kLength, where it is not 0, is `length` known to the compiler, also in the
// length the sink is given: the placeholder's compares and writes are then
// single word moves.
//
// Any `length` from 1 up; 0 is the caller's error. A text with fewer than 16
// positions at which an occurrence can start (size < length + 15) is the
// short text, taken byte by byte; a longer one by the walk.
//
// The walk counts in bytes of the text, the bytes it loads, which are also
// the bytes it copies: the 16 bytes at `at` are the rare bytes of the
// positions `at` - rare to `at` - rare + 15, whose check bytes come from one
// more load. The walk meets positions only where it confirms candidates. A
// position is a candidate where both bytes match, and an occurrence where the
// whole text searched for does. The walk tests the pair that choosePair
// gives for the text searched for.
template <bool kCopies, std::size_t kLength = 0, typename Sink>
void forEachOccurrence(const char* const text, const std::size_t size,
                       const char* const searched,
                       const std::size_t givenLength, char* const copy,
                       Sink sink) {
  using namespace search_detail;
  const std::size_t length = kLength != 0 ? kLength : givenLength;
  assert(length >= 1);
  if (size < length) {
    if (kCopies) std::memcpy(copy, text, size);
    return;
  }
  // The positions at which an occurrence can start: 0 to positions - 1.
  const std::size_t positions = size - length + 1;
  const auto same = [&](std::size_t position) {
    return std::memcmp(text + position, searched, length) == 0;
  };

  // The byte behind the last occurrence: no occurrence starts before it, and
  // the copy is not written before it again.
  std::size_t next = 0;
  // Bit k of `candidates` stands for position `first` + k; the copy holds the
  // text's bytes before `copied`. An occurrence that reaches past them has
  // the rest of its bytes copied before the sink sees it: the walk resumes
  // behind it and loads them no more.
  const auto confirm = [&](std::size_t first, unsigned candidates,
                           std::size_t copied) {
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t position = first + lowestBit(candidates);
      if (position >= next && same(position)) {
        next = position + length;
        assert(next <= size);
        if (kCopies && next > copied) {
          took(SearchPath::kOccurrenceCopied);
          // With the length known, the whole occurrence in one move, which
          // is no library call: a call here would spill the walk's vectors.
          if (kLength != 0) {
            std::memcpy(copy + position, text + position, kLength);
          } else {
            std::memcpy(copy + copied, text + copied, next - copied);
          }
        }
        sink(position, length);
      }
    }
  };

  if (positions < kVector) {
    took(SearchPath::kShortText);
    if (kCopies) std::memcpy(copy, text, size);
    for (std::size_t position = 0; position < positions;) {
      if (text[position] == searched[0] && same(position)) {
        sink(position, length);
        position += length;
      } else {
        ++position;
      }
    }
    return;
  }

  const BytePair pair = choosePair(searched, length);
  const __m128i rare = _mm_set1_epi8(searched[pair.rare]);
  const __m128i check = _mm_set1_epi8(searched[pair.check]);
  // The walk's end: the rare bytes of the positions are the bytes from
  // pair.rare to end - 1 (size - length + pair.rare, at most size - 1). The
  // walk loads only those, and their positions' check bytes, pair.check to
  // size - length + pair.check, at most size - 1 too.
  const std::size_t end = positions + pair.rare;
  // The candidates among the positions whose rare bytes are the 16 `bytes`
  // loaded at `at`, before `end`; their check bytes are the 16 at `at` -
  // rare + check, inside the text since `end`'s are.
  const auto candidatesAt = [&](std::size_t at, __m128i bytes) {
    assert(at >= pair.rare && at + kVector <= end);
    const __m128i checks = load(text + at - pair.rare + pair.check);
    return bitsOf(_mm_and_si128(_mm_cmpeq_epi8(bytes, rare),
                                _mm_cmpeq_epi8(checks, check)));
  };
  // The step: copies the 16 bytes at `at`, which lie before `end` (the
  // caller's bound), confirms the candidates among their positions, and
  // returns where the next step loads.
  const auto step = [&](std::size_t at) {
    took(SearchPath::kStep);
    const __m128i bytes = load(text + at);
    if (kCopies) store(copy + at, bytes);
    confirm(at - pair.rare, candidatesAt(at, bytes), at + kVector);
    return next > at + kVector ? next : at + kVector;
  };

  // The block: the 64 bytes at `at`, which lie before `end` (the caller's
  // bound), copied, as four steps with one branch for the 64 positions when
  // none is a candidate. Tried single steps after the cutover instead
  // (bench/shapes/single-steps-after-cutover.patch): one placeholder every 16
  // bytes 2.38 times as long at 4 KiB natively and 1.73 under wine, code at
  // 4 KiB 1.45 and 1.56.
  struct Block {
    __m128i b0, b1, b2, b3;
  };
  const auto loadBlock = [&](std::size_t at) {
    const Block block{load(text + at), load(text + at + kVector),
                      load(text + at + 2 * kVector),
                      load(text + at + 3 * kVector)};
    if (kCopies) {
      store(copy + at, block.b0);
      store(copy + at + kVector, block.b1);
      store(copy + at + 2 * kVector, block.b2);
      store(copy + at + 3 * kVector, block.b3);
    }
    return block;
  };
  const auto stepsOf = [&](std::size_t at, const Block& block) {
    const unsigned c0 = candidatesAt(at, block.b0);
    const unsigned c1 = candidatesAt(at + kVector, block.b1);
    const unsigned c2 = candidatesAt(at + 2 * kVector, block.b2);
    const unsigned c3 = candidatesAt(at + 3 * kVector, block.b3);
    if ((c0 | c1 | c2 | c3) != 0) {
      const std::size_t first = at - pair.rare;
      confirm(first, c0, at + kBlock);
      confirm(first + kVector, c1, at + kBlock);
      confirm(first + 2 * kVector, c2, at + kBlock);
      confirm(first + 3 * kVector, c3, at + kBlock);
    }
    return next > at + kBlock ? next : at + kBlock;
  };

  // The bytes before the walk, 0 to pair.rare - 1, are copied first.
  if (kCopies) std::memcpy(copy, text, pair.rare);
  std::size_t at = pair.rare;
  // Quiet blocks first, until the cutover. Tried without them, blocks of
  // steps from the start (bench/shapes/no-quiet-blocks.patch): English prose
  // at 4 KiB 1.46 times as long natively and 1.58 under wine, the help text
  // 1.28 under wine.
  std::size_t blocks = 0;
  std::size_t busyBlocks = 0;
  while (at + kBlock <= end) {
    const std::size_t lastBlock = end - kBlock;
    const std::size_t busy =
        skipQuietBlocks<kCopies>(text, copy, at, lastBlock, rare);
    took(SearchPath::kQuietBlock, (busy - at) / kBlock);
    blocks += (busy - at) / kBlock + 1;
    at = busy;
    if (at > lastBlock) break;
    at = stepsOf(at, loadBlock(at));
    if (++busyBlocks * kBlocksPerBusyBlock > blocks + kCutoverGrace) {
      took(SearchPath::kCutover);
      break;
    }
    took(SearchPath::kBusyBlock);
  }
  while (at + kBlock <= end) {
    took(SearchPath::kBlockAfterCutover);
    at = stepsOf(at, loadBlock(at));
  }
  while (at + kVector <= end) at = step(at);

  // Fewer than 16 positions are left, those from `at` - rare on: the window
  // of 16 that ends at the last one, loaded from byte end - 16 (the walk had
  // 16 positions or more, so it is at least pair.rare), with the positions
  // before `at` - rare masked off. The bytes from `at` on are copied first.
  assert(at >= pair.rare && at <= size);
  if (kCopies) std::memcpy(copy + at, text + at, size - at);
  if (at >= end) {
    took(SearchPath::kNoLastWindow);
    return;
  }
  took(SearchPath::kLastWindow);
  const std::size_t window = end - kVector;
  const std::size_t taken = at - window;
  assert(taken >= 1 && taken <= kVector - 1);
  confirm(window - pair.rare,
          candidatesAt(window, load(text + window)) >> taken << taken, size);
}

}  // namespace version::internal

#endif  // __SSE2__

#endif  // NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
