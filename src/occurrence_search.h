// The vector search behind the substitution: every occurrence of a text in
// another, found with SSE2 and handed to a sink. Internal to the library, like
// the routine that includes it. What each shape of the search buys is
// measured in bench/README.md, "Shapes"; the comment of each names the patch
// in bench/shapes/ that takes it out.
#ifndef NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
#define NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H

// Inlined into every caller, at any optimisation level and with the asserts
// on or off, so that every build runs the one shape measured, whatever the
// inliner's limits (bench/shapes/inliner-chooses.patch). It marks functions
// and lambdas alike, written after a lambda's parameters.
#define NEROVANE_VERSION_INLINE __attribute__((always_inline))

// The confirmation of candidates: inlined, but on 32-bit x86 left to the
// compiler, where a block's loads fill the eight vector registers; there g++
// inlines it into some of its calls and keeps a specialised copy for the
// others, which beat both forcing it inline and keeping it out of line
// (bench/shapes/confirm-inline.patch).
#ifdef __i386__
#define NEROVANE_VERSION_CONFIRM
#else
#define NEROVANE_VERSION_CONFIRM NEROVANE_VERSION_INLINE
#endif

#ifdef __SSE2__

#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace version::internal {

// The two bytes of the text searched for that the search tests at every
// position, as offsets into it. The rare byte is the one that typical text
// holds least, so that whole blocks without it pass after one test. The
// check byte is the first byte, unless that is the rare byte itself, then
// the next rarest: either way one of the two is the first byte, and the walk
// calls the offset of the other `other` (rare if rare is not 0, else check).
// So the candidates are among the places where a plain find loop stops, at
// each first byte, and a text cannot make them fail more often.
struct BytePair {
  std::size_t rare;
  std::size_t check;
};

namespace search_detail {

// Bytes from the commonest to the rarest in what callers pass:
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
// text. One byte long, both offsets are 0.
constexpr BytePair choosePair(const char* searched, std::size_t length) {
  const std::size_t rare = search_detail::rarestFrom(searched, length, 0);
  if (rare != 0 || length == 1) return {rare, 0};
  return {0, search_detail::rarestFrom(searched, length, 1)};
}

namespace search_detail {

// A step tests 16 positions, one vector of their bytes; a block is four
// steps. A block is busy where its positions' rare bytes hold the rare byte,
// quiet where not.
constexpr std::size_t kStep = 16;
constexpr std::size_t kBlock = 4 * kStep;

// The cutover: the quiet blocks stop, the rare byte being no rarity in this
// text, at the first busy block at which more than one block in four has
// been busy, with eight blocks of grace: busyBlocks * 4 > blocks + 8, both
// counts including that block, which is searched as a busy block first. Where
// every block is busy that is the 3rd block; where one block in three is, the
// 7th, 8th or 9th busy block, as the first busy one is the 1st, 2nd or 3rd
// block; where one in four is, never; after 100 quiet blocks and then only busy
// ones, the 37th busy block. Taken out by bench/shapes/no-cutover.patch.
class Cutover {
 public:
  // Counts `count` quiet blocks.
  NEROVANE_VERSION_INLINE constexpr void countQuiet(std::size_t count) {
    blocks_ += count;
  }

  // Counts a busy block: whether the cutover comes at it.
  NEROVANE_VERSION_INLINE constexpr bool countBusy() {
    ++blocks_;
    ++busyBlocks_;
    return busyBlocks_ * kBlocksPerBusyBlock > blocks_ + kGrace;
  }

 private:
  static constexpr std::size_t kBlocksPerBusyBlock = 4;
  static constexpr std::size_t kGrace = 8;
  std::size_t blocks_ = 0;
  std::size_t busyBlocks_ = 0;
};

// The paths through the search, which the contract test's counting build
// (tests/CMakeLists.txt) counts, so that it shows that its texts take each;
// elsewhere `took` does nothing.
enum class SearchPath : std::size_t {
  kShortText,
  kQuietBlock,
  kBusyBlock,
  kCutover,
  kBlockAfterCutover,
  kStepAfterBlocks,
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
NEROVANE_VERSION_INLINE inline void took(SearchPath /*path*/,
                                         std::size_t /*times*/ = 1) {}
#endif

NEROVANE_VERSION_INLINE inline __m128i load(const char* from) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

NEROVANE_VERSION_INLINE inline void store(char* to, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
}

NEROVANE_VERSION_INLINE inline unsigned bitsOf(__m128i matches) {
  return static_cast<unsigned>(_mm_movemask_epi8(matches));
}

NEROVANE_VERSION_INLINE inline std::size_t lowestBit(unsigned bits) {
  return static_cast<std::size_t>(__builtin_ctz(bits));
}

// Skips the quiet blocks from position `p` on, each block 64 positions that
// all lie before `end`: returns the position of the first busy block, or of
// the first block that does not fit. Each block is tested on its positions'
// rare bytes, the 64 bytes at `text + rareOffset + p`. With kOnePass, where
// the result holds the bytes before `p`, the bytes tested are copied to the
// result too, those of the busy block among them (the block walk copies its
// own again), and first, 16 at a time, those from `p` up to the first
// tested. Bounds: the caller gives p + 64 <= end, asserted at entry; while
// that holds, the blocks' loads end before end + rareOffset <= size, and the
// first copy's before p + rareOffset + 16 <= size.
template <bool kOnePass>
NEROVANE_VERSION_INLINE inline std::size_t skipQuietBlocks(
    const char* const text, char* const result, const std::size_t rareOffset,
    std::size_t p, const std::size_t end, const __m128i rareByte) {
  assert(p + kBlock <= end);
  if (kOnePass) {
    for (std::size_t from = p; from < p + rareOffset; from += kStep) {
      store(result + from, load(text + from));
    }
  }
  const char* const rareBytes = text + rareOffset;
  char* const resultAtRare = kOnePass ? result + rareOffset : nullptr;
  for (; p + kBlock <= end; p += kBlock) {
    const __m128i r0 = load(rareBytes + p);
    const __m128i r1 = load(rareBytes + p + kStep);
    const __m128i r2 = load(rareBytes + p + 2 * kStep);
    const __m128i r3 = load(rareBytes + p + 3 * kStep);
    if (kOnePass) {
      store(resultAtRare + p, r0);
      store(resultAtRare + p + kStep, r1);
      store(resultAtRare + p + 2 * kStep, r2);
      store(resultAtRare + p + 3 * kStep, r3);
    }
    const __m128i any =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(r0, rareByte),
                                  _mm_cmpeq_epi8(r1, rareByte)),
                     _mm_or_si128(_mm_cmpeq_epi8(r2, rareByte),
                                  _mm_cmpeq_epi8(r3, rareByte)));
    if (bitsOf(any) != 0) break;
  }
  return p;
}

}  // namespace search_detail

// Calls `sink(position, length)` for each occurrence of the `length` bytes at
// `searched` in the `size` bytes at `text`, from left to right, each search
// resuming behind the occurrence before, so that none overlap. Reads nothing
// outside the two texts. Any `length` from 1 up; 0 is the caller's error.
// kLength, where it is not 0, is `length` known to the compiler, also in the
// length the sink is given: the placeholder's compares and writes are then
// single word moves.
//
// The one pass: with kOnePass the search also copies the text into the
// `size` bytes at `result`. Every byte is in the result before any
// occurrence that covers it reaches the sink, and is not written again
// after, so that the sink may write over the occurrence in the result.
// Without kOnePass, `result` is not used. Every store is at or after
// `next`, the position behind the last occurrence, so a byte may be copied
// twice, never after an occurrence that covers it reached the sink:
//
//   the steps and blocks    their own 16 or 64 bytes, from their `p`
//   the quiet blocks        from their `p` up to the bytes they test, which
//                           lie the rare byte's offset ahead, and those
//   an occurrence           its bytes past those copied (with the length
//                           known, all of them), before the sink
//   the end                 the bytes from the last `p` on, and a text too
//                           short for the walk whole
//
// The walk, the whole vector search: every load of the steps and blocks is
// of the bytes of 16 positions from a position `p`, at `text + p` (their own
// first bytes, also those copied) or at `text + p + other` (choosePair). The
// positions are 0 to end - 1, end = size - length + 1 (0 where the text is
// shorter), and a step or block asserts p + 16 (or 64) <= end before it
// loads: the bytes loaded then end at p + other + 15 <= size - length +
// other < size. The quiet blocks' bounds stand at skipQuietBlocks; the last
// window loads at end - 16. A position is a candidate
// where both bytes match, and an occurrence where the whole text searched
// for does. A text with fewer than 16 positions is the short text, taken
// byte by byte.
template <bool kOnePass, std::size_t kLength = 0, typename Sink>
void forEachOccurrence(const char* const text, const std::size_t size,
                       const char* const searched,
                       const std::size_t givenLength, char* const result,
                       Sink sink) {
  using namespace search_detail;
  const std::size_t length = kLength != 0 ? kLength : givenLength;
  assert(length >= 1 && length == givenLength);
  const std::size_t end = size >= length ? size - length + 1 : 0;
  const auto same = [&](std::size_t position) NEROVANE_VERSION_INLINE {
    return std::memcmp(text + position, searched, length) == 0;
  };

  if (end < kStep) {
    took(SearchPath::kShortText);
    if (kOnePass) std::memcpy(result, text, size);
    for (std::size_t position = 0; position < end;) {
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
  assert(pair.rare == 0 || pair.check == 0);
  const std::size_t other = pair.rare != 0 ? pair.rare : pair.check;
  const __m128i first = _mm_set1_epi8(searched[0]);
  const __m128i otherByte = _mm_set1_epi8(searched[other]);

  // The position behind the last occurrence: none starts before it, and the
  // result is not written before it again. The walk's steps start at or
  // after it, which the end of the walk asserts, once: asserted at every step
  // and occurrence, it cost a distribution's build, asserts on, beyond the
  // noise (bench/README.md, "What each build costs").
  std::size_t next = 0;
  // Confirms the candidates of the 16 positions from `p`, bit k standing for
  // p + k, the result holding the text's bytes before `copied`.
  const auto confirm = [&](std::size_t p, unsigned candidates,
                           std::size_t copied) NEROVANE_VERSION_CONFIRM {
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t position = p + lowestBit(candidates);
      if (position < next || !same(position)) continue;
      if (kOnePass && position + length > copied) {
        took(SearchPath::kOccurrenceCopied);
        // With the length known, the whole occurrence again in one word
        // move, which unlike a call of memcpy keeps the walk's vectors in
        // their registers; its bytes before `copied` are the text's still.
        if (kLength != 0) {
          std::memcpy(result + position, text + position, kLength);
        } else {
          std::memcpy(result + copied, text + copied,
                      position + length - copied);
        }
      }
      sink(position, length);
      next = position + length;
    }
  };
  // The candidates among 16 positions, of their first bytes `own` and their
  // bytes at `other`, `others`.
  const auto candidatesOf = [&](__m128i own,
                                __m128i others) NEROVANE_VERSION_INLINE {
    return bitsOf(_mm_and_si128(_mm_cmpeq_epi8(own, first),
                                _mm_cmpeq_epi8(others, otherByte)));
  };
  // A step: the 16 positions from `p`. Returns the next step's position.
  const auto step = [&](std::size_t p) NEROVANE_VERSION_INLINE {
    assert(p + kStep <= end);
    took(SearchPath::kStepAfterBlocks);
    const __m128i own = load(text + p);
    if (kOnePass) store(result + p, own);
    confirm(p, candidatesOf(own, load(text + p + other)), p + kStep);
    return std::max(next, p + kStep);
  };
  // A block: the 64 positions from `p`, as four steps with one branch where
  // none holds a candidate (after the cutover,
  // bench/shapes/single-steps-after-cutover.patch). Returns the next block's
  // position. Its loads and stores are written out, as in skipQuietBlocks:
  // one helper for both, returning the four vectors in a struct, slowed g++
  // Release on the busiest texts.
  const auto block = [&](std::size_t p) NEROVANE_VERSION_INLINE {
    assert(p + kBlock <= end);
    const __m128i own0 = load(text + p);
    const __m128i own1 = load(text + p + kStep);
    const __m128i own2 = load(text + p + 2 * kStep);
    const __m128i own3 = load(text + p + 3 * kStep);
    if (kOnePass) {
      store(result + p, own0);
      store(result + p + kStep, own1);
      store(result + p + 2 * kStep, own2);
      store(result + p + 3 * kStep, own3);
    }
    const unsigned c0 = candidatesOf(own0, load(text + p + other));
    const unsigned c1 = candidatesOf(own1, load(text + p + other + kStep));
    const unsigned c2 = candidatesOf(own2, load(text + p + other + 2 * kStep));
    const unsigned c3 = candidatesOf(own3, load(text + p + other + 3 * kStep));
    if ((c0 | c1 | c2 | c3) != 0) {
      confirm(p, c0, p + kBlock);
      confirm(p + kStep, c1, p + kBlock);
      confirm(p + 2 * kStep, c2, p + kBlock);
      confirm(p + 3 * kStep, c3, p + kBlock);
    }
    return std::max(next, p + kBlock);
  };

  std::size_t p = 0;
  // Quiet blocks first, until the cutover
  // (bench/shapes/no-quiet-blocks.patch).
  Cutover cutover;
  while (p + kBlock <= end) {
    const std::size_t firstBusy = skipQuietBlocks<kOnePass>(
        text, result, pair.rare, p, end, _mm_set1_epi8(searched[pair.rare]));
    took(SearchPath::kQuietBlock, (firstBusy - p) / kBlock);
    cutover.countQuiet((firstBusy - p) / kBlock);
    p = firstBusy;
    if (p + kBlock > end) break;
    p = block(p);
    if (cutover.countBusy()) {
      took(SearchPath::kCutover);
      break;
    }
    took(SearchPath::kBusyBlock);
  }
  while (p + kBlock <= end) {
    took(SearchPath::kBlockAfterCutover);
    p = block(p);
  }
  while (p + kStep <= end) p = step(p);

  // The bytes from the last `p` on are copied, and fewer than 16 positions are
  // left, those from `p` to end - 1: the window of the 16 that end at the last,
  // end - 16 (the walk had 16 positions or more), with those before `p`
  // masked off.
  assert(p >= next && p <= size);
  if (kOnePass) std::memcpy(result + p, text + p, size - p);
  if (p >= end) {
    took(SearchPath::kNoLastWindow);
    return;
  }
  took(SearchPath::kLastWindow);
  const std::size_t window = end - kStep;
  const std::size_t masked = p - window;
  assert(masked >= 1 && masked < kStep);
  confirm(window,
          candidatesOf(load(text + window), load(text + window + other)) >>
              masked << masked,
          size);
}

}  // namespace version::internal

#endif  // __SSE2__

#endif  // NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
