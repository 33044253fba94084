#include "replace_all_occurrences.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace version::internal {
namespace {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);
constexpr std::uint64_t kEachByteOne = 0x0101010101010101u;
constexpr std::uint64_t kEachByteHigh = 0x8080808080808080u;

std::uint64_t loadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

bool isOrdinaryTextByte(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == ' ';
}

// The text looked for, with what the search needs of it. Held in locals, so
// that the loops keep it in registers: stores into the result through a char
// pointer could otherwise alias the members of any string.
struct Pattern {
  const char* bytes;
  std::size_t length;
  // The byte looked for first: the last one that is not a letter, digit or
  // blank, as texts are mostly made of those; otherwise the last byte. For
  // "APP_NAME" that is the underscore.
  std::size_t anchor;
  char anchorByte;
  std::uint64_t anchorInEachByte;
};

Pattern makePattern(const std::string& searched) {
  std::size_t anchor = searched.size() - 1;
  for (std::size_t position = searched.size(); position-- > 0;) {
    if (!isOrdinaryTextByte(searched[position])) {
      anchor = position;
      break;
    }
  }
  const char anchorByte = searched[anchor];
  return Pattern{searched.data(), searched.size(), anchor, anchorByte,
                 kEachByteOne * static_cast<unsigned char>(anchorByte)};
}

// Whether any of the 8 bytes of `word` is the anchor byte: the xor turns
// those bytes to zero, and (x - 0x01..01) & ~x & 0x80..80 is non-zero exactly
// when some byte of x is zero.
bool containsAnchor(std::uint64_t word, const Pattern& pattern) {
  const std::uint64_t x = word ^ pattern.anchorInEachByte;
  return ((x - kEachByteOne) & ~x & kEachByteHigh) != 0;
}

// Whether the pattern stands at `start`, compared a word at a time: one
// comparison for a placeholder-sized text.
bool standsAt(const char* start, const Pattern& pattern) {
  const char* expected = pattern.bytes;
  std::size_t left = pattern.length;
  for (; left >= kWordSize; left -= kWordSize) {
    if (loadWord(start) != loadWord(expected)) return false;
    start += kWordSize;
    expected += kWordSize;
  }
  for (; left > 0; --left) {
    if (*start++ != *expected++) return false;
  }
  return true;
}

// How many bytes past `from` findFrom examines itself, where occurrences are
// close together, before it hands the rest of the text to memchr: there a
// call costs more than a look at a few words.
constexpr std::ptrdiff_t kNearby = 32;

// The lowest position at or after `from` where the pattern stands whole in
// the `size` bytes at `data`, or npos. Candidates are the places of the
// anchor byte: in the first `checkedDirectly` bytes a word of 8 bytes is
// tested at once, further on memchr finds them at the speed of the C library.
std::size_t findFrom(const char* data, std::size_t size, const Pattern& pattern,
                     std::size_t from, std::ptrdiff_t checkedDirectly) {
  if (from > size || size - from < pattern.length) return std::string::npos;
  const char* candidate = data + from + pattern.anchor;
  const char* const candidatesEnd =
      data + size - pattern.length + pattern.anchor + 1;
  const auto foundAt = [&](const char* anchorPlace) {
    return standsAt(anchorPlace - pattern.anchor, pattern);
  };
  const auto positionOf = [&](const char* anchorPlace) {
    return static_cast<std::size_t>(anchorPlace - pattern.anchor - data);
  };

  // Near `from`, a word at a time; a word holding the anchor byte is then
  // looked at byte by byte, and so are the last bytes before directEnd.
  const char* const directEnd = candidatesEnd - candidate < checkedDirectly
                                    ? candidatesEnd
                                    : candidate + checkedDirectly;
  while (candidate < directEnd) {
    if (directEnd - candidate >= static_cast<std::ptrdiff_t>(kWordSize) &&
        !containsAnchor(loadWord(candidate), pattern)) {
      candidate += kWordSize;
      continue;
    }
    if (*candidate == pattern.anchorByte && foundAt(candidate)) {
      return positionOf(candidate);
    }
    ++candidate;
  }

  while (candidate < candidatesEnd) {
    const void* hit =
        std::memchr(candidate, pattern.anchorByte,
                    static_cast<std::size_t>(candidatesEnd - candidate));
    if (hit == nullptr) break;
    candidate = static_cast<const char*>(hit);
    if (foundAt(candidate)) return positionOf(candidate);
    ++candidate;
  }
  return std::string::npos;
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

std::string emptyWithCapacity(std::size_t capacity) {
  std::string empty;
  empty.reserve(capacity);
  return empty;
}

}  // namespace

// A text longer than a copy block is copied a block at a time, each block
// searched right after it is copied while it is still in the cache: a long
// text then crosses the memory bus once, rather than once for the copy and
// once more for the search. A shorter text is copied whole.
std::string replaceAllOccurrences(const std::string& text,
                                  const std::string& searched,
                                  const std::string& replacement) {
  const bool copyWhole = text.size() <= kCopyBlockSize;
  std::string result =
      copyWhole ? std::string(text) : emptyWithCapacity(text.size());
  std::size_t copied = result.size();
  const Pattern pattern = makePattern(searched);

  // One search, from `from` on. Where it reaches the end of what is copied,
  // it copies the next block and goes on from the first position at which an
  // occurrence could reach into that block. The bytes right after `from` are
  // looked at directly while the occurrences are found close together.
  std::ptrdiff_t checkedDirectly = kNearby;
  const auto search = [&](std::size_t from) {
    const std::size_t start = from;
    for (;;) {
      // Read through a const view: on a copy-on-write string the non-const
      // data() would unshare the text where it cannot report a failure.
      const std::string& copy = std::as_const(result);
      const std::size_t found =
          findFrom(copy.data(), copy.size(), pattern, from, checkedDirectly);
      if (found != std::string::npos || copied == text.size()) {
        checkedDirectly =
            found - start < static_cast<std::size_t>(kNearby) ? kNearby : 0;
        return found;
      }
      const std::size_t searchedUpTo = result.size();
      const std::size_t block = std::min(kCopyBlockSize, text.size() - copied);
      result.append(text, copied, block);
      copied += block;
      if (searchedUpTo >= pattern.length) {
        from = std::max(from, searchedUpTo - pattern.length + 1);
      }
    }
  };

  const char* const replacementBytes = replacement.data();
  const std::size_t replacementLength = replacement.size();
  for (std::size_t position = search(0); position != std::string::npos;
       position = search(position + replacementLength)) {
    if (replacementLength == pattern.length) {
      // What replace does for a replacement of the same length, inline.
      overwrite(&result[position], replacementBytes, replacementLength);
    } else {
      result.replace(position, pattern.length, replacement);
    }
  }
  return result;
}

}  // namespace version::internal
