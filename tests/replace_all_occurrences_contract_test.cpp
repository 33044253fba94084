// Each entry of the internal routine that takes any text searched for, and
// the one-pass search into a buffer of the test's own, over the routine's
// whole contract, against the restart-at-0 reference:
// - texts searched for of 1 to 300 bytes, at the lengths beside each border
//   of a search by 16-byte steps in 64-byte blocks, with their rarest byte
//   first, in the middle, last or at some other offset;
// - texts of every size from just below the length searched for to 80 bytes
//   beyond it, and of the sizes around two, three and four blocks, both
//   beyond the length and absolutely, with those around one to four steps
//   (shorter than the text searched for too); from 255 bytes beyond the
//   length on, four blocks of positions, a block follows the cutover;
// - occurrences at the start, at the end, two in a row and across the
//   steps' and blocks' borders, or none;
// - filler on which the candidates fail: a byte that the text searched for
//   does not hold, near misses, heads and tails of the text searched for,
//   its rare byte alone and runs of its own bytes, so that any pair of its
//   bytes that the search tests stands there and the whole compare fails;
// - replacements shorter, as long and longer, of bytes that the text
//   searched for does not hold.
// Every byte of every result is compared, and every argument checked
// unchanged afterwards. In ELF builds the failing allocator fills each fresh
// heap block with its fill byte, which no text here holds (as
// AddressSanitizer fills them with its own), so that a byte of the result
// that the routine never writes differs from the reference's.
//
// Built with NEROVANE_VERSION_COUNT_SEARCH_PATHS (the counting build,
// tests/CMakeLists.txt), each case also checks that its texts took every
// path through the search that its length allows, prints what each took,
// and the cutover is checked against the rule its comment states.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "substitution_checks.h"
#include "substitution_entries.h"

#ifdef __SSE2__
#include "occurrence_search.h"
#endif

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kBlock = 64;
// Beyond the length searched for, the size from which the blocks of a text
// of busy blocks follow the cutover: three busy blocks and one more.
constexpr std::size_t kAfterCutover = 4 * kBlock - 1;

// The lengths of the texts searched for, as ranges: the first nine, those
// beside one, two, three and four steps and a block, the lengths from 111
// to 130, which leave texts of 128 bytes and more shorter than the length and
// a step, beside four blocks, and some between, up to 300.
const std::vector<std::pair<std::size_t, std::size_t>> kSearchedLengths = {
    {1, 9},   {15, 17},   {24, 24},   {31, 36},   {40, 40},   {48, 52},
    {63, 65}, {100, 100}, {111, 130}, {200, 200}, {255, 257}, {300, 300}};

// Sizes of text beyond the length searched for, past the ones from 2 below
// to 80 above it: from 111 to 130 beyond it, across two blocks, and around
// three and four blocks beyond it, from which on the blocks of a text of busy
// blocks follow the cutover (it comes at the third busy block).
const std::vector<std::pair<std::size_t, std::size_t>> kSizesBeyondTheLength = {
    {111, 130}, {191, 193}, {kAfterCutover - 2, kAfterCutover + 2}};

// Sizes of text whatever the length searched for: around one to four
// steps, one block, two, three and four blocks.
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
  const char* name;
  std::string bytes;
  char rare;
  char common;
};

// The texts searched for of `length` bytes: a rare byte among common ones
// at its start, middle and end, and in the middle behind a first byte that
// it holds nowhere else, mixed common bytes with a rare one at an offset
// within the first step that the length shifts, and one byte throughout,
// which overlaps itself. Those that come to the same bytes are taken once.
std::vector<Searched> searchedTextsOf(std::size_t length) {
  const auto rareAt = [length](std::size_t offset) {
    std::string bytes(length, 'e');
    bytes[offset] = 'Q';
    return bytes;
  };
  // The first byte, which the search checks, stands nowhere else: a block
  // in which only an occurrence makes a candidate.
  std::string firstOfItsOwn = rareAt(length / 2);
  firstOfItsOwn[0] = 'x';
  const std::string commonest = "etaoinshrdlu";
  std::string mixed;
  for (std::size_t k = 0; k < length; ++k) {
    mixed += commonest[(k * 5 + k / commonest.size()) % commonest.size()];
  }
  mixed[(length + 5) % std::min(length, kStep)] = '_';
  const std::vector<Searched> kinds = {
      {"its rare byte first", rareAt(0), 'Q', 'e'},
      {"mixed bytes, a rare one in its first 16", mixed, '_', 'e'},
      {"its rare byte in the middle", rareAt(length / 2), 'Q', 'e'},
      {"its rare byte in the middle, its first byte one of its own",
       firstOfItsOwn, 'Q', 'e'},
      {"its rare byte last", rareAt(length - 1), 'Q', 'e'},
      {"one byte throughout", std::string(length, 'e'), 'e', 'e'}};
  std::vector<Searched> distinct;
  for (const Searched& searched : kinds) {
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
// among the common one, then among a byte that the text searched for does
// not hold, so that the cutover comes with no candidate behind it; then the
// common byte alone.
std::vector<Filler> fillersOf(const Searched& searched, std::size_t size) {
  const std::string& bytes = searched.bytes;
  const std::size_t length = bytes.size();
  const char absent = byteNotIn(bytes);
  std::string nearMisses;
  nearMisses.reserve(size + length);
  for (std::size_t n = 0; nearMisses.size() < size; ++n) {
    nearMisses += nearMiss(bytes, (n * 7 + length - 1) % length);
  }
  nearMisses.resize(size);
  return {
      {"a byte it does not hold", std::string(size, absent)},
      {"near misses", nearMisses},
      {"its heads", length > 1 ? repeated(bytes.substr(0, length - 1), size)
                               : std::string(size, absent)},
      {"its tails", length > 1 ? repeated(bytes.substr(1), size)
                               : std::string(size, absent)},
      {"its rare byte among its common one",
       repeated({searched.common, searched.common, searched.rare}, size)},
      {"its rare byte alone", repeated({absent, absent, searched.rare}, size)},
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
// borders of the steps, of the blocks or of every other block, one byte
// before, on or one byte behind each (as `size` goes), or across the steps'
// in the first four blocks only. Those in the first blocks bring the
// cutover with blocks without occurrences behind it; every other block's
// puts an occurrence first in a block with none behind it, so that a block
// is busy by its occurrence alone, and
// so does the one in the last whole block of the walk, wherever the blocks
// are not moved by an occurrence before. Nothing where the text is too short
// for the layout.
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
    {"across the steps' borders",
     [](std::size_t length, std::size_t size) {
       return acrossBorders(kStep, size % 3, length, size);
     }},
    {"across the blocks' borders",
     [](std::size_t length, std::size_t size) {
       return acrossBorders(kBlock, size % 3, length, size);
     }},
    {"across the steps' borders in the first four blocks",
     [](std::size_t length, std::size_t size) {
       return acrossBorders(kStep, size % 3, length,
                            std::min(size, 4 * kBlock));
     }},
    {"one, first in the last whole block",
     [](std::size_t length, std::size_t size) {
       return size + 1 >= length + kBlock
                  ? std::vector<std::size_t>{(size + 1 - length - kBlock) /
                                             kBlock * kBlock}
                  : std::vector<std::size_t>{};
     }},
    {"across every other block's border",
     [](std::size_t length, std::size_t size) {
       return acrossBorders(2 * kBlock, size % 3, length, size);
     }}};

// `size` bytes of digits, which no text searched for here holds.
std::string replacementOf(std::size_t size) {
  std::string replacement;
  for (std::size_t k = 0; k < size; ++k) {
    replacement += static_cast<char>('0' + k % 10);
  }
  return replacement;
}

#ifdef __SSE2__
// The one-pass search, forEachOccurrence with kOnePass, into a buffer of its
// own filled first with a byte that no text here holds, with the
// placeholder's length as a constant where the text searched for has it, as
// the routine calls it. A replacement as long as the text searched for is
// written over each occurrence in the buffer, which is then the result. Any
// other is not written at all: the buffer must then equal the text byte for
// byte, and the result is made from the occurrences handed to the sink.
std::string replaceInOnePass(const std::string& text,
                             const std::string& searched,
                             const std::string& replacement) {
  using version::internal::forEachOccurrence;
  std::string result(text.size(), '\x7F');
  std::vector<std::size_t> positions;
  const bool writes = replacement.size() == searched.size();
  const auto sink = [&](std::size_t position, std::size_t length) {
    positions.push_back(position);
    if (writes) std::memcpy(&result[position], replacement.data(), length);
  };
  if (searched.size() == 8) {
    forEachOccurrence<true, 8>(text.data(), text.size(), searched.data(),
                               searched.size(), &result[0], sink);
  } else {
    forEachOccurrence<true>(text.data(), text.size(), searched.data(),
                            searched.size(), &result[0], sink);
  }
  if (writes) return result;
  if (result != text) {
    return "the one pass, with a sink that writes nothing, differs from the "
           "text: " +
           differenceFrom(text, result, text);
  }
  std::string pieces;
  std::size_t from = 0;
  for (const std::size_t position : positions) {
    pieces.append(text, from, position - from).append(replacement);
    from = position + searched.size();
  }
  return pieces.append(text, from, std::string::npos);
}
#endif

// The entries of the contract: the internal routine's that take any text
// searched for, and the one-pass search; in the counting build those that
// search by vectors.
std::vector<Entry> contractEntries() {
  std::vector<Entry> entries;
  for (const Entry& entry : kEntries) {
#ifdef NEROVANE_VERSION_COUNT_SEARCH_PATHS
    if (std::string(entry.name) == "Find") continue;
#endif
    if (!entry.placeholderOnly) entries.push_back(entry);
  }
#ifdef __SSE2__
  entries.push_back({"OnePass", replaceInOnePass, false});
#endif
  return entries;
}

// An entry of the contract and a length of the text searched for.
struct Case {
  Entry entry;
  std::size_t length;
};

void PrintTo(const Case& testCase, std::ostream* out) {
  *out << testCase.entry.name << ", " << testCase.length
       << " bytes searched for";
}

#ifdef NEROVANE_VERSION_COUNT_SEARCH_PATHS
using version::internal::search_detail::SearchPath;
using version::internal::search_detail::searchPathCounts;

constexpr std::size_t kSearchPaths =
    static_cast<std::size_t>(SearchPath::kCount);

// One name a path, in the order of SearchPath.
const char* const kSearchPathNames[] = {
    "short text",        "quiet block",   "busy block",
    "cutover",           "after cutover", "step after the blocks",
    "occurrence copied", "last window",   "no last window"};
static_assert(std::size(kSearchPathNames) == kSearchPaths,
              "a name for every path of the search");

std::size_t countOf(SearchPath path) {
  return searchPathCounts[static_cast<std::size_t>(path)];
}

void resetCounts() {
  std::fill(std::begin(searchPathCounts), std::end(searchPathCounts), 0);
}

std::string countsText() {
  std::string text;
  for (std::size_t k = 0; k < kSearchPaths; ++k) {
    text += std::string(k == 0 ? "" : ", ") + kSearchPathNames[k] + " " +
            std::to_string(searchPathCounts[k]);
  }
  return text;
}

// The paths through the search that the texts of a case must take: every
// one, both sides of the cutover and the blocks after it among them,
// whatever the length; and in the one-pass search an occurrence reaching
// past the bytes loaded, from 2 bytes on.
void expectEveryPathOf(const Case& testCase) {
  const std::size_t length = testCase.length;
  const bool onePass = std::string(testCase.entry.name) == "OnePass";
  for (const SearchPath path :
       {SearchPath::kShortText, SearchPath::kQuietBlock, SearchPath::kBusyBlock,
        SearchPath::kCutover, SearchPath::kBlockAfterCutover,
        SearchPath::kStepAfterBlocks, SearchPath::kLastWindow,
        SearchPath::kNoLastWindow}) {
    EXPECT_GT(countOf(path), 0U)
        << kSearchPathNames[static_cast<std::size_t>(path)];
  }
  // The routine's entries copy an occurrence's rest only where they build in
  // one pass; the test's own one pass does in every build.
  if (!onePass) return;
  EXPECT_EQ(countOf(SearchPath::kOccurrenceCopied) > 0, length >= 2);
}
#endif

class ReplaceAllOccurrencesContract : public testing::TestWithParam<Case> {};

// The texts of every text searched for of the case's length, each as it is
// with no occurrence on every filler, and with each layout of occurrences
// on one of them, taken in turn as the size goes, or on every one in the
// texts long enough for a block after the cutover; each replaced by one as
// long and by one shorter or longer, in turn.
TEST_P(ReplaceAllOccurrencesContract, EverySizeAndLayoutMatchesTheReference) {
  const Routine routine = GetParam().entry.routine;
  const std::size_t length = GetParam().length;
  const std::set<std::size_t> sizes = textSizesFor(length);
  const std::string asLong = replacementOf(length);
  const std::string shorter = replacementOf(1);
  const std::string longer = replacementOf(length + 9);
#ifdef NEROVANE_VERSION_COUNT_SEARCH_PATHS
  resetCounts();
#endif
  for (const Searched& searched : searchedTextsOf(length)) {
    const std::vector<Filler> fillers = fillersOf(searched, *sizes.rbegin());
    for (const std::size_t size : sizes) {
      std::vector<std::pair<std::string, std::string>> texts;
      texts.reserve(fillers.size() * (kLayouts.size() + 1));
      for (const Filler& filler : fillers) {
        texts.emplace_back(filler.text.substr(0, size),
                           std::string("no occurrence, on ") + filler.name);
      }
      const bool everyFiller = size >= length + kAfterCutover;
      for (std::size_t k = 0; k < kLayouts.size(); ++k) {
        const std::vector<std::size_t> positions =
            kLayouts[k].positions(length, size);
        if (positions.empty()) continue;
        for (std::size_t f = 0; f < fillers.size(); ++f) {
          if (!everyFiller && f != (size + k) % fillers.size()) continue;
          std::string text = fillers[f].text.substr(0, size);
          for (const std::size_t position : positions) {
            text.replace(position, length, searched.bytes);
          }
          texts.emplace_back(
              text, std::string(kLayouts[k].name) + ", on " + fillers[f].name);
        }
      }
      for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& other =
            length > 1 && (size + k) % 2 == 0 ? shorter : longer;
        for (const std::string* replacement : {&asLong, &other}) {
          ASSERT_EQ(mismatchWithTheReference(routine, texts[k].first,
                                             searched.bytes, *replacement),
                    "")
              << "a text searched for of " << length << " bytes, "
              << searched.name << ", in a text of " << size << " bytes, "
              << texts[k].second << ", replaced by " << replacement->size()
              << " bytes";
        }
      }
    }
  }
#ifdef NEROVANE_VERSION_COUNT_SEARCH_PATHS
  std::cout << "Paths taken: " << countsText() << '\n';
  expectEveryPathOf(GetParam());
#endif
}

std::vector<Case> everyEntryWithEveryLength() {
  std::vector<Case> cases;
  for (const Entry& entry : contractEntries()) {
    for (const auto& [first, last] : kSearchedLengths) {
      for (std::size_t length = first; length <= last; ++length) {
        cases.push_back({entry, length});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EntriesAndLengths, ReplaceAllOccurrencesContract,
                         testing::ValuesIn(everyEntryWithEveryLength()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.entry.name) + "_" +
                                  std::to_string(info.param.length);
                         });

#ifdef __SSE2__
// The cutover driven block by block, as the walk drives it: a run of quiet
// blocks, then one busy block in `every` from the block `phase` on, the
// quiet ones between passed as a run. It comes at the busy block its comment
// names for each rate and phase, or, one block in four, not in 10,000.
TEST(Cutover, ComesAtTheBusyBlockItsRuleGives) {
  struct Rate {
    std::size_t quietFirst;
    std::size_t every;
    std::size_t phase;
    std::size_t busyBlock;  // 0: never
  };
  const Rate kRates[] = {{0, 1, 1, 3},     {0, 3, 1, 7}, {0, 3, 2, 8},
                         {0, 3, 3, 9},     {0, 4, 1, 0}, {0, 4, 2, 0},
                         {0, 4, 3, 0},     {0, 4, 4, 0}, {100, 1, 1, 37},
                         {100, 3, 1, 107}, {0, 2, 1, 4}, {0, 2, 2, 5}};
  for (const Rate& rate : kRates) {
    version::internal::search_detail::Cutover cutover;
    cutover.countQuiet(rate.quietFirst);
    std::size_t busy = 0;
    std::size_t cameAt = 0;
    for (std::size_t block = 1; block <= 10000 && cameAt == 0; ++block) {
      if (block % rate.every != rate.phase % rate.every) continue;
      cutover.countQuiet(block == rate.phase ? rate.phase - 1 : rate.every - 1);
      ++busy;
      if (cutover.countBusy()) cameAt = busy;
    }
    EXPECT_EQ(cameAt, rate.busyBlock)
        << rate.quietFirst << " quiet blocks, then one busy in " << rate.every
        << " from block " << rate.phase;
  }
}
#endif

#ifdef NEROVANE_VERSION_COUNT_SEARCH_PATHS
// The cutover's rule as its comment states it: the quiet blocks stop at the
// first busy block at which busy * 4 > blocks + 8, the blocks counted from
// the first. Each text is 40 blocks, in which one block in `every` holds the
// rare byte "B" of "AB" and no candidate.
TEST(Cutover, ComesAtTheRateItsCommentStates) {
  const std::string searched = "AB";
  ASSERT_EQ(version::internal::choosePair(searched.data(), 2).rare, 1U);
  constexpr std::size_t kBlocks = 40;
  for (const std::size_t every : {1, 2, 3, 4, 5}) {
    std::string text(1 + kBlocks * kBlock + 1, '-');
    std::size_t expectedBusy = 0;
    bool cutover = false;
    for (std::size_t k = 0; k < kBlocks && !cutover; ++k) {
      if ((k + 1) % every != 0) continue;
      text[1 + k * kBlock + 30] = 'B';
      ++expectedBusy;
      cutover = expectedBusy * 4 > (k + 1) + 8;
    }
    resetCounts();
    std::size_t found = 0;
    version::internal::forEachOccurrence<false>(
        text.data(), text.size(), searched.data(), searched.size(), nullptr,
        [&found](std::size_t, std::size_t) { ++found; });
    EXPECT_EQ(found, 0U);
    EXPECT_EQ(countOf(SearchPath::kBusyBlock) + countOf(SearchPath::kCutover),
              expectedBusy)
        << "one block in " << every << ", " << countsText();
    EXPECT_EQ(countOf(SearchPath::kCutover), cutover ? 1U : 0U)
        << "one block in " << every << ", " << countsText();
  }
}
#endif

}  // namespace
