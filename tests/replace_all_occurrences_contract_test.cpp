// Each path of the internal routine that takes any text searched for, over
// the routine's whole contract, against the restart-at-0 reference:
// - texts searched for of 1 to 300 bytes, at the lengths beside each border
//   of a search by 16-byte vectors in 64-byte steps, with their rarest byte
//   first, in the middle, last or at some other offset;
// - texts of every size from just below the length searched for to 80 bytes
//   beyond it, and of the sizes around two, three and four steps, both
//   beyond the length and absolutely, with those around one to four vectors
//   (shorter than the text searched for too);
// - occurrences at the start, at the end, two in a row and across the
//   vectors' and steps' borders, or none;
// - filler on which the candidates fail: a byte that the text searched for
//   does not hold, near misses, heads and tails of the text searched for,
//   and runs of its own bytes, so that any pair of its bytes that a vector
//   search tests stands there and the whole compare fails;
// - replacements shorter, as long and longer, of bytes that the text
//   searched for does not hold.
// Every byte of every result is compared, and every argument checked
// unchanged afterwards. In ELF builds the failing allocator fills each fresh
// heap block with its fill byte, which no text here holds (as
// AddressSanitizer fills them with its own), so that a byte of the result
// that the routine never writes differs from the reference's.
#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "substitution_checks.h"
#include "substitution_paths.h"

namespace {

constexpr std::size_t kVector = 16;
constexpr std::size_t kStep = 64;

// The lengths of the texts searched for, as ranges: the first nine, those
// beside one, two, three and four vectors and a step, the lengths from 111
// to 130, which leave texts of 128 bytes and more shorter than the length and
// a vector, beside four steps, and some between, up to 300.
const std::vector<std::pair<std::size_t, std::size_t>> kSearchedLengths = {
    {1, 9},   {15, 17},   {24, 24},   {31, 36},   {40, 40},   {48, 52},
    {63, 65}, {100, 100}, {111, 130}, {200, 200}, {255, 257}, {300, 300}};

// Sizes of text beyond the length searched for, past the ones from 2 below
// to 80 above it: from 111 to 130 beyond it, across two steps, and around
// three and four steps beyond it.
const std::vector<std::pair<std::size_t, std::size_t>> kSizesBeyondTheLength = {
    {111, 130}, {191, 193}, {255, 257}};

// Sizes of text whatever the length searched for: around one to four
// vectors, one step, two, three and four steps.
const std::vector<std::pair<std::size_t, std::size_t>> kAbsoluteSizes = {
    {15, 17}, {31, 33}, {47, 49}, {63, 65}, {127, 129}, {191, 193}, {255, 257}};

// Every size of text that a text searched for of `length` bytes meets here.
std::set<std::size_t> textSizesFor(std::size_t length) {
  std::set<std::size_t> sizes;
  for (std::size_t size = length < 2 ? 0 : length - 2; size <= length + 80;
       ++size) {
    sizes.insert(size);
  }
  for (const auto& [first, last] : kSizesBeyondTheLength) {
    for (std::size_t size = first; size <= last; ++size) {
      sizes.insert(length + size);
    }
  }
  for (const auto& [first, last] : kAbsoluteSizes) {
    for (std::size_t size = first; size <= last; ++size) sizes.insert(size);
  }
  return sizes;
}

// A text searched for, its rare byte, which English text holds least, and
// its common one, which the rest of it is mostly made of.
struct Searched {
  const char* shape;
  std::string bytes;
  char rare;
  char common;
};

// The shapes of a text searched for of `length` bytes: a rare byte among
// common ones at its start, middle and end, mixed common bytes with a rare
// one at an offset within the first vector that the length shifts, and one
// byte throughout, which overlaps itself. Shapes that come to the same bytes
// are taken once.
std::vector<Searched> searchedTextsOf(std::size_t length) {
  const auto rareAt = [length](std::size_t offset) {
    std::string bytes(length, 'e');
    bytes[offset] = 'Q';
    return bytes;
  };
  const std::string commonest = "etaoinshrdlu";
  std::string mixed;
  for (std::size_t k = 0; k < length; ++k) {
    mixed += commonest[(k * 5 + k / commonest.size()) % commonest.size()];
  }
  mixed[(length + 5) % std::min(length, kVector)] = '_';
  const std::vector<Searched> shapes = {
      {"its rare byte first", rareAt(0), 'Q', 'e'},
      {"mixed bytes, a rare one in its first 16", mixed, '_', 'e'},
      {"its rare byte in the middle", rareAt(length / 2), 'Q', 'e'},
      {"its rare byte last", rareAt(length - 1), 'Q', 'e'},
      {"one byte throughout", std::string(length, 'e'), 'e', 'e'}};
  std::vector<Searched> distinct;
  for (const Searched& searched : shapes) {
    if (std::none_of(distinct.begin(), distinct.end(),
                     [&searched](const Searched& taken) {
                       return taken.bytes == searched.bytes;
                     })) {
      distinct.push_back(searched);
    }
  }
  return distinct;
}

// `size` bytes of `piece`, repeated.
std::string repeated(const std::string& piece, std::size_t size) {
  std::string text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  text.resize(size);
  return text;
}

struct Filler {
  const char* name;
  std::string text;
};

// The fillers, each `size` bytes long, that the texts of `searched` are made
// of. The near misses fail at every byte in turn, the last first; the heads
// fail at the last byte; the tails put the rare byte one byte before its
// offset in the text searched for; the rare byte stands at every third byte
// among the common one, then the common byte alone.
std::vector<Filler> fillersOf(const Searched& searched, std::size_t size) {
  const std::string& bytes = searched.bytes;
  const std::size_t length = bytes.size();
  const char quiet = byteNotIn(bytes);
  std::string nearMisses;
  nearMisses.reserve(size + length);
  for (std::size_t n = 0; nearMisses.size() < size; ++n) {
    nearMisses += nearMiss(bytes, (n * 7 + length - 1) % length);
  }
  nearMisses.resize(size);
  return {{"a byte it does not hold", std::string(size, quiet)},
          {"near misses", nearMisses},
          {"its heads", length > 1 ? repeated(bytes.substr(0, length - 1), size)
                                   : std::string(size, quiet)},
          {"its tails", length > 1 ? repeated(bytes.substr(1), size)
                                   : std::string(size, quiet)},
          {"its rare byte among its common one",
           repeated({searched.common, searched.common, searched.rare}, size)},
          {"its common byte", std::string(size, searched.common)}};
}

// Non-overlapping positions from `border` + `shift` on, one at each multiple
// of `border` that the one before leaves free, for occurrences of `length`
// bytes in a text of `size`.
std::vector<std::size_t> acrossBorders(std::size_t border, std::size_t shift,
                                       std::size_t length, std::size_t size) {
  std::vector<std::size_t> positions;
  for (std::size_t at = border + shift - 1; at + length <= size; at += border) {
    if (positions.empty() || at >= positions.back() + length) {
      positions.push_back(at);
    }
  }
  return positions;
}

// Where the occurrences of a text searched for of `length` bytes stand in a
// text of `size`: none, at one end, two in a row at one end, or across the
// borders of the vectors or of the steps, one byte before, on or one byte
// behind each (as `size` goes). Nothing where the text is too short for the
// layout.
struct Layout {
  const char* name;
  std::vector<std::size_t> (*positions)(std::size_t length, std::size_t size);
};

const std::vector<Layout> kLayouts = {
    {"at the start",
     [](std::size_t length, std::size_t size) {
       return size >= length ? std::vector<std::size_t>{0}
                             : std::vector<std::size_t>{};
     }},
    {"at the end",
     [](std::size_t length, std::size_t size) {
       return size >= length ? std::vector<std::size_t>{size - length}
                             : std::vector<std::size_t>{};
     }},
    {"two in a row at the start",
     [](std::size_t length, std::size_t size) {
       return size >= 2 * length ? std::vector<std::size_t>{0, length}
                                 : std::vector<std::size_t>{};
     }},
    {"two in a row at the end",
     [](std::size_t length, std::size_t size) {
       return size >= 2 * length
                  ? std::vector<std::size_t>{size - 2 * length, size - length}
                  : std::vector<std::size_t>{};
     }},
    {"across the vectors' borders",
     [](std::size_t length, std::size_t size) {
       return acrossBorders(kVector, size % 3, length, size);
     }},
    {"across the steps' borders", [](std::size_t length, std::size_t size) {
       return acrossBorders(kStep, 2 * (size % 2), length, size);
     }}};

// `size` bytes of digits, which no text searched for here holds.
std::string replacementOf(std::size_t size) {
  std::string replacement;
  for (std::size_t k = 0; k < size; ++k) {
    replacement += static_cast<char>('0' + k % 10);
  }
  return replacement;
}

// A path of the routine and a length of the text searched for.
struct Case {
  Path path;
  std::size_t length;
};

void PrintTo(const Case& testCase, std::ostream* out) {
  *out << testCase.path.name << ", " << testCase.length
       << " bytes searched for";
}

class ReplaceAllOccurrencesContract : public testing::TestWithParam<Case> {};

// The texts of every shape of text searched for of the case's length, each
// as it is with no occurrence on every filler, and with each layout of
// occurrences on one of them, taken in turn as the size goes; each replaced
// by one as long and by one shorter or longer, in turn.
TEST_P(ReplaceAllOccurrencesContract, EverySizeAndLayoutMatchesTheReference) {
  const Routine routine = GetParam().path.routine;
  const std::size_t length = GetParam().length;
  const std::set<std::size_t> sizes = textSizesFor(length);
  const std::string asLong = replacementOf(length);
  const std::string shorter = replacementOf(1);
  const std::string longer = replacementOf(length + 9);
  for (const Searched& searched : searchedTextsOf(length)) {
    const std::vector<Filler> fillers = fillersOf(searched, *sizes.rbegin());
    for (const std::size_t size : sizes) {
      std::vector<std::pair<std::string, std::string>> texts;
      texts.reserve(fillers.size() + kLayouts.size());
      for (const Filler& filler : fillers) {
        texts.emplace_back(filler.text.substr(0, size),
                           std::string("no occurrence, on ") + filler.name);
      }
      for (std::size_t k = 0; k < kLayouts.size(); ++k) {
        const std::vector<std::size_t> positions =
            kLayouts[k].positions(length, size);
        if (positions.empty()) continue;
        const Filler& filler = fillers[(size + k) % fillers.size()];
        std::string text = filler.text.substr(0, size);
        for (const std::size_t position : positions) {
          text.replace(position, length, searched.bytes);
        }
        texts.emplace_back(
            text, std::string(kLayouts[k].name) + ", on " + filler.name);
      }
      for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& other =
            length > 1 && (size + k) % 2 == 0 ? shorter : longer;
        for (const std::string* replacement : {&asLong, &other}) {
          ASSERT_EQ(mismatchWithTheReference(routine, texts[k].first,
                                             searched.bytes, *replacement),
                    "")
              << "a text searched for of " << length << " bytes, "
              << searched.shape << ", in a text of " << size << " bytes, "
              << texts[k].second << ", replaced by " << replacement->size()
              << " bytes";
        }
      }
    }
  }
}

std::vector<Case> everyGeneralPathWithEveryLength() {
  std::vector<Case> cases;
  for (const Path& path : kPaths) {
    if (path.placeholderOnly) continue;
    for (const auto& [first, last] : kSearchedLengths) {
      for (std::size_t length = first; length <= last; ++length) {
        cases.push_back({path, length});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PathsAndLengths, ReplaceAllOccurrencesContract,
                         testing::ValuesIn(everyGeneralPathWithEveryLength()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.path.name) + "_" +
                                  std::to_string(info.param.length);
                         });

}  // namespace
