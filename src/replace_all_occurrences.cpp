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
  std::uint64_t word;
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

// One bit per position of the 16 at `bytes`: whether the searched text's first
// byte stands there and its last byte `lastOffset` bytes further.
std::uint64_t candidatesIn(const char* bytes, std::size_t lastOffset,
                           __m128i first, __m128i last) {
  const __m128i pair =
      _mm_and_si128(_mm_cmpeq_epi8(load(bytes), first),
                    _mm_cmpeq_epi8(load(bytes + lastOffset), last));
  return static_cast<unsigned>(_mm_movemask_epi8(pair));
}

// Calls `found` with the position of each occurrence of the `length` bytes at
// `searched` in the `size` bytes at `text`, from left to right, each search
// resuming behind the occurrence before. Reads nothing outside the text.
//
// A step takes 64 positions: when the searched text's first byte stands at
// none of them, the step is done after four comparisons. Otherwise the
// positions where also its last byte stands at its offset are candidates,
// each compared whole, lowest first. The positions that a step's loads
// cannot reach without passing the text's end are taken 16 at a time, then
// by one window of 16 whose last load ends at the text's end, and in texts
// too short for that, one by one.
template <typename Found>
void findEach(const char* const text, const std::size_t size,
              const char* const searched, const std::size_t length,
              Found found) {
  if (size < length) return;
  // The last position at which an occurrence can start.
  const std::size_t lastStart = size - length;
  const std::size_t lastOffset = length - 1;
  const __m128i first = _mm_set1_epi8(searched[0]);
  const __m128i last = _mm_set1_epi8(searched[lastOffset]);
  // No occurrence starts before this: they do not overlap.
  std::size_t resume = 0;
  const auto test = [&](std::size_t start, std::uint64_t candidates) {
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t position =
          start + static_cast<std::size_t>(__builtin_ctzll(candidates));
      if (position >= resume && sameBytes(text + position, searched, length)) {
        found(position);
        resume = position + length;
      }
    }
  };

  std::size_t start = 0;
  while (start <= lastStart && lastStart - start >= kStepSize - 1) {
    const char* const block = text + start;
    const __m128i first0 = _mm_cmpeq_epi8(load(block), first);
    const __m128i first1 = _mm_cmpeq_epi8(load(block + 16), first);
    const __m128i first2 = _mm_cmpeq_epi8(load(block + 32), first);
    const __m128i first3 = _mm_cmpeq_epi8(load(block + 48), first);
    const __m128i any = _mm_or_si128(_mm_or_si128(first0, first1),
                                     _mm_or_si128(first2, first3));
    if (_mm_movemask_epi8(any) != 0) {
      test(start, candidatesIn(block, lastOffset, first, last) |
                      candidatesIn(block + 16, lastOffset, first, last) << 16 |
                      candidatesIn(block + 32, lastOffset, first, last) << 32 |
                      candidatesIn(block + 48, lastOffset, first, last) << 48);
    }
    start = resume > start + kStepSize ? resume : start + kStepSize;
  }
  while (start <= lastStart && lastStart - start >= kVectorSize - 1) {
    test(start, candidatesIn(text + start, lastOffset, first, last));
    start = resume > start + kVectorSize ? resume : start + kVectorSize;
  }
  if (start > lastStart) return;
  if (lastStart >= kVectorSize - 1) {
    // The window's positions end at the last start; those before `start`
    // were taken already.
    const std::size_t window = lastStart - (kVectorSize - 1);
    test(window, candidatesIn(text + window, lastOffset, first, last) >>
                     (start - window) << (start - window));
    return;
  }
  for (std::size_t position = start; position <= lastStart; ++position) {
    if (position >= resume && sameBytes(text + position, searched, length)) {
      found(position);
      resume = position + length;
    }
  }
}

}  // namespace

// The text is copied first, with one call of the C library's copy, and the
// copy patched where the caller's text holds an occurrence. A replacement of
// the searched text's length is written over the occurrence, any other
// through std::string::replace, shifted by the difference of the lengths
// for each occurrence before.
std::string replaceAllOccurrencesBySse2(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  std::string result(text);
  const char* const name = replacement.data();
  const std::size_t nameLength = replacement.size();
  const std::size_t length = searched.size();
  if (nameLength == length) {
    // Taken at the first occurrence: a copy that shares the text's buffer
    // (the old string ABI) gets a buffer of its own only when it changes.
    char* target = nullptr;
    findEach(text.data(), text.size(), searched.data(), length,
             [&](std::size_t position) {
               if (target == nullptr) target = &result[0];
               overwrite(target + position, name, nameLength);
             });
  } else {
    std::size_t replaced = 0;
    findEach(text.data(), text.size(), searched.data(), length,
             [&](std::size_t position) {
               result.replace(
                   position - replaced * length + replaced * nameLength, length,
                   replacement);
               ++replaced;
             });
  }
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
