// What the substitution's tests, its fuzz target and its benchmarks share:
// exact and heap-held copies of texts, the restart-at-0 reference, the check
// of a routine against it, filler that forms no occurrence, and texts that put
// occurrences among failed candidates at the borders of the vector search.
#ifndef NEROVANE_VERSION_TESTS_SUBSTITUTION_CHECKS_H
#define NEROVANE_VERSION_TESTS_SUBSTITUTION_CHECKS_H

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// A copy of a string that owns its own buffer, of exactly its size. Where
// strings share their buffer on copy (the old, copy-on-write string ABI), a
// plain copy of the caller's text would change along with it if the library
// wrote through that buffer; this one keeps the bytes as they were. Its
// allocation ends at the terminator behind the last byte, so AddressSanitizer
// sees a read further on.
inline std::string deepCopy(const std::string& text) {
  return {text.data(), text.size()};
}

// Texts shorter than this are also passed as a heapHeldCopy.
constexpr std::size_t kHeapHeldBelow = 32;

// A copy of a text at the very start of a heap allocation of kHeapHeldBelow
// bytes or more, also where the text would fit the string's inline buffer:
// AddressSanitizer sees a read before the text, which inside the string
// object it cannot. (The old string ABI keeps a header in front of the text.)
inline std::string heapHeldCopy(const std::string& text) {
  std::string copy;
  copy.reserve(std::max(text.size(), kHeapHeldBelow));
  copy.append(text);
  return copy;
}

// The replacement loop in its plainest form, the reference that the library's
// substitution is checked and measured against: after every replacement the
// search starts again at position 0. Correct for any replacement that cannot
// form a new occurrence, and quadratic in the number of occurrences.
inline std::string replaceRestartingAtZero(const std::string& text,
                                           const std::string& searched,
                                           const std::string& replacement) {
  std::string result = text;
  for (auto position = result.find(searched, 0); position != std::string::npos;
       position = result.find(searched, 0)) {
    result.replace(position, searched.size(), replacement);
  }
  return result;
}

inline std::string replacePlaceholderRestartingAtZero(const std::string& text) {
  return replaceRestartingAtZero(text, "APP_NAME", "Nerovane");
}

// A routine that replaces the text searched for by a replacement.
using Routine = std::string (*)(const std::string& text,
                                const std::string& searched,
                                const std::string& replacement);

// Printable ASCII as it is, any other byte as \xNN, in quotes.
inline std::string escaped(const std::string& text) {
  std::string out = "\"";
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F) {
      out += byte;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(value));
      out += code;
    }
  }
  return out + "\"";
}

// What `result` has where it differs from `expected`, the reference's result
// for `text`, or nothing.
inline std::string differenceFrom(const std::string& expected,
                                  const std::string& result,
                                  const std::string& text) {
  if (result != expected) {
    const auto difference = static_cast<std::size_t>(
        std::mismatch(result.begin(),
                      result.begin() + static_cast<std::ptrdiff_t>(std::min(
                                           result.size(), expected.size())),
                      expected.begin())
            .first -
        result.begin());
    const std::size_t from = difference < 24 ? 0 : difference - 24;
    return "the result differs from the reference at byte " +
           std::to_string(difference) + " (" + std::to_string(result.size()) +
           " bytes against " + std::to_string(expected.size()) + "), there " +
           escaped(result.substr(from, 48)) + " against " +
           escaped(expected.substr(from, 48)) + ", for the text " +
           escaped(text.substr(0, 400)) +
           (text.size() > 400
                ? "... (" + std::to_string(text.size()) + " bytes)"
                : "");
  }
  return "";
}

// Checks what `routine` makes of an exact copy of `text` and, for a short
// text, of a heapHeldCopy against `expected`, the reference's result, and that
// the calls changed none of their arguments. Returns what went wrong, or
// nothing.
inline std::string mismatchWith(const std::string& expected, Routine routine,
                                const std::string& text,
                                const std::string& searched,
                                const std::string& replacement) {
  const std::string exactText = deepCopy(text);
  const std::string originalSearched = deepCopy(searched);
  const std::string originalReplacement = deepCopy(replacement);
  std::string difference =
      differenceFrom(expected, routine(exactText, searched, replacement), text);
  if (!difference.empty()) return difference;
  if (exactText != text) return "the call changed the text";
  if (text.size() < kHeapHeldBelow) {
    const std::string heldText = heapHeldCopy(text);
    difference = differenceFrom(expected,
                                routine(heldText, searched, replacement), text);
    if (!difference.empty()) {
      return difference + ", held at the start of a heap allocation";
    }
    if (heldText != text) return "the call changed the text";
  }
  if (searched != originalSearched) {
    return "the call changed the text searched for";
  }
  if (replacement != originalReplacement) {
    return "the call changed the replacement";
  }
  return "";
}

// mismatchWith the restart-at-0 reference, computed first.
inline std::string mismatchWithTheReference(Routine routine,
                                            const std::string& text,
                                            const std::string& searched,
                                            const std::string& replacement) {
  return mismatchWith(replaceRestartingAtZero(text, searched, replacement),
                      routine, text, searched, replacement);
}

// A byte that `searched` does not hold: filler that can form no occurrence.
inline char byteNotIn(const std::string& searched) {
  auto byte = static_cast<unsigned char>('-');
  while (searched.find(static_cast<char>(byte)) != std::string::npos) ++byte;
  return static_cast<char>(byte);
}

// `searched` with its byte at `position` changed: a near miss that fails
// there, on the last byte too.
inline std::string nearMiss(const std::string& searched, std::size_t position) {
  std::string miss = searched;
  miss[position] = static_cast<char>(miss[position] ^ 0x20);
  return miss;
}

// Behind every lead of filler up to two blocks and a step, a near miss that
// fails at each byte of `searched` in turn, then an occurrence, then filler
// of up to 22 bytes: near misses and occurrences at every place in a block,
// across the blocks' borders and in the last window.
inline std::vector<std::string> textsWithFailedCandidates(
    const std::string& searched) {
  const char filler = byteNotIn(searched);
  std::vector<std::string> texts;
  for (std::size_t lead = 0; lead <= 2 * 64 + 16; ++lead) {
    for (std::size_t failing = 0; failing < searched.size(); ++failing) {
      texts.push_back(std::string(lead, filler) + nearMiss(searched, failing) +
                      searched +
                      std::string((lead * 7 + failing) % 23, filler));
    }
  }
  return texts;
}

// Twenty texts of 48 KiB or more, made of `fragments` picked at random: with
// heads, tails and single bytes of the text searched for among the
// fragments, many candidates fail, at every place in the search's blocks.
inline std::vector<std::string> longTextsOf(
    const std::vector<std::string>& fragments) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  std::vector<std::string> texts(20);
  for (std::string& text : texts) {
    while (text.size() < std::size_t{48} * 1024) {
      text += fragments[pick(random)];
    }
  }
  return texts;
}

#endif  // NEROVANE_VERSION_TESTS_SUBSTITUTION_CHECKS_H
