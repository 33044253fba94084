// The vector search behind the substitution: every occurrence of a text in
// another, found with SSE2 and handed to a sink. Internal to the library, like
// the routine that includes it.
#ifndef NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
#define NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H

#ifdef __SSE2__

#include <emmintrin.h>

#include <cassert>
#include <cstddef>
#include <cstring>
#include <initializer_list>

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
// text. One byte long, both offsets are 0. A constant expression, so that a
// caller that knows the text searched for when it is compiled, as the
// substitution knows the placeholder, has its pair as constants.
constexpr BytePair choosePair(const char* searched, std::size_t length) {
  const std::size_t rare = search_detail::rarestFrom(searched, length, 0);
  if (rare != 0 || length == 1) return {rare, 0};
  return {0, search_detail::rarestFrom(searched, length, 1)};
}

namespace search_detail {

// A step is one vector of 16 bytes, a block four of them. A block is busy
// where it holds the byte that its pass of the walk tests, quiet where not.
constexpr std::size_t kVector = 16;
constexpr std::size_t kBlock = 4 * kVector;

// The cutover: a pass of quiet blocks stops, its byte being no rarity in this
// text, at the first busy block at which more than one block in
// kBlocksPerBusyBlock has been busy, counting kCutoverGrace quiet blocks of
// grace before the pass's first: busy * 4 > blocks + 8, where blocks counts
// the pass's quiet and busy ones. That first holds at the third block of a
// text in which every block is busy, at the ninth busy block where one in
// three is, and never where one in four is. Tried without it
// (bench/shapes/no-cutover.patch): one placeholder every 16 bytes 1.24 to 1.26
// times as long at 1 MiB natively and 1.16 to 1.19 at 4 KiB under wine, though
// code at 4 KiB was 0.8 times as long under wine, and one placeholder every 16
// bytes at 4 KiB 0.89 to 0.91 natively.
constexpr std::size_t kBlocksPerBusyBlock = 4;
constexpr std::size_t kCutoverGrace = 8;

// The paths through the search, which the contract test's counting build
// (tests/CMakeLists.txt) counts, so that it shows that its texts take each;
// elsewhere `took` does nothing.
enum class SearchPath : std::size_t {
  kShortByBytes,
  kShortWindow,
  kHeadCopied,
  kQuietBlockOnRare,
  kBusyBlockOnRare,
  kCutoverOnRare,
  kQuietBlockOnCheck,
  kBusyBlockOnCheck,
  kCutoverOnCheck,
  kBlockAfterCutovers,
  kStep,
  kOccurrenceCopied,
  kTailCopied,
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

// Copies the blocks from `at` on, up to the one at `lastBlock`, until one
// holds `byte` among the 64 bytes `distance` from it; returns that one's
// start (it is copied too, and its steps do not copy it again), or the start
// behind the last block. Without kDistant the bytes tested are the bytes
// copied. It loads the bytes from `at` to `lastBlock` + 63, and with
// kDistant those `distance` further on, all inside the text by the caller's
// `lastBlock`. A loop of its
// own, also where a compiler would inline it, so that its few values stay in
// registers on 32-bit targets too (tried inline,
// bench/shapes/quiet-blocks-inline.patch: English prose at 4 KiB 1.23 to 1.24
// times as long under wine, 1.31 to 1.33 natively).
template <bool kCopies, bool kDistant>
[[gnu::noinline]] std::size_t skipQuietBlocks(const char* const text,
                                              char* const copy, std::size_t at,
                                              const std::size_t lastBlock,
                                              const __m128i byte,
                                              const std::ptrdiff_t distance) {
  for (; at <= lastBlock; at += kBlock) {
    __m128i b0 = load(text + at);
    __m128i b1 = load(text + at + kVector);
    __m128i b2 = load(text + at + 2 * kVector);
    __m128i b3 = load(text + at + 3 * kVector);
    if (kCopies) {
      store(copy + at, b0);
      store(copy + at + kVector, b1);
      store(copy + at + 2 * kVector, b2);
      store(copy + at + 3 * kVector, b3);
    }
    if (kDistant) {
      const char* const tested = text + at + distance;
      b0 = load(tested);
      b1 = load(tested + kVector);
      b2 = load(tested + 2 * kVector);
      b3 = load(tested + 3 * kVector);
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
// short text, taken by one window of its ends where it has 16 bytes or more,
// byte by byte where it has fewer; a longer one by the walk.
//
// The walk counts in bytes of the text, the bytes it loads, which are also
// the bytes it copies: the 16 bytes at `at` are the rare bytes of the
// positions `at` - rare to `at` - rare + 15, whose check bytes come from one
// more load. The walk meets positions only where it confirms candidates. A
// position is a candidate where both bytes match, and an occurrence where the
// whole text searched for does.
//
// `pairOf()` gives the pair, choosePair's for the text searched for: called
// only where the text is long enough for the walk, and known to the compiler
// where the caller's is a constant.
template <bool kCopies, std::size_t kLength, typename Sink, typename PairOf>
void forEachOccurrence(const char* const text, const std::size_t size,
                       const char* const searched,
                       const std::size_t givenLength, char* const copy,
                       Sink sink, PairOf pairOf) {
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
    if (kCopies) {
      if (size >= kVector && size <= 2 * kVector) {
        store(copy, load(text));
        store(copy + size - kVector, load(text + size - kVector));
      } else {
        std::memcpy(copy, text, size);
      }
    }
    if (size >= kVector) {
      took(SearchPath::kShortWindow);
      // One window of the fewer than 16 positions: their first bytes from
      // the text's first 16 bytes, their last bytes from its last 16, which
      // a text of 16 bytes or more holds. Position k's last byte is bit
      // k + 16 - positions of the last 16, hence the shift.
      const unsigned firsts =
          bitsOf(_mm_cmpeq_epi8(load(text), _mm_set1_epi8(searched[0])));
      const unsigned lasts =
          bitsOf(_mm_cmpeq_epi8(load(text + size - kVector),
                                _mm_set1_epi8(searched[length - 1]))) >>
          (kVector - positions);
      confirm(0, firsts & lasts, size);
      return;
    }
    took(SearchPath::kShortByBytes);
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

  const BytePair pair = pairOf();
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
  // bound), copied where `copies` says, as four steps with one branch
  // for the 64 positions when none is a candidate. Tried single steps after
  // the cutover instead (bench/shapes/single-steps-after-cutover.patch): code
  // at 256 KiB 1.6 to 1.7 times as long natively, code at 4 KiB 1.23 under
  // wine, one placeholder every 16 bytes 2.5 to 2.8 natively.
  struct Block {
    __m128i b0, b1, b2, b3;
  };
  const auto loadBlock = [&](std::size_t at, bool copies) {
    const Block block{load(text + at), load(text + at + kVector),
                      load(text + at + 2 * kVector),
                      load(text + at + 3 * kVector)};
    if (kCopies && copies) {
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

  // The bytes before the walk, 0 to pair.rare - 1, and the last 32, which
  // hold those behind it for texts searched for of up to 18 bytes, are
  // copied first, before anything is written over them: the first 16 and
  // the last 32 by vectors rather than library calls (the text has 16
  // positions, so 16 bytes or more; shorter than 32, its last 32 are its
  // first 16 and its last 16).
  // Tried by library calls, with the short texts byte by byte
  // (bench/shapes/ends-by-library-calls.patch): the labels 1.13 times as long
  // under wine, the user-interface mix 1.12 to 1.16, English prose at 4 KiB
  // 1.16 to 1.28 natively, though one placeholder every 16 bytes at 4 KiB
  // 0.87 to 0.95 natively.
  if (kCopies) {
    store(copy, load(text));
    if (pair.rare > kVector) {
      took(SearchPath::kHeadCopied);
      std::memcpy(copy + kVector, text + kVector, pair.rare - kVector);
    }
    const std::size_t lastTwo = size >= 2 * kVector ? size - 2 * kVector : 0;
    store(copy + lastTwo, load(text + lastTwo));
    store(copy + size - kVector, load(text + size - kVector));
  }
  std::size_t at = pair.rare;
  // Quiet blocks first: those without the rare byte until the cutover, then
  // those without the check byte, tested from loads of their own, until the
  // cutover. Tried without them, blocks of steps from the start
  // (bench/shapes/no-quiet-blocks.patch): English prose at 4 KiB 1.4 to 1.6
  // times as long natively and 1.8 to 1.9 under wine, the help text 1.35 to
  // 1.40 under wine, though code and settings at 4 KiB 0.82 to 0.89
  // natively. Tried without the check byte's
  // (bench/shapes/no-check-byte-blocks.patch): English prose at 4 KiB 1.12
  // times as long under wine, and a text that repeats "EMMNE", full of the
  // placeholder's rare byte and without its first, 1.75 times the plain find
  // loop natively instead of 1.50, though code at 4 KiB 0.78 to 0.94
  // natively.
  // A text with fewer than 64 positions has no block: it goes to the steps
  // after this one test. Tried without it
  // (bench/shapes/short-texts-through-passes.patch): one placeholder every 16
  // bytes at 64 B 1.05 to 1.10 times as long natively.
  if (at + kBlock <= end) {
    const std::ptrdiff_t checkFromRare =
        static_cast<std::ptrdiff_t>(pair.check) -
        static_cast<std::ptrdiff_t>(pair.rare);
    // The two passes unrolled, each with its own call and its byte as a
    // constant. Tried as a loop (bench/shapes/passes-as-loop.patch): one
    // placeholder every 16 bytes at 4 KiB 1.06 to 1.08 times as long under
    // wine.
#pragma GCC unroll 2
    for (const bool onRare : {true, false}) {
      std::size_t blocks = 0;
      std::size_t busyBlocks = 0;
      while (at + kBlock <= end) {
        const std::size_t lastBlock = end - kBlock;
        const std::size_t busy =
            onRare ? skipQuietBlocks<kCopies, false>(text, copy, at, lastBlock,
                                                     rare, 0)
                   : skipQuietBlocks<kCopies, true>(text, copy, at, lastBlock,
                                                    check, checkFromRare);
        took(onRare ? SearchPath::kQuietBlockOnRare
                    : SearchPath::kQuietBlockOnCheck,
             (busy - at) / kBlock);
        blocks += (busy - at) / kBlock + 1;
        at = busy;
        if (at > lastBlock) break;
        // Copied already by skipQuietBlocks. Tried copied again
        // (bench/shapes/busy-block-copied-again.patch): the help text 1.07
        // times as long natively, English help text 1.06 to 1.08.
        at = stepsOf(at, loadBlock(at, false));
        if (++busyBlocks * kBlocksPerBusyBlock > blocks + kCutoverGrace) {
          took(onRare ? SearchPath::kCutoverOnRare
                      : SearchPath::kCutoverOnCheck);
          break;
        }
        took(onRare ? SearchPath::kBusyBlockOnRare
                    : SearchPath::kBusyBlockOnCheck);
      }
    }
    while (at + kBlock <= end) {
      took(SearchPath::kBlockAfterCutovers);
      at = stepsOf(at, loadBlock(at, true));
    }
  }
  while (at + kVector <= end) at = step(at);

  // Fewer than 16 positions are left, those from `at` - rare on: the window
  // of 16 that ends at the last one, loaded from byte end - 16 (the walk had
  // 16 positions or more, so it is at least pair.rare), with the positions
  // before `at` - rare masked off. The bytes from `at` on are copied first,
  // here unless the last 32 hold them.
  assert(at >= pair.rare && at <= size);
  if (kCopies && size - at > 2 * kVector) {
    took(SearchPath::kTailCopied);
    std::memcpy(copy + at, text + at, size - at);
  }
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

// forEachOccurrence with the pair chosen when the walk needs it.
template <bool kCopies, std::size_t kLength = 0, typename Sink>
void forEachOccurrence(const char* const text, const std::size_t size,
                       const char* const searched, const std::size_t length,
                       char* const copy, Sink sink) {
  forEachOccurrence<kCopies, kLength>(
      text, size, searched, length, copy, sink,
      [searched, length] { return choosePair(searched, length); });
}

}  // namespace version::internal

#endif  // __SSE2__

#endif  // NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
