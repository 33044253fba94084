#include "replace_all_occurrences.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace version::internal {

std::string replaceAllOccurrencesByFind(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  std::string result(text);
  for (std::size_t found = result.find(searched); found != std::string::npos;
       found = result.find(searched, found + replacement.size())) {
    result.replace(found, searched.size(), replacement);
  }
  return result;
}

#ifdef __SSE2__
namespace {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);
constexpr std::size_t kVectorSize = sizeof(__m128i);
constexpr std::size_t kStepSize = 4 * kVectorSize;

std::uint64_t loadWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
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

__m128i load(const char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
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

// Copies the steps of 64 bytes from `start` on, up to the one that starts at
// `lastStep`, until one holds the byte of `first`; returns that one's start
// (it is copied too), or the start behind the last step. A loop of its own, so
// that its few values stay in registers on 32-bit targets too.
template <bool kCopies>
std::size_t quietSteps(const char* const text, char* const copy,
                       std::size_t start, const std::size_t lastStep,
                       const __m128i first) {
  for (; start <= lastStep; start += kStepSize) {
    __m128i any = _mm_setzero_si128();
    for (std::size_t k = 0; k < kStepSize; k += kVectorSize) {
      const __m128i bytes = load(text + start + k);
      if (kCopies) store(copy + start + k, bytes);
      any = _mm_or_si128(any, _mm_cmpeq_epi8(bytes, first));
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
// A step takes 64 positions: when the first byte of the text searched for
// stands at none of them, the step is done after four comparisons. Otherwise
// the positions where also its last byte stands at its offset are candidates,
// each compared whole, lowest first. The positions that a step's loads cannot
// reach without passing the text's end are taken 16 at a time, then by one
// window of 16 whose last load ends at the text's end. A text too
// short for that window but of 16 bytes or more is taken by one load at
// each end; shorter ones byte by byte.
//
// With kLength other than 0, the length of the text searched for is known to
// be kLength, so that its comparisons and the patches are single word moves.
template <std::size_t kLength, bool kCopies, typename Found>
void findEachOfLength(const char* const text, const std::size_t size,
                      const char* const searched, const std::size_t givenLength,
                      char* const copy, Found found) {
  const std::size_t length = kLength != 0 ? kLength : givenLength;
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
  // The text's last 32 bytes (or all of a shorter one) are copied first:
  // the loops below copy everything before `start`, and write over these
  // before they patch them, so the tail needs no copy of its own.
  if (kCopies) {
    const std::size_t lastPair =
        size >= 2 * kVectorSize ? size - 2 * kVectorSize : 0;
    store(copy + size - kVectorSize, load(text + size - kVectorSize));
    store(copy + lastPair, load(text + lastPair));
  }
  // The last position at which an occurrence can start.
  const std::size_t lastStart = size - length;
  const std::size_t lastOffset = length - 1;
  const __m128i first = _mm_set1_epi8(searched[0]);
  const __m128i last = _mm_set1_epi8(searched[lastOffset]);
  // No occurrence starts before this: they do not overlap.
  std::size_t resume = 0;
  const auto test = [&](std::size_t from, Mask candidates) {
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t position = from + lowestBit(candidates);
      if (position >= resume && sameBytes(text + position, searched, length)) {
        found(position, length);
        resume = position + length;
      }
    }
  };
  // The candidates among the 16 positions at `from` whose first bytes are
  // compared in `firsts` already.
  const auto pairs = [&](std::size_t from, __m128i firsts) {
    return bitsOf(_mm_and_si128(
        firsts, _mm_cmpeq_epi8(load(text + from + lastOffset), last)));
  };

  // Everything before `start` is copied (or patched) already.
  std::size_t start = 0;
  while (start + (kStepSize - 1) <= lastStart) {
    start = quietSteps<kCopies>(text, copy, start, lastStart - (kStepSize - 1),
                                first);
    if (start + (kStepSize - 1) > lastStart) break;
    // The first bytes are compared again rather than kept: 32-bit targets
    // have too few vector registers to hold them through the step.
    for (std::size_t k = 0; k < kStepSize; k += kVectorsPerMask * kVectorSize) {
      Mask candidates = 0;
      for (std::size_t j = 0; j < kVectorsPerMask; ++j) {
        const std::size_t from = start + k + j * kVectorSize;
        candidates |=
            Mask{pairs(from, _mm_cmpeq_epi8(load(text + from), first))}
            << (j * kVectorSize);
      }
      test(start + k, candidates);
    }
    start = resume > start + kStepSize ? resume : start + kStepSize;
  }
  while (start + (kVectorSize - 1) <= lastStart) {
    const __m128i bytes = load(text + start);
    if (kCopies) store(copy + start, bytes);
    test(start, pairs(start, _mm_cmpeq_epi8(bytes, first)));
    start = resume > start + kVectorSize ? resume : start + kVectorSize;
  }
  if (kCopies && size - start > 2 * kVectorSize) {
    std::memcpy(copy + start, text + start, size - start);
  }
  if (start > lastStart) return;
  if (lastStart >= kVectorSize - 1) {
    // The window's positions end at the last start; those before `start`
    // were taken already.
    const std::size_t window = lastStart - (kVectorSize - 1);
    test(window, pairs(window, _mm_cmpeq_epi8(load(text + window), first)) >>
                     (start - window) << (start - window));
    return;
  }
  // Positions 0 to lastStart, fewer than 16: their first bytes from the
  // text's first 16, their last bytes from its last 16.
  const unsigned firsts = bitsOf(_mm_cmpeq_epi8(load(text), first));
  const unsigned lasts =
      bitsOf(_mm_cmpeq_epi8(load(text + size - kVectorSize), last)) >>
      (kVectorSize - 1 - lastStart);
  test(0, firsts & lasts);
}

// findEachOfLength, with the placeholder's length known at compile time.
template <bool kCopies, typename Found>
void findEach(const char* const text, const std::size_t size,
              const char* const searched, const std::size_t length,
              char* const copy, Found found) {
  if (length == kWordSize) {
    findEachOfLength<kWordSize, kCopies>(text, size, searched, length, copy,
                                         found);
  } else {
    findEachOfLength<0, kCopies>(text, size, searched, length, copy, found);
  }
}

}  // namespace

// A replacement as long as the text searched for is written over each
// occurrence, with the length findEach passes, known to the compiler for a
// placeholder-sized text. Where the string offers resize_and_overwrite, the
// result is allocated without being filled and built in one pass: each block is
// copied and searched together, while it is at hand. Elsewhere the text is
// copied first and the copy patched. A replacement of another length goes
// through std::string::replace on the copy, shifted by the difference of the
// lengths for each occurrence before.
std::string replaceAllOccurrencesBySse2(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  const char* const name = replacement.data();
  const std::size_t nameLength = replacement.size();
  const std::size_t length = searched.size();
  if (nameLength == length) {
#ifdef __cpp_lib_string_resize_and_overwrite
    std::string result;
    // The operation is given the capacity, which may be more than the size
    // asked for: only `size` counts.
    result.resize_and_overwrite(size, [&](char* target, std::size_t) {
      findEach<true>(
          bytes, size, searched.data(), length, target,
          [target, name](std::size_t position, std::size_t sameLength) {
            overwrite(target + position, name, sameLength);
          });
      return size;
    });
    return result;
#else
    std::string result(text);
    // Taken at the first occurrence: a copy that shares the text's buffer
    // (the old string ABI) gets a buffer of its own only when it changes.
    char* target = nullptr;
    findEach<false>(bytes, size, searched.data(), length, nullptr,
                    [&](std::size_t position, std::size_t sameLength) {
                      if (target == nullptr) target = &result[0];
                      overwrite(target + position, name, sameLength);
                    });
    return result;
#endif
  }
  std::string result(text);
  std::size_t replaced = 0;
  findEach<false>(bytes, size, searched.data(), length, nullptr,
                  [&](std::size_t position, std::size_t) {
                    result.replace(
                        position - replaced * length + replaced * nameLength,
                        length, replacement);
                    ++replaced;
                  });
  return result;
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
