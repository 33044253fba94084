// The vector search behind the substitution: every occurrence of a text in
// another, found with SSE2 and handed to a sink. Internal to the library, like
// the routine that includes it.
#ifndef NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
#define NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H

#ifdef __SSE2__

#include <emmintrin.h>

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

// The pair for the `length` bytes at `searched`, ranked by a fixed table of
// how common each byte is in English text, user-interface texts and program
// text. One byte long, both offsets are 0.
BytePair choosePair(const char* searched, std::size_t length);

namespace search_detail {

constexpr std::size_t kVector = 16;
// Blocks of four vectors are skipped while the rare byte stays out of them.
constexpr std::size_t kBlock = 4 * kVector;

// The cutover: once more than one block in kBlocksPerBusyBlock has held the
// rare byte (after the first kCutoverGrace blocks), the byte is not rare in
// this text; the check byte's quiet blocks follow under the same rule, and
// then the steps take the rest, four at a time. Tried without it
// (bench/shapes/no-cutover.patch): one placeholder every 16 bytes 1.24 to
// 1.26 times as long at 1 MiB natively and 1.16 to 1.19 at 4 KiB under wine,
// though code at 4 KiB was 0.8 times as long under wine, and one placeholder
// every 16 bytes at 4 KiB 0.89 to 0.91 natively.
constexpr std::size_t kBlocksPerBusyBlock = 4;
constexpr std::size_t kCutoverGrace = 8;

inline __m128i load(const char* source) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
}

inline void store(char* target, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(target), bytes);
}

inline unsigned bitsOf(__m128i matches) {
  return static_cast<unsigned>(_mm_movemask_epi8(matches));
}

inline std::size_t lowestBit(unsigned bits) {
  return static_cast<std::size_t>(__builtin_ctz(bits));
}

// Copies the blocks of 64 bytes from `at` on, up to the one that starts at
// `lastBlock`, until one holds `byte` among the 64 bytes `offset` from it;
// returns that one's start (it is copied too, and copied again by its steps),
// or the start behind the last block. With an offset of 0 the bytes tested
// are the bytes copied. A loop of its own, so that its few values stay in
// registers on 32-bit targets too (tried inline,
// bench/shapes/quiet-blocks-inline.patch: English prose at 4 KiB 1.23 to 1.24
// times as long under wine, 1.31 to 1.33 natively).
template <bool kCopies, bool kOffset>
std::size_t skipQuietBlocks(const char* const text, char* const copy,
                            std::size_t at, const std::size_t lastBlock,
                            const __m128i byte, const std::ptrdiff_t offset) {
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
    if (kOffset) {
      const char* const tested = text + at + offset;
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
// outside the two texts. With kCopies it also copies the text to `copy`, each
// byte before any occurrence that covers it reaches the sink, and never again
// after: the sink may write over the occurrence in the copy. Without it,
// `copy` is not used.
//
// kLength, where it is not 0, is `length` known to the compiler, also in the
// length the sink is given: the placeholder's compares and writes are then
// single word moves.
//
// Any `length` from 1 up. A text with fewer than 16 positions at which an
// occurrence can start (size < length + 15) is taken by one window of its
// ends where it has 16 bytes or more, byte by byte where it has fewer; a
// longer one by the steps.
//
// The vectors walk the text by the bytes they load, which are also the bytes
// they copy: the 16 bytes at `at` are the rare bytes of the positions
// `at` - rare to `at` - rare + 15, whose check bytes come from one more load.
// A position is a candidate where both bytes match, and an occurrence where
// the whole text searched for does.
template <bool kCopies, std::size_t kLength = 0, typename Sink>
void forEachOccurrence(const char* const text, const std::size_t size,
                       const char* const searched,
                       const std::size_t givenLength, char* const copy,
                       Sink sink) {
  using namespace search_detail;
  const std::size_t length = kLength != 0 ? kLength : givenLength;
  if (size < length) {
    if (kCopies) std::memcpy(copy, text, size);
    return;
  }
  // The last position at which an occurrence can start.
  const std::size_t last = size - length;
  const auto same = [&](std::size_t position) {
    return std::memcmp(text + position, searched, length) == 0;
  };

  // The byte behind the last occurrence: no occurrence starts before it, and
  // the copy is not written before it again.
  std::size_t next = 0;
  // Bit k of `candidates` stands for position `first` + k.
  const auto confirm = [&](std::size_t first, unsigned candidates) {
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t position = first + lowestBit(candidates);
      if (position >= next && same(position)) {
        sink(position, length);
        next = position + length;
      }
    }
  };

  if (last < kVector - 1) {
    if (kCopies) {
      if (size >= kVector && size <= 2 * kVector) {
        store(copy, load(text));
        store(copy + size - kVector, load(text + size - kVector));
      } else {
        std::memcpy(copy, text, size);
      }
    }
    if (size >= kVector) {
      // One window of the fewer than 16 positions: their first bytes from
      // the text's first 16, their last bytes from its last 16.
      const unsigned firsts =
          bitsOf(_mm_cmpeq_epi8(load(text), _mm_set1_epi8(searched[0])));
      const unsigned lasts =
          bitsOf(_mm_cmpeq_epi8(load(text + size - kVector),
                                _mm_set1_epi8(searched[length - 1]))) >>
          (kVector - 1 - last);
      confirm(0, firsts & lasts);
      return;
    }
    for (std::size_t position = 0; position <= last;) {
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
  // The candidates among the positions whose rare bytes are the 16 `bytes`
  // loaded at `at`.
  const auto candidatesAt = [&](std::size_t at, __m128i bytes) {
    const __m128i checks = load(text + at - pair.rare + pair.check);
    return bitsOf(_mm_and_si128(_mm_cmpeq_epi8(bytes, rare),
                                _mm_cmpeq_epi8(checks, check)));
  };
  // The step: copies the 16 bytes at `at`, confirms the candidates among
  // their positions, and returns where the next step loads.
  const auto step = [&](std::size_t at) {
    const __m128i bytes = load(text + at);
    if (kCopies) store(copy + at, bytes);
    confirm(at - pair.rare, candidatesAt(at, bytes));
    return next > at + kVector ? next : at + kVector;
  };

  // The block: the 64 bytes at `at`, copied, as four steps with one branch
  // for the 64 positions when none is a candidate. Tried single steps after
  // the cutover instead (bench/shapes/single-steps-after-cutover.patch): code
  // at 256 KiB 1.6 to 1.7 times as long natively, code at 4 KiB 1.23 under
  // wine, one placeholder every 16 bytes 2.5 to 2.8 natively.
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
      confirm(first, c0);
      confirm(first + kVector, c1);
      confirm(first + 2 * kVector, c2);
      confirm(first + 3 * kVector, c3);
    }
    return next > at + kBlock ? next : at + kBlock;
  };

  // The rare byte of the last position.
  const std::size_t lastAt = last + pair.rare;
  // The bytes before the first step, and the last 32, which hold those
  // behind the last step for texts searched for of up to 18 bytes, are
  // copied first, by vectors rather than library calls, before anything is
  // written over them. Tried by library calls, with the short texts byte by
  // byte (bench/shapes/ends-by-library-calls.patch): the labels 1.13 times as
  // long under wine, the user-interface mix 1.12 to 1.16, English prose at 4
  // KiB 1.16 to 1.28 natively, though one placeholder every 16 bytes at 4 KiB
  // 0.87 to 0.95 natively.
  if (kCopies) {
    store(copy, load(text));
    if (pair.rare > kVector) {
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
  const std::ptrdiff_t checkFromRare = static_cast<std::ptrdiff_t>(pair.check) -
                                       static_cast<std::ptrdiff_t>(pair.rare);
  for (const bool onRare : {true, false}) {
    std::size_t blocks = 0;
    std::size_t busyBlocks = 0;
    while (at + (kBlock - 1) <= lastAt) {
      const std::size_t lastBlock = lastAt - (kBlock - 1);
      const std::size_t busy =
          onRare ? skipQuietBlocks<kCopies, false>(text, copy, at, lastBlock,
                                                   rare, 0)
                 : skipQuietBlocks<kCopies, true>(text, copy, at, lastBlock,
                                                  check, checkFromRare);
      blocks += (busy - at) / kBlock + 1;
      at = busy;
      if (at > lastBlock) break;
      at = stepsOf(at, loadBlock(at));
      if (++busyBlocks * kBlocksPerBusyBlock > blocks + kCutoverGrace) break;
    }
  }
  while (at + (kBlock - 1) <= lastAt) at = stepsOf(at, loadBlock(at));
  while (at + (kVector - 1) <= lastAt) at = step(at);

  // Fewer than 16 positions are left: the window of 16 that ends at the last
  // one, with the positions before `at` - rare masked off.
  if (kCopies && size - at > 2 * kVector) {
    std::memcpy(copy + at, text + at, size - at);
  }
  if (at > lastAt) return;
  const std::size_t window = lastAt - (kVector - 1);
  const std::size_t taken = at - window;
  confirm(window - pair.rare,
          candidatesAt(window, load(text + window)) >> taken << taken);
}

}  // namespace version::internal

#endif  // __SSE2__

#endif  // NEROVANE_VERSION_SRC_OCCURRENCE_SEARCH_H
