// The substitution against the restart-at-0 reference, on every entry by
// which the library replaces text (substitution_entries.h): each entry of the
// internal routine that this build compiles, with texts searched for and
// replacements of many lengths besides the placeholder and the name, and the
// exported function, with the placeholder and the name.
//
// Every text reaches the routine as a fresh copy made from its bytes and
// length (deepCopy), whose allocation ends at the terminator behind the last
// byte: AddressSanitizer catches a read further on, and the texts whose
// text searched for ends in a zero byte catch a read of the terminator. A
// short text also comes at the very start of a heap allocation
// (heapHeldCopy), so that a read before it is caught as well.
#include <cctype>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "substitution_checks.h"
#include "substitution_entries.h"

namespace {

using namespace std::string_literals;

// Pieces that put heads, tails, single bytes and case-flipped copies of
// `searched`, a run of its first byte and the replacement next to whole
// occurrences, with fillers shorter and longer than a block of the vector
// search.
std::vector<std::string> fragmentsOf(const std::string& searched,
                                     const std::string& replacement) {
  std::vector<std::string> fragments = {searched,
                                        searched,
                                        replacement,
                                        std::string(4, searched[0]),
                                        "x",
                                        " ",
                                        "\0"s,
                                        std::string(40, 'x'),
                                        std::string(200, '.')};
  for (std::size_t length = 1; length < searched.size(); ++length) {
    fragments.push_back(searched.substr(0, length));
    fragments.push_back(searched.substr(searched.size() - length));
  }
  for (std::size_t position = 0; position < searched.size(); ++position) {
    const auto byte = static_cast<unsigned char>(searched[position]);
    fragments.emplace_back(1, searched[position]);
    if (std::isalpha(byte)) {
      std::string flipped = searched;
      flipped[position] = static_cast<char>(
          std::islower(byte) ? std::toupper(byte) : std::tolower(byte));
      fragments.push_back(flipped);
    }
  }
  return fragments;
}

// A path and a pair of text searched for and replacement.
struct Case {
  Entry entry;
  Replacement pair;
};

// The case becomes part of the test's name, which must stay on one line.
void PrintTo(const Case& testCase, std::ostream* out) {
  *out << testCase.entry.name << ": " << escaped(testCase.pair.searched)
       << " -> " << escaped(testCase.pair.replacement.substr(0, 20));
}

class ReplaceAllOccurrences : public testing::TestWithParam<Case> {
 protected:
  static const std::string& searched() { return GetParam().pair.searched; }

  static std::string mismatchOf(const std::string& text) {
    return mismatchWithTheReference(GetParam().entry.routine, text, searched(),
                                    GetParam().pair.replacement);
  }

  static std::vector<std::string> fragments() {
    return fragmentsOf(searched(), GetParam().pair.replacement);
  }

  // Filler of `byte`, or of a byte that the text searched for does not hold
  // where a run of `byte` would be all occurrences.
  static char fillerOf(char byte) {
    return searched().find_first_not_of(byte) == std::string::npos
               ? byteNotIn(searched())
               : byte;
  }
};

TEST_P(ReplaceAllOccurrences, MatchesTheRestartAtZeroReference) {
  const std::vector<std::string> pieces = fragments();
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(0, 30);

  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = count(random); n > 0; --n) text += pieces[pick(random)];
    ASSERT_EQ(mismatchOf(text), "");
  }
}

// Occurrences among near misses at the borders of the search's blocks, and
// long texts of fragments, in which many candidates fail.
TEST_P(ReplaceAllOccurrences, OccurrencesAmongFailedCandidates) {
  for (const std::string& text : textsWithFailedCandidates(searched())) {
    ASSERT_EQ(mismatchOf(text), "");
  }

  for (const std::string& text : longTextsOf(fragments())) {
    ASSERT_EQ(mismatchOf(text), "");
  }
}

// Each replacement keeps to the limit on the name: it holds no occurrence,
// does not begin with a tail or end with a head of the text searched for, and
// cannot be found inside it. Here none holds the first or the last byte of the
// text searched for, which rules all of that out.
const std::vector<Replacement> kReplacements = {
    // The library's own: the only one for the exported function.
    Replacement{"APP_NAME", "Nerovane"}, Replacement{"APP_NAME", "Nv"},
    Replacement{"APP_NAME", "Nerovane Studio"},
    Replacement{"APP_NAME", std::string(300, 'n')},
    // Its rare byte near its end, the X nine bytes from its first.
    Replacement{"VERSIONTEXT", "v9"},
    // Its rare byte the 7, behind blanks and lower-case letters.
    Replacement{"_app name 70", "NEROVANE"},
    // Longer than a word: confirmed by a compare of the C library.
    Replacement{"{{application name}}", "Nerovane"},
    // Replacements of the same length, written over the occurrence in
    // place, of lengths other than the placeholder's.
    Replacement{"#", "n"}, Replacement{"$(NAME)", "nerovan"},
    Replacement{"<APPNAME>", "Nerovane."},
    Replacement{"%(APP_NAME)", "Nerovane 70"},
    Replacement{"{{application}}", "Nerovane Studio"},
    // Longer than a step: an occurrence found in a step reaches past the
    // bytes that the step copied, and the one pass copies the rest.
    Replacement{"{{the application name}}", "Nerovane Desktop Studio."},
    // Bytes of 0x80 and above as the byte the search looks for first.
    Replacement{"\x80", "e"},
    Replacement{"\xE2\x80\xB9name\xE2\x80\xBA", "Nerovane"},
    Replacement{"\xC2\xA7name", "Studio"},
    // Searched texts that overlap themselves: each search resumes behind
    // the occurrence before.
    Replacement{"==", "-"}, Replacement{"abcab", "xy"},
    // Ending in a zero byte: a read of the text's terminator finds a
    // false occurrence behind a text that ends in the rest.
    Replacement{"APP_NAME\0"s, "Nerovane."}, Replacement{"N\0"s, "x"},
    Replacement{"\0"s, "zero"}};

// The result of one pass from left to right: each occurrence in `text` as
// given replaced, and whatever the replacements form with their
// surroundings left.
std::string replacedInOnePass(const std::string& text,
                              const std::string& searched,
                              const std::string& replacement) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(searched); at != std::string::npos;
       at = text.find(searched, at + searched.size())) {
    result.append(text, from, at - from).append(replacement);
    from = at + searched.size();
  }
  return result.append(text, from, std::string::npos);
}

// A replacement that breaks the limit on the name, one case for each way,
// the empty replacement among them, and a piece of text in which it forms a
// new occurrence.
struct BrokenLimit {
  const char* way;
  Replacement pair;
  std::string piece;
};

// Outside the contract the routine gives the result of one pass, without a
// crash or a read outside the texts (AddressSanitizer sees one): on the
// piece alone and repeated past the cutover and the blocks after it, on each
// entry of the internal routine.
TEST(ReplacementsThatBreakTheLimit, GetTheResultOfOnePass) {
  const std::vector<BrokenLimit> cases = {
      {"it holds an occurrence", {"ab", "xaby"}, "ab-"},
      {"it begins with a tail", {"APP_NAME", "NAME!"}, "APP_APP_NAME "},
      {"it ends with a head", {"APP_NAME", "=APP_"}, "APP_NAMENAME "},
      {"it is found inside the text searched for", {"abc", "b"}, "aabcc "},
      {"it is empty", {"APP_NAME", ""}, "APP_APP_NAMENAME "},
      {"as long, it begins with a tail and ends with a head",
       {"APP_NAME", "NAME_APP"},
       "APP_APP_NAME_NAME "}};
  for (const BrokenLimit& broken : cases) {
    const Replacement& pair = broken.pair;
    std::string repeated;
    while (repeated.size() < 1000) repeated += broken.piece;
    for (const std::string& text : {broken.piece, repeated}) {
      const std::string expected =
          replacedInOnePass(text, pair.searched, pair.replacement);
      ASSERT_NE(expected.find(pair.searched), std::string::npos)
          << broken.way << ": the case leaves no new occurrence";
      for (const Entry& entry : kEntries) {
        if (entry.placeholderOnly) continue;
        EXPECT_EQ(mismatchWith(expected, entry.routine, text, pair.searched,
                               pair.replacement),
                  "")
            << entry.name << ", " << broken.way << ", a text of " << text.size()
            << " bytes";
      }
    }
  }
}

std::vector<Case> everyEntryWithEveryReplacement() {
  std::vector<Case> cases;
  for (const Entry& entry : kEntries) {
    for (const Replacement& pair : kReplacements) {
      if (replaces(entry, pair)) {
        cases.push_back({entry, pair});
      }
    }
  }
  return cases;
}

// Texts of every length up to 300 that end in the text searched for without its
// last byte, alone and behind an occurrence: nothing at their end may be
// replaced. For a text searched for that ends in a zero byte only a read of the
// terminator would find one there.
TEST_P(ReplaceAllOccurrences, NothingIsFoundPastTheEnd) {
  const std::string head = searched().substr(0, searched().size() - 1);
  for (std::size_t size = head.size(); size <= 300; ++size) {
    const std::string filler(size - head.size(), '-');
    ASSERT_EQ(mismatchOf(filler + head), "");
    if (filler.size() >= searched().size()) {
      ASSERT_EQ(
          mismatchOf(filler.substr(searched().size()) + searched() + head), "");
    }
  }
}

// One occurrence behind filler of every length up to 80, and before filler
// of up to 10 bytes: the result as it must be, not as the reference has it.
TEST_P(ReplaceAllOccurrences, OccurrencesAtEveryDistanceFromTheEnd) {
  const char filler = byteNotIn(searched());
  for (std::size_t size = 0; size < 80; ++size) {
    const std::string before(size, filler);
    const std::string behind(size % 11, filler);
    ASSERT_EQ(
        mismatchWith(before + GetParam().pair.replacement + behind,
                     GetParam().entry.routine, before + searched() + behind,
                     searched(), GetParam().pair.replacement),
        "");
  }
}

// Every text of every length up to 300 made of filler of the first byte of
// the text searched for, and one occurrence or one near miss that fails at
// its first, its middle or its last byte, at every position: every place in
// the 64-byte blocks and 16-byte steps, across their borders, in the last
// window and in texts too short for a window, among candidates at every
// position.
TEST_P(ReplaceAllOccurrences, EveryPositionInTextsOfEveryLength) {
  std::vector<std::string> pieces = {searched(), nearMiss(searched(), 0)};
  for (const std::size_t failing :
       {searched().size() / 2, searched().size() - 1}) {
    if (failing != 0 && pieces.back() != nearMiss(searched(), failing)) {
      pieces.push_back(nearMiss(searched(), failing));
    }
  }
  const char filler = fillerOf(searched()[0]);
  for (std::size_t size = 0; size <= 300; ++size) {
    const std::string fill(size, filler);
    ASSERT_EQ(mismatchOf(fill), "");
    for (const std::string& piece : pieces) {
      for (std::size_t position = 0; position + piece.size() <= size;
           ++position) {
        std::string text = fill;
        text.replace(position, piece.size(), piece);
        ASSERT_EQ(mismatchOf(text), "");
      }
    }
  }
}

// Two occurrences at every distance from each other, the first at every place
// in two blocks: the second search resumes behind the first, in the same
// block, in the next or in the last window.
TEST_P(ReplaceAllOccurrences, OccurrencesAtEveryDistance) {
  constexpr std::size_t kTwoBlocks = 128;
  const char lead = fillerOf(searched()[1 % searched().size()]);
  const char gap = fillerOf(searched().back());
  const char tail = fillerOf(searched()[0]);
  for (std::size_t first = 0; first < kTwoBlocks; ++first) {
    for (std::size_t between = 0; between <= 72; ++between) {
      const std::string text = std::string(first, lead) + searched() +
                               std::string(between, gap) + searched() +
                               std::string((first + between) % 29, tail);
      ASSERT_EQ(mismatchOf(text), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TextsAndReplacements, ReplaceAllOccurrences,
                         testing::ValuesIn(everyEntryWithEveryReplacement()));

// Texts searched for beside the placeholder, which the routine must not take
// for it: one byte changed at its start, in its middle or at its end, and one
// byte shorter or longer. Each text holds them and the placeholder, alone
// and run together, in a short text and past the cutover, and each is
// replaced by digits as long as it and shorter, on every entry that takes any
// text searched for.
TEST(TextsBesideThePlaceholder, AreNotTakenForIt) {
  for (const std::string searched :
       {"BPP_NAME", "APP-NAME", "APP_NAMZ", "APP_NAM", "APP_NAMEX"}) {
    const std::string piece =
        "APP_NAME " + searched + " " + searched + "APP_NAME" + searched + ". ";
    std::string pieces;
    while (pieces.size() < 700) pieces += piece;
    for (const std::string& text :
         {piece, std::string("APP_NAME") + searched, pieces}) {
      for (const std::string& replacement :
           {std::string("0123456789").substr(0, searched.size()), "012"s}) {
        for (const Entry& entry : kEntries) {
          if (entry.placeholderOnly) continue;
          EXPECT_EQ(mismatchWithTheReference(entry.routine, text, searched,
                                             replacement),
                    "")
              << entry.name << ", " << searched << " by " << replacement;
        }
      }
    }
  }
}

}  // namespace
