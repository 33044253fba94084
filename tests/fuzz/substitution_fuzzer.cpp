// libFuzzer target: every entry by which the library replaces text
// (substitution_entries.h) against the restart-at-0 reference, on two readings
// of each input:
// - the input as a text, in which the placeholder is replaced by the name, on
//   every entry;
// - the input as a text searched for, a replacement and a text (readAsPair
//   says how), on each entry of the internal routine.
// Each text is checked
// - as it is;
// - repeated, with filler after or before the copies, to lengths around one
//   step, one block and four blocks of the vector search, so that its copies
//   end a text, fill its last window and stand right behind filler;
// - in copies behind runs of filler just shorter than, as long as and just
//   longer than a block, so that the copies meet the blocks' borders at
//   shifting places; the last copy ends the text.
// Every text reaches the routines as a fresh copy, whose allocation ends at
// its terminator, so AddressSanitizer sees a read past it; a short one also
// at the start of a heap allocation, so that it sees a read before it.
// A wrong result, or a change of an argument, aborts: a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "substitution_checks.h"
#include "substitution_entries.h"

namespace {

// The vector search's step and block.
constexpr std::size_t kStep = 16;
constexpr std::size_t kBlock = 64;
// The reference searches from the start again after every replacement, so its
// cost grows with the square of the occurrences and near misses in a text;
// these bounds keep a run fast. A one-byte text searched for can stand at
// every byte of the second reading's text, which is longer only as far as it
// must be to hold a few copies of a long text searched for.
constexpr std::size_t kRepetitions = 16;
constexpr std::size_t kLongestPairText = 256;
constexpr std::size_t kSearchedTextsHeld = 4;
// The second reading: the lengths of the text searched for, and how much
// longer a replacement can be.
constexpr std::size_t kLongestSearched = 300;
constexpr std::size_t kMostAdded = 40;

// Whether `replacement` keeps to the routine's contract: it can form no new
// occurrence of `searched` with its surroundings, since it holds none, does
// not begin with a tail or end with a head of `searched`, and cannot be found
// inside it.
bool formsNoOccurrence(const std::string& searched,
                       const std::string& replacement) {
  if (searched.find(replacement) != std::string::npos ||
      replacement.find(searched) != std::string::npos) {
    return false;
  }
  for (std::size_t length = 1;
       length < searched.size() && length <= replacement.size(); ++length) {
    if (replacement.compare(0, length, searched, searched.size() - length,
                            length) == 0 ||
        replacement.compare(replacement.size() - length, length, searched, 0,
                            length) == 0) {
      return false;
    }
  }
  return true;
}

struct PairAndText {
  Replacement pair;
  std::string text;
};

// The input as a text searched for, a replacement and a text:
// - byte 0 gives the length of the text searched for, 1 to 300, with 256
//   added where bit 6 of byte 1 is set;
// - byte 1, where its high bit is set, makes it repeat its first bytes (its
//   low six bits say how many), so that it overlaps itself: "aa", "abab",
//   "abcab";
// - byte 2 makes the replacement shorter (its value modulo 3 is 0), as long
//   (1) or longer (2), the rest of it by how much;
// - then come the bytes of the text searched for (those that repeat, once),
//   those of the replacement, and the text, of which the first 256 bytes
//   count, or four times the length searched for where that is more.
// A replacement that breaks the contract has each byte that the text searched
// for holds replaced by one that it does not. Nothing when the input is too
// short.
std::optional<PairAndText> readAsPair(const std::string& input) {
  constexpr std::size_t kHeader = 3;
  if (input.size() < kHeader) return std::nullopt;
  const auto byte = [&input](std::size_t index) {
    return static_cast<std::size_t>(static_cast<unsigned char>(input[index]));
  };
  const std::size_t length =
      1 + (byte(0) + ((byte(1) & 0x40U) != 0 ? 256 : 0)) % kLongestSearched;
  const std::size_t period =
      (byte(1) & 0x80U) != 0 ? 1 + (byte(1) & 0x3FU) % length : length;
  const std::size_t amount = byte(2) / 3;
  std::size_t replacementLength = length;
  if (byte(2) % 3 == 0 && length > 1) {
    replacementLength = 1 + amount % (length - 1);
  } else if (byte(2) % 3 == 2) {
    replacementLength = length + 1 + amount % kMostAdded;
  }
  if (input.size() < kHeader + period + replacementLength) return std::nullopt;

  PairAndText read;
  for (std::size_t k = 0; k < length; ++k) {
    read.pair.searched += input[kHeader + k % period];
  }
  read.pair.replacement = input.substr(kHeader + period, replacementLength);
  if (!formsNoOccurrence(read.pair.searched, read.pair.replacement)) {
    const char outside = byteNotIn(read.pair.searched);
    for (char& replaced : read.pair.replacement) {
      if (read.pair.searched.find(replaced) != std::string::npos) {
        replaced = outside;
      }
    }
  }
  read.text =
      input.substr(kHeader + period + replacementLength,
                   std::max(kLongestPairText, kSearchedTextsHeld * length));
  return read;
}

// The reference, quadratic in the occurrences, runs once for all entries.
void check(const std::string& text, const Replacement& pair) {
  const std::string expected =
      replaceRestartingAtZero(text, pair.searched, pair.replacement);
  for (const Entry& entry : kEntries) {
    if (!replaces(entry, pair)) continue;
    const std::string mismatch = mismatchWith(expected, entry.routine, text,
                                              pair.searched, pair.replacement);
    if (!mismatch.empty()) {
      std::fprintf(stderr, "%s, %s -> %s: %s\n", entry.name,
                   escaped(pair.searched).c_str(),
                   escaped(pair.replacement).c_str(), mismatch.c_str());
      std::abort();
    }
  }
}

// `text` as it is, repeated to lengths around the search's step and blocks,
// and in copies behind filler, which can form no occurrence with it.
void checkAround(const std::string& text, const Replacement& pair) {
  check(text, pair);
  if (text.empty()) return;

  const char filler = byteNotIn(pair.searched);
  std::string copies;
  for (std::size_t n = 0; n < kRepetitions; ++n) copies += text;
  for (const std::size_t around : {kStep, kBlock, 4 * kBlock}) {
    for (std::size_t length = around - 1; length <= around + 1; ++length) {
      const std::string piece = copies.substr(0, length);
      const std::string fill(length - piece.size(), filler);
      check(piece + fill, pair);
      check(fill + piece, pair);
    }
  }

  for (std::size_t spacing = kBlock - 1; spacing <= kBlock + 1; ++spacing) {
    std::string spaced;
    for (std::size_t n = 0; n < kRepetitions; ++n) {
      spaced.append(spacing, filler);
      spaced += text;
    }
    check(spaced, pair);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  checkAround(input, Replacement{"APP_NAME", "Nerovane"});
  if (const std::optional<PairAndText> read = readAsPair(input)) {
    checkAround(read->text, read->pair);
  }
  return 0;
}
