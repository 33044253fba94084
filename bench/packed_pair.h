// The plainest one-pass vector loop that a caller might write instead of the
// library, with SSE2, the target's vectors: 16 positions a step, each tested
// on the placeholder's first and last bytes, the step's 16 bytes copied into
// the result as they are loaded, each candidate confirmed whole and the name
// written over it. The contestant "packed pair" beside the library, and on
// texts without the placeholder the floor of any SSE2 search that copies as
// it goes.
#ifndef NEROVANE_VERSION_BENCH_PACKED_PAIR_H
#define NEROVANE_VERSION_BENCH_PACKED_PAIR_H

#ifdef __SSE2__

#include <emmintrin.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace bench {

// Writes `text` into the `size` bytes at `result` with each placeholder
// replaced by the 8 bytes at `name`, as many as the placeholder's.
inline void writeByPackedPair(const char* text, std::size_t size, char* result,
                              const char* name) {
  constexpr char kSearched[] = "APP_NAME";
  constexpr std::size_t kLength = sizeof kSearched - 1;
  constexpr std::size_t kStep = 16;
  const __m128i first = _mm_set1_epi8(kSearched[0]);
  const __m128i last = _mm_set1_epi8(kSearched[kLength - 1]);
  // The byte behind the last occurrence: no occurrence starts before it.
  std::size_t next = 0;
  std::size_t at = 0;
  // A step tests the positions `at` to `at` + 15, whose last bytes reach
  // `at` + kLength + 14.
  while (at + kLength + kStep - 1 <= size) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i ends = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(text + at + kLength - 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(result + at), bytes);
    for (auto candidates =
             static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
                 _mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(ends, last))));
         candidates != 0; candidates &= candidates - 1) {
      const std::size_t position =
          at + static_cast<std::size_t>(__builtin_ctz(candidates));
      if (position >= next &&
          std::memcmp(text + position, kSearched, kLength) == 0) {
        std::memcpy(result + position, name, kLength);
        next = position + kLength;
      }
    }
    at = next > at + kStep ? next : at + kStep;
  }
  // Fewer than 16 positions are left: copied, then tested one by one.
  std::memcpy(result + at, text + at, size - at);
  for (std::size_t position = at > next ? at : next;
       position + kLength <= size;) {
    if (std::memcmp(text + position, kSearched, kLength) == 0) {
      std::memcpy(result + position, name, kLength);
      position += kLength;
    } else {
      ++position;
    }
  }
}

// The text with each placeholder replaced by `name`, which must be as long,
// written in one pass where the string can be allocated unfilled, as the
// library's is.
inline std::string replaceByPackedPair(const std::string& text,
                                       const std::string& name) {
  std::string result;
#ifdef __cpp_lib_string_resize_and_overwrite
  result.resize_and_overwrite(text.size(), [&](char* target, std::size_t) {
    writeByPackedPair(text.data(), text.size(), target, name.data());
    return text.size();
  });
#else
  result.resize(text.size());
  writeByPackedPair(text.data(), text.size(), &result[0], name.data());
#endif
  return result;
}

}  // namespace bench

#endif  // __SSE2__

#endif  // NEROVANE_VERSION_BENCH_PACKED_PAIR_H
