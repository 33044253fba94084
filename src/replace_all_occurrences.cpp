#include "replace_all_occurrences.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace version::internal {
namespace {

constexpr std::size_t kNotFound = std::string::npos;
constexpr std::size_t kWordSize = sizeof(std::uint64_t);

std::uint64_t loadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether the `length` bytes at `a` and at `b` are equal, compared a word at
// a time: one comparison for a placeholder-sized pattern.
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

bool isOrdinaryTextByte(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == ' ';
}

// Finds a pattern in a text by one of its bytes, the anchor: memchr finds the
// places of the anchor byte at the speed of the C library, and each is then
// compared with the whole pattern. A good anchor is rare in the text. The
// first one is the pattern's last byte that is not a letter, digit or blank
// (for "APP_NAME" the underscore), as texts are mostly made of those. Where
// that guess is wrong, as an underscore is in file names and identifiers, the
// anchor's places keep failing the comparison, and the finder moves the
// anchor on to the pattern's next byte whenever a failure follows the last
// one within kPoorAnchorSpan bytes.
class PatternFinder {
 public:
  explicit PatternFinder(const std::string& pattern)
      : pattern_(pattern.data()), length_(pattern.size()) {
    anchor_ = length_ - 1;
    for (std::size_t index = length_; index-- > 0;) {
      if (!isOrdinaryTextByte(pattern_[index])) {
        anchor_ = index;
        break;
      }
    }
  }

  // The lowest position at or after `from` (at most the text's size) at
  // which the pattern stands whole in `text`, or kNotFound.
  std::size_t find(const std::string& text, std::size_t from) noexcept {
    if (text.size() - from < length_) return kNotFound;
    const char* const bytes = text.data();
    const std::size_t lastStart = text.size() - length_;
    for (std::size_t start = from; start <= lastStart;) {
      const void* anchorPlace = std::memchr(
          bytes + start + anchor_, pattern_[anchor_], lastStart - start + 1);
      if (anchorPlace == nullptr) return kNotFound;
      const std::size_t candidate =
          static_cast<std::size_t>(static_cast<const char*>(anchorPlace) -
                                   bytes) -
          anchor_;
      if (sameBytes(bytes + candidate, pattern_, length_)) return candidate;
      moveAnchorIfPoor(candidate);
      start = candidate + 1;
    }
    return kNotFound;
  }

 private:
  void moveAnchorIfPoor(std::size_t failedCandidate) noexcept {
    if (failedCandidate - lastFailure_ < kPoorAnchorSpan) {
      anchor_ = (anchor_ + 1) % length_;
    }
    lastFailure_ = failedCandidate;
  }

  const char* pattern_;
  std::size_t length_;
  std::size_t anchor_;
  std::size_t lastFailure_ = 0;
};

}  // namespace

// The text is copied whole, with one call of the C library's copy: copying
// it a block at a time, to search each block while it is in the cache, saves
// a fifth on texts of megabytes, but some relative alignments of the text and
// the result make block copies several times slower.
std::string replaceAllOccurrences(const std::string& text,
                                  const std::string& searched,
                                  const std::string& replacement) {
  PatternFinder finder(searched);
  std::string result(text);
  for (std::size_t found = finder.find(result, 0); found != kNotFound;
       found = finder.find(result, found + replacement.size())) {
    if (replacement.size() == searched.size()) {
      // What replace does for a replacement of the same length, inline.
      overwrite(&result[found], replacement.data(), replacement.size());
    } else {
      result.replace(found, searched.size(), replacement);
    }
  }
  return result;
}

}  // namespace version::internal
