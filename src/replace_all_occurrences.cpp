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
// resuming behind the occurrence before. Reads nothing outside the text. With
// kCopies, also copies the text to `copy` as it goes, each block before
// `found` is called for an occurrence in it, so that `found` can patch the
// copy.
//
// A step takes 64 positions: when the searched text's first byte stands at
// none of them, the step is done after four comparisons. Otherwise the
// positions where also its last byte stands at its offset are candidates,
// each compared whole, lowest first. The positions that a step's loads
// cannot reach without passing the text's end are taken 16 at a time, then
// by one window of 16 whose last load ends at the text's end, and in texts
// too short for that, one by one.
template <bool kCopies, typename Found>
void findEach(const char* const text, const std::size_t size,
              const char* const searched, const std::size_t length,
              char* const copy, Found found) {
  if (size < length) {
    if (kCopies) std::memcpy(copy, text, size);
    return;
  }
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
  const auto store = [&](std::size_t start, __m128i bytes) {
    if (kCopies) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + start), bytes);
    }
  };

  // Everything before `start` is copied (or patched) already.
  std::size_t start = 0;
  while (start <= lastStart && lastStart - start >= kStepSize - 1) {
    const char* const block = text + start;
    const __m128i bytes0 = load(block);
    const __m128i bytes1 = load(block + 16);
    const __m128i bytes2 = load(block + 32);
    const __m128i bytes3 = load(block + 48);
    store(start, bytes0);
    store(start + 16, bytes1);
    store(start + 32, bytes2);
    store(start + 48, bytes3);
    const __m128i first0 = _mm_cmpeq_epi8(bytes0, first);
    const __m128i first1 = _mm_cmpeq_epi8(bytes1, first);
    const __m128i first2 = _mm_cmpeq_epi8(bytes2, first);
    const __m128i first3 = _mm_cmpeq_epi8(bytes3, first);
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
    store(start, load(text + start));
    test(start, candidatesIn(text + start, lastOffset, first, last));
    start = resume > start + kVectorSize ? resume : start + kVectorSize;
  }
  if (kCopies) std::memcpy(copy + start, text + start, size - start);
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

// A replacement of the searched text's length is written over each
// occurrence. Where the string offers resize_and_overwrite, the result is
// allocated without being filled and built in one pass: each block is copied
// and searched together, while it is at hand. Elsewhere the text is copied
// first and the copy patched. A replacement of another length goes through
// std::string::replace on the copy, shifted by the difference of the lengths
// for each occurrence before.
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
      findEach<true>(bytes, size, searched.data(), length, target,
                     [target, name, nameLength](std::size_t position) {
                       overwrite(target + position, name, nameLength);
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
                    [&](std::size_t position) {
                      if (target == nullptr) target = &result[0];
                      overwrite(target + position, name, nameLength);
                    });
    return result;
#endif
  }
  std::string result(text);
  std::size_t replaced = 0;
  findEach<false>(
      bytes, size, searched.data(), length, nullptr, [&](std::size_t position) {
        result.replace(position - replaced * length + replaced * nameLength,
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
