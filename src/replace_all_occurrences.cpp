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
// replacement to a result reserved once, so the work stays linear. A shorter
// replacement never needs more than the text's size, reserved at the first
// occurrence, so one search does; tried counting first for it too
// (bench/shapes/count-first.patch): English help text at 4 KiB 1.50 times as
// long natively and 1.38 under wine. A longer one is counted first and the
// result reserved at its size; tried growing it instead
// (bench/shapes/longer-in-one-pass.patch): one placeholder a KiB at 1 MiB
// 1.81 times as long under wine, though natively 1.10 at most, and one
// placeholder every 16 bytes at 4 KiB 0.87. Figures: medians of five paired
// runs of bench/compare_shape.sh, the variant's time to the committed
// routine's.
template <typename ForEach>
std::string appendPieces(const std::string& text, std::size_t length,
                         const std::string& replacement, ForEach forEach) {
  std::size_t size = text.size();
  if (replacement.size() > length) {
    std::size_t count = 0;
    forEach([&count](std::size_t) { ++count; });
    if (count == 0) return text;
    size += count * (replacement.size() - length);
  }
  std::string result;
  bool replaced = false;
  std::size_t from = 0;
  forEach([&](std::size_t position) {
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

// forEachOccurrence of the placeholder, with its bytes and length as
// constants, the length in the search's own instantiation: the search passes
// it to its sink, and its compares and writes are single word moves. Tried
// with the length given at run time (bench/shapes/no-constant-length.patch):
// one placeholder every 16 bytes replaced by a longer name 1.36 times as long
// at 4 KiB natively and 1.31 under wine, by a shorter one 1.23 and 1.30.
template <bool kCopies, typename Sink>
void forEachPlaceholder(const std::string& text, char* copy, Sink sink) {
  forEachOccurrence<kCopies, kPlaceholderLength>(
      text.data(), text.size(), kPlaceholder, kPlaceholderLength, copy, sink);
}

// forEachOccurrence, by forEachPlaceholder where the text searched for is
// the placeholder.
template <bool kCopies, typename Sink>
void forEachOccurrenceOf(const std::string& text, const std::string& searched,
                         char* copy, Sink sink) {
  if (searched.size() == kPlaceholderLength &&
      std::memcmp(searched.data(), kPlaceholder, kPlaceholderLength) == 0) {
    forEachPlaceholder<kCopies>(text, copy, sink);
  } else {
    forEachOccurrence<kCopies>(text.data(), text.size(), searched.data(),
                               searched.size(), copy, sink);
  }
}

// Out of line, so that its frame is not set up for the calls that replace in
// place.
[[gnu::noinline]] std::string replaceWithOtherLength(
    const std::string& text, const std::string& searched,
    const std::string& replacement) {
  return appendPieces(text, searched.size(), replacement, [&](auto sink) {
    forEachOccurrenceOf<false>(
        text, searched, nullptr,
        [&sink](std::size_t at, std::size_t /*length*/) { sink(at); });
  });
}

// A replacement as long as the text searched for is written over each
// occurrence that `search(copies, copy, sink)` finds, the search called with
// std::true_type where it copies the text into `copy` as it goes. Where the
// string offers resize_and_overwrite, the result is allocated without being
// filled and built in one pass: the search copies each block while it is at
// hand, and the replacement is written over each occurrence in the copy.
// Elsewhere the text is copied first and the copy patched.
template <typename Search>
std::string writeOverOccurrences(const std::string& text,
                                 const char* const replacementBytes,
                                 Search search) {
#ifdef __cpp_lib_string_resize_and_overwrite
  std::string result;
  // The operation is given the capacity, which may be more than the size
  // asked for: only the text's size counts.
  result.resize_and_overwrite(text.size(), [&](char* copy, std::size_t) {
    search(std::true_type{}, copy,
           [copy, replacementBytes](std::size_t at, std::size_t sameLength) {
             std::memcpy(copy + at, replacementBytes, sameLength);
           });
    return text.size();
  });
  return result;
#else
  std::string result(text);
  // Taken at the first occurrence: a copy that shares the text's buffer
  // (the old string ABI) gets a buffer of its own only when it changes.
  char* copy = nullptr;
  search(std::false_type{}, nullptr,
         [&](std::size_t at, std::size_t sameLength) {
           if (copy == nullptr) copy = &result[0];
           std::memcpy(copy + at, replacementBytes, sameLength);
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
  return writeOverOccurrences(text, replacement.data(),
                              [&](auto copies, char* copy, auto sink) {
                                forEachOccurrenceOf<decltype(copies)::value>(
                                    text, searched, copy, sink);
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

// Tried as the substitution's call of replaceAllOccurrences with the
// placeholder made on every call (bench/shapes/placeholder-as-argument.patch):
// the labels 1.10 times as long under wine, the user-interface mix 1.06,
// though natively no row moved by 8%.
std::string replacePlaceholder(const std::string& text,
                               const std::string& replacement) {
#ifdef __SSE2__
  if (replacement.size() == kPlaceholderLength) {
    return writeOverOccurrences(
        text, replacement.data(), [&](auto copies, char* copy, auto sink) {
          forEachPlaceholder<decltype(copies)::value>(text, copy, sink);
        });
  }
#endif
  return replaceAllOccurrences(text, kPlaceholder, replacement);
}

}  // namespace version::internal
