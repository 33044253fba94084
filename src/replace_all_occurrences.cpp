#include "replace_all_occurrences.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace version::internal {

namespace {

// The result of replacing each occurrence that `forEachOccurrence` reports to
// the function it is given, from left to right, for a replacement of any
// length: one pass counts the occurrences, a second appends the pieces to a
// result reserved once at its size, so the work stays linear.
template <typename ForEachOccurrence>
std::string appendPieces(const std::string& text, std::size_t length,
                         const std::string& replacement,
                         ForEachOccurrence forEachOccurrence) {
  std::size_t count = 0;
  forEachOccurrence([&count](std::size_t) { ++count; });
  // Nothing to replace: a copy, which shares the text's buffer where strings
  // are copied on write.
  if (count == 0) return text;
  std::string result;
  result.reserve(text.size() - count * length + count * replacement.size());
  std::size_t from = 0;
  forEachOccurrence([&](std::size_t position) {
    result.append(text, from, position - from).append(replacement);
    from = position + length;
  });
  result.append(text, from, std::string::npos);
  return result;
}

}  // namespace

std::string replaceAllOccurrencesByFind(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  const std::size_t length = searched.size();
  return appendPieces(text, length, replacement, [&](auto found) {
    for (std::size_t at = text.find(searched); at != std::string::npos;
         at = text.find(searched, at + length)) {
      found(at);
    }
  });
}

#ifdef __SSE2__
namespace {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);
constexpr std::size_t kVectorSize = sizeof(__m128i);
constexpr std::size_t kStepSize = 4 * kVectorSize;

std::uint64_t loadWord(const char* source) {
  std::uint64_t word = 0;
  std::memcpy(&word, source, sizeof word);
  return word;
}

// Whether the `length` bytes at `a` and at `b` are equal, compared a word at
// a time: one comparison for a placeholder-sized text.
bool sameBytes(const char* a, const char* b, std::size_t length) {
  for (; length >= kWordSize; length -= kWordSize) {
    if (loadWord(a) != loadWord(b)) return false;
    a += kWordSize;
    b += kWordSize;
  }
  for (; length > 0; --length) {
    if (*a++ != *b++) return false;
  }
  return true;
}

// Copies `length` bytes a word at a time: for a placeholder-sized text one
// load and one store instead of a library call.
void overwrite(char* target, const char* source, std::size_t length) {
  for (; length >= kWordSize; length -= kWordSize) {
    const std::uint64_t word = loadWord(source);
    std::memcpy(target, &word, sizeof word);
    source += kWordSize;
    target += kWordSize;
  }
  for (; length > 0; --length) *target++ = *source++;
}

__m128i load(const char* source) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
}

void store(char* target, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(target), bytes);
}

unsigned bitsOf(__m128i matches) {
  return static_cast<unsigned>(_mm_movemask_epi8(matches));
}

// Candidate masks are as wide as a register: one per 64 positions on 64-bit
// targets, one per 32 on 32-bit ones, which have no 64-bit shifts or bit
// scans.
using Mask = std::uintptr_t;
constexpr std::size_t kVectorsPerMask = sizeof(Mask) * 8 / kVectorSize;

std::size_t lowestBit(Mask mask) {
  if constexpr (sizeof(Mask) == sizeof(unsigned)) {
    return static_cast<std::size_t>(__builtin_ctz(mask));
  } else {
    return static_cast<std::size_t>(__builtin_ctzll(mask));
  }
}

// Printable bytes from the commonest in English text, user-interface texts
// and help to the rarest; the bytes left out are rarer still.
constexpr char kCommonestFirst[] =
    " etaoinsrhldcumfpgwybvk.,\nTAS'OIWCBPHFM-EDRLNGUxjqz0123456789\"()"
    ":;/?!VYKJQXZ*&%+=<>[]#@$|{}~^\t\r_`\\";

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

// Offsets in the text searched for: the anchor, which the steps look for, and
// the partner, which the candidates must hold too.
struct Pair {
  std::size_t anchor;
  std::size_t partner;
};

// The offset of the byte that typical text holds least, from `offset` on.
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

// The rarest byte as the anchor, and the first byte as its partner: every
// candidate then stands where the plain find loop stops too, so that no text
// makes the candidates fail more often than that loop stops (bench/README.md,
// "Shapes"). Where the first byte is the rarest, the partner is the rarest of
// the others (the first itself for a single byte).
Pair rankedPair(const char* searched, std::size_t length) {
  const std::size_t anchor = rarestFrom(searched, length, 0);
  if (anchor != 0 || length == 1) return {anchor, 0};
  return {0, rarestFrom(searched, length, 1)};
}

// What a search looks for at each anchor: the anchor byte, and the partner
// byte at its offset from the anchor.
struct Gate {
  Gate(const char* searched, std::size_t size, std::size_t length, Pair pair)
      : anchorOffset(pair.anchor),
        lastAnchor(size - length + pair.anchor),
        partnerOffset(static_cast<std::ptrdiff_t>(pair.partner) -
                      static_cast<std::ptrdiff_t>(pair.anchor)),
        anchor(_mm_set1_epi8(searched[pair.anchor])),
        partner(_mm_set1_epi8(searched[pair.partner])) {}

  std::size_t anchorOffset;
  // The anchor of the last position at which an occurrence can start.
  std::size_t lastAnchor;
  std::ptrdiff_t partnerOffset;
  __m128i anchor;
  __m128i partner;
};

// Copies the steps of 64 bytes from `start` on, up to the one that starts at
// `lastStep`, until one holds the byte of `anchor`; returns that one's start
// (it is copied too), or the start behind the last step. A loop of its own, so
// that its few values stay in registers on 32-bit targets too.
template <bool kCopies>
std::size_t quietSteps(const char* const text, char* const copy,
                       std::size_t start, const std::size_t lastStep,
                       const __m128i anchor) {
  for (; start <= lastStep; start += kStepSize) {
    __m128i any = _mm_setzero_si128();
    for (std::size_t k = 0; k < kStepSize; k += kVectorSize) {
      const __m128i bytes = load(text + start + k);
      if (kCopies) store(copy + start + k, bytes);
      any = _mm_or_si128(any, _mm_cmpeq_epi8(bytes, anchor));
    }
    if (bitsOf(any) != 0) break;
  }
  return start;
}

// Calls `found` with the position of each occurrence of the `length` bytes at
// `searched` in the `size` bytes at `text`, from left to right, each search
// resuming behind the occurrence before. Reads nothing outside the text. With
// kCopies, also copies the text to `copy` as it goes, each block before
// `found` is called for an occurrence in it, so that `found` can patch the
// copy.
//
// The search looks at the text's bytes as anchors: where the anchor byte of
// the text searched for (its rarest, rankedPair) stands, an occurrence may
// start the anchor's offset before. A step takes 64 anchors: when the anchor
// byte stands at none of them, the step is done after four comparisons, on
// the loads that copy it. Otherwise the anchors where also the partner byte
// stands at its offset from the anchor are the candidates, each confirmed by
// a compare of the whole text searched for, lowest first. The anchors that a
// step's loads cannot reach without passing the text's end are taken 16 at a
// time, then by one window of 16 that ends at the last anchor. A text too
// short for that window but of 16 bytes or more is taken by one load at each
// end; shorter ones byte by byte.
//
// With kRanks the gate is the ranked pair, without it the ends throughout.
// Inlined into findEach, once with the length of the placeholder, so that
// its compares and patches are single word moves there.
template <bool kRanks, bool kCopies, typename Found>
[[gnu::always_inline]] inline void findEachOfLength(
    const char* const text, const std::size_t size, const char* const searched,
    const std::size_t length, char* const copy, Found found) {
  // Shorter than a vector: no load would stay inside the text.
  if (size < length || size < kVectorSize) {
    if (kCopies) std::memcpy(copy, text, size);
    for (std::size_t position = 0; position + length <= size;) {
      if (sameBytes(text + position, searched, length)) {
        found(position, length);
        position += length;
      } else {
        ++position;
      }
    }
    return;
  }
  // The first and the last byte: the gate without kRanks, and of texts that
  // hold the rarest bytes so often that they fired in vain (bench/README.md,
  // "Shapes").
  const Pair ends{0, length - 1};
  Pair pair = kRanks ? rankedPair(searched, length) : ends;
  // Everything before `start` is copied (or patched) already. Anchors that
  // are not the positions themselves begin the steps at the text's first
  // vector boundary behind the first anchor, where their loads cross no more
  // cache lines than the copy's own (bench/README.md, "Shapes").
  std::size_t start =
      pair.anchor == 0 ? 0 : (pair.anchor + kVectorSize) & ~(kVectorSize - 1);
  // The text up to `start` (its first 16 bytes at least) and its last 32 are
  // copied first: the loops below copy everything from `start` on, and write
  // over the last bytes before they patch them, so neither end needs a copy
  // of its own.
  if (kCopies) {
    store(copy, load(text));
    if (start > kVectorSize) std::memcpy(copy, text, start);
    const std::size_t lastPair =
        size >= 2 * kVectorSize ? size - 2 * kVectorSize : 0;
    store(copy + size - kVectorSize, load(text + size - kVectorSize));
    store(copy + lastPair, load(text + lastPair));
  }
  // No occurrence starts before this: they do not overlap.
  std::size_t resume = 0;
  // Steps whose anchor bytes made no occurrence.
  std::size_t vainSteps = 0;
  // Once with the ranked pair, and again with the ends if it fires in vain.
  for (;;) {
    const Gate gate(searched, size, length, pair);
    // Confirms the candidates among the anchors from `from` on, lowest
    // first.
    const auto confirm = [&](std::size_t from, Mask candidates) {
      for (; candidates != 0; candidates &= candidates - 1) {
        const std::size_t position =
            from + lowestBit(candidates) - gate.anchorOffset;
        if (position >= resume &&
            sameBytes(text + position, searched, length)) {
          found(position, length);
          resume = position + length;
        }
      }
    };
    // The candidates among the 16 anchors at `from` whose anchor bytes are
    // compared in `anchors` already.
    const auto candidatesAt = [&](std::size_t from, __m128i anchors) {
      return bitsOf(_mm_and_si128(
          anchors, _mm_cmpeq_epi8(load(text + from + gate.partnerOffset),
                                  gate.partner)));
    };
    if (size < length + (kVectorSize - 1)) {
      // Positions 0 to the last start, fewer than 16, with the ends as the
      // gate: first bytes from the text's first 16, last bytes from its last
      // 16. Byte by byte instead, 16-byte texts take a fifth longer on the
      // build machine (bench/README.md, "Shapes").
      const std::size_t lastStart = size - length;
      const unsigned firsts = bitsOf(_mm_cmpeq_epi8(load(text), gate.anchor));
      const unsigned lasts =
          bitsOf(
              _mm_cmpeq_epi8(load(text + size - kVectorSize), gate.partner)) >>
          (kVectorSize - 1 - lastStart);
      confirm(0, firsts & lasts);
      return;
    }
    // The first 16 anchors, before the steps that begin at `start`: those
    // behind it are taken again there, and come to the same.
    if (kRanks && gate.anchorOffset != 0) {
      confirm(gate.anchorOffset,
              candidatesAt(
                  gate.anchorOffset,
                  _mm_cmpeq_epi8(load(text + gate.anchorOffset), gate.anchor)));
      if (resume > start) start = resume;
    }
    bool inVain = false;
    while (start + (kStepSize - 1) <= gate.lastAnchor) {
      start = quietSteps<kCopies>(
          text, copy, start, gate.lastAnchor - (kStepSize - 1), gate.anchor);
      if (start + (kStepSize - 1) > gate.lastAnchor) break;
      const std::size_t resumeBefore = resume;
      // The anchor bytes are compared again rather than kept: 32-bit targets
      // have too few vector registers to hold them through the step.
      for (std::size_t k = 0; k < kStepSize;
           k += kVectorsPerMask * kVectorSize) {
        Mask candidates = 0;
        for (std::size_t j = 0; j < kVectorsPerMask; ++j) {
          const std::size_t from = start + k + j * kVectorSize;
          candidates |=
              Mask{candidatesAt(from,
                                _mm_cmpeq_epi8(load(text + from), gate.anchor))}
              << (j * kVectorSize);
        }
        confirm(start + k, candidates);
      }
      start = resume > start + kStepSize ? resume : start + kStepSize;
      // Rarest bytes that stand in vain in more than one step in eight, and
      // in more than one step: from here on the gate is the ends, whose
      // first byte fires no more often than the plain find loop stops
      // (bench/README.md, "Shapes").
      if (kRanks && resume == resumeBefore && gate.anchorOffset != 0 &&
          ++vainSteps * 8 > start / kStepSize + 8) {
        inVain = true;
        break;
      }
    }
    if (kRanks && inVain) {
      // The ends' anchors are the positions themselves: the positions behind
      // the last anchors are taken again, copied anew but for what is
      // patched.
      start = ((start - pair.anchor) & ~(kVectorSize - 1)) > resume
                  ? (start - pair.anchor) & ~(kVectorSize - 1)
                  : resume;
      pair = ends;
      continue;
    }
    while (start + (kVectorSize - 1) <= gate.lastAnchor) {
      const __m128i bytes = load(text + start);
      if (kCopies) store(copy + start, bytes);
      confirm(start, candidatesAt(start, _mm_cmpeq_epi8(bytes, gate.anchor)));
      start = resume > start + kVectorSize ? resume : start + kVectorSize;
    }
    if (kCopies && size - start > 2 * kVectorSize) {
      std::memcpy(copy + start, text + start, size - start);
    }
    if (start > gate.lastAnchor) return;
    // The window's anchors end at the last anchor; those before `start`
    // were taken already. Left in, they come to the same, but some rows lost
    // more than 3% (bench/README.md, "Shapes").
    const std::size_t window = gate.lastAnchor - (kVectorSize - 1);
    confirm(window, candidatesAt(window, _mm_cmpeq_epi8(load(text + window),
                                                        gate.anchor)) >>
                        (start - window) << (start - window));
    return;
  }
}

// findEachOfLength, with the placeholder's length known at compile time, and
// with the ends as the gate of texts shorter than two steps: ranking the bytes
// there costs more than it saves, and an instance of its own keeps the ranked
// search's steps out of their way. Inlined into its callers too: a call of
// its own costs short texts more than their search (bench/README.md,
// "Shapes").
template <bool kCopies, typename Found>
[[gnu::always_inline]] inline void findEach(const char* const text,
                                            const std::size_t size,
                                            const char* const searched,
                                            const std::size_t length,
                                            char* const copy, Found found) {
  if (size < 2 * kStepSize) {
    if (length == kWordSize) {
      findEachOfLength<false, kCopies>(text, size, searched, kWordSize, copy,
                                       found);
    } else {
      findEachOfLength<false, kCopies>(text, size, searched, length, copy,
                                       found);
    }
  } else if (length == kWordSize) {
    findEachOfLength<true, kCopies>(text, size, searched, kWordSize, copy,
                                    found);
  } else {
    findEachOfLength<true, kCopies>(text, size, searched, length, copy, found);
  }
}

// A replacement of another length, its pieces appended (appendPieces). Out of
// line, so that its frame is not set up for the calls that replace in place.
[[gnu::noinline]] std::string replaceWithOtherLength(
    const std::string& text, const std::string& searched,
    const std::string& replacement) {
  const std::size_t length = searched.size();
  return appendPieces(text, length, replacement, [&](auto found) {
    findEach<false>(
        text.data(), text.size(), searched.data(), length, nullptr,
        [&found](std::size_t position, std::size_t) { found(position); });
  });
}

}  // namespace

// A replacement as long as the text searched for is written over each
// occurrence, with the length findEach passes, known to the compiler for a
// placeholder-sized text. Where the string offers resize_and_overwrite, the
// result is allocated without being filled and built in one pass: each block is
// copied and searched together, while it is at hand. Elsewhere the text is
// copied first and the copy patched.
std::string replaceAllOccurrencesBySse2(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  const char* const source = text.data();
  const std::size_t size = text.size();
  const std::size_t length = searched.size();
  if (replacement.size() != length) {
    return replaceWithOtherLength(text, searched, replacement);
  }
  const char* const replacementBytes = replacement.data();
#ifdef __cpp_lib_string_resize_and_overwrite
  std::string result;
  // The operation is given the capacity, which may be more than the size
  // asked for: only `size` counts.
  result.resize_and_overwrite(size, [&](char* target, std::size_t) {
    findEach<true>(source, size, searched.data(), length, target,
                   [target, replacementBytes](std::size_t position,
                                              std::size_t sameLength) {
                     overwrite(target + position, replacementBytes, sameLength);
                   });
    return size;
  });
  return result;
#else
  std::string result(text);
  // Taken at the first occurrence: a copy that shares the text's buffer
  // (the old string ABI) gets a buffer of its own only when it changes.
  char* target = nullptr;
  findEach<false>(source, size, searched.data(), length, nullptr,
                  [&](std::size_t position, std::size_t sameLength) {
                    if (target == nullptr) target = &result[0];
                    overwrite(target + position, replacementBytes, sameLength);
                  });
  return result;
#endif
}
#endif

std::string replaceAllOccurrences(const std::string& text,
                                  const std::string& searched,
                                  const std::string& replacement) {
#ifdef __SSE2__
  return replaceAllOccurrencesBySse2(text, searched, replacement);
#else
  return replaceAllOccurrencesByFind(text, searched, replacement);
#endif
}

}  // namespace version::internal
