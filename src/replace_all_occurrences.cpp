#include "replace_all_occurrences.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "occurrence_search.h"

namespace version::internal {

namespace {

// A replacement of another length than the text searched for: the pieces
// between the occurrences that `forEach` reports are appended with the
// replacement to a result reserved once. A shorter replacement never needs
// more than the text's size, reserved at the first occurrence, so one search
// does (bench/shapes/count-first.patch). A longer one is counted first, by a
// search of its own, and the result reserved at its size
// (bench/shapes/longer-in-one-pass.patch).
template <typename ForEach>
std::string appendPieces(const std::string& text, std::size_t length,
                         const std::string& replacement, ForEach forEach) {
  std::size_t size = text.size();
  if (replacement.size() > length) {
    std::size_t count = 0;
    forEach([&count](std::size_t) NEROVANE_VERSION_INLINE { ++count; });
    if (count == 0) return text;
    size += count * (replacement.size() - length);
  }
  std::string result;
  bool replaced = false;
  std::size_t from = 0;
  forEach([&](std::size_t position) NEROVANE_VERSION_INLINE {
    if (!replaced) {
      result.reserve(size);
      replaced = true;
    }
    result.append(text, from, position - from).append(replacement);
    from = position + length;
  });
  // Nothing replaced: a copy, which shares the text's buffer where strings
  // are copied on write.
  if (!replaced) return text;
  result.append(text, from, std::string::npos);
  return result;
}

}  // namespace

std::string replaceAllOccurrencesByFind(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  const std::size_t length = searched.size();
  return appendPieces(text, length, replacement, [&](auto sink) {
    for (std::size_t at = text.find(searched); at != std::string::npos;
         at = text.find(searched, at + length)) {
      sink(at);
    }
  });
}

#ifdef __SSE2__
namespace {

// The placeholder's length, as its text gives it.
constexpr std::size_t kPlaceholderLength = sizeof kPlaceholder - 1;

// forEachOccurrence, where the text searched for is the placeholder with its
// bytes and length as constants, the length in an instantiation of the search
// of its own, whose compares and writes are single word moves
// (bench/shapes/no-constant-length.patch).
template <bool kOnePass, typename Sink>
NEROVANE_VERSION_INLINE inline void forEachOccurrenceOf(
    const std::string& text, const std::string& searched, char* result,
    Sink sink) {
  if (searched.size() == kPlaceholderLength &&
      std::memcmp(searched.data(), kPlaceholder, kPlaceholderLength) == 0) {
    forEachOccurrence<kOnePass, kPlaceholderLength>(
        text.data(), text.size(), kPlaceholder, kPlaceholderLength, result,
        sink);
  } else {
    forEachOccurrence<kOnePass>(text.data(), text.size(), searched.data(),
                                searched.size(), result, sink);
  }
}

std::string replaceWithOtherLength(const std::string& text,
                                   const std::string& searched,
                                   const std::string& replacement) {
  return appendPieces(text, searched.size(), replacement, [&](auto sink) {
    forEachOccurrenceOf<false>(
        text, searched, nullptr,
        [&sink](std::size_t position, std::size_t /*length*/)
            NEROVANE_VERSION_INLINE { sink(position); });
  });
}

// A replacement as long as the text searched for is written over each
// occurrence that `search(onePass, result, sink)` finds, the search called
// with std::true_type where it copies the text into `result` as it goes.
// Where the string offers resize_and_overwrite, the result is allocated
// without being filled and built in one pass: the search copies each block
// while it is at hand, and the replacement is written over each occurrence
// in the result. Elsewhere the text is copied first and the copy patched.
template <typename Search>
NEROVANE_VERSION_INLINE inline std::string writeOverOccurrences(
    const std::string& text, const char* const replacementBytes,
    Search search) {
#ifdef __cpp_lib_string_resize_and_overwrite
  std::string result;
  // The standard gives the operation the size asked for, libstdc++ 12 the
  // capacity, which may be more: the size it returns is the text's.
  result.resize_and_overwrite(text.size(), [&](char* bytes, std::size_t) {
    search(
        std::true_type{}, bytes,
        [bytes, replacementBytes](std::size_t position, std::size_t sameLength)
            NEROVANE_VERSION_INLINE {
              std::memcpy(bytes + position, replacementBytes, sameLength);
            });
    return text.size();
  });
  return result;
#else
  std::string result(text);
  // Taken at the first occurrence: a copy that shares the text's buffer
  // (the old string ABI) gets a buffer of its own only when it changes.
  char* bytes = nullptr;
  search(std::false_type{}, nullptr,
         [&](std::size_t position, std::size_t sameLength)
             NEROVANE_VERSION_INLINE {
               if (bytes == nullptr) bytes = &result[0];
               std::memcpy(bytes + position, replacementBytes, sameLength);
             });
  return result;
#endif
}

}  // namespace

std::string replaceAllOccurrencesBySse2(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement) {
  if (replacement.size() != searched.size()) {
    return replaceWithOtherLength(text, searched, replacement);
  }
  return writeOverOccurrences(
      text, replacement.data(),
      [&](auto onePass, char* result, auto sink) NEROVANE_VERSION_INLINE {
        forEachOccurrenceOf<decltype(onePass)::value>(text, searched, result,
                                                      sink);
      });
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
