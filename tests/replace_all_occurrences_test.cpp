// The internal replacement routine on other texts searched for and
// replacements of other lengths than the built-in placeholder and name, which
// the substitution's own tests check through the exported function, and so
// the path the library chooses. Each test here runs every path of the routine
// that this build compiles: the portable find loop and, where the compiler
// targets SSE2, the vector search.
//
// Every text reaches the routine as a fresh copy made from its bytes and
// length (deepCopy), whose allocation ends at the terminator behind the last
// byte: AddressSanitizer catches a read further on, and the texts whose
// text searched for ends in a zero byte catch a read of the terminator.
#include "replace_all_occurrences.h"

#include <cctype>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "substitution_checks.h"

namespace {

using namespace std::string_literals;

struct Path {
  const char* name;
  Routine routine;
};

const std::vector<Path> kPaths = {
    {"Find", version::internal::replaceAllOccurrencesByFind},
#ifdef __SSE2__
    {"Sse2", version::internal::replaceAllOccurrencesBySse2},
#endif
};

std::string pathName(const testing::TestParamInfo<Path>& info) {
  return info.param.name;
}

// Pieces that put heads, tails, single bytes and case-flipped copies of
// `searched` next to whole occurrences, with fillers shorter and longer than
// a step of the vector search.
std::vector<std::string> fragmentsOf(const std::string& searched) {
  std::vector<std::string> fragments = {searched,
                                        searched,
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

struct Replacement {
  std::string searched;
  std::string replacement;
};

// A path and a pair of text searched for and replacement.
struct Case {
  Path path;
  Replacement pair;
};

// The case becomes part of the test's name, which must stay on one line.
void PrintTo(const Case& testCase, std::ostream* out) {
  *out << testCase.path.name << ": " << escaped(testCase.pair.searched)
       << " -> " << escaped(testCase.pair.replacement.substr(0, 20));
}

class ReplaceAllOccurrences : public testing::TestWithParam<Case> {
 protected:
  static std::string mismatchOf(const std::string& text) {
    return mismatchWithTheReference(GetParam().path.routine, text,
                                    GetParam().pair.searched,
                                    GetParam().pair.replacement);
  }
};

TEST_P(ReplaceAllOccurrences, MatchesTheRestartAtZeroReference) {
  const std::vector<std::string> fragments =
      fragmentsOf(GetParam().pair.searched);
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  std::uniform_int_distribution<int> count(0, 30);

  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = count(random); n > 0; --n) text += fragments[pick(random)];
    ASSERT_EQ(mismatchOf(text), "");
  }
}

// Occurrences among near misses at the borders of the search's steps, and
// long texts of fragments, in which many candidates fail.
TEST_P(ReplaceAllOccurrences, OccurrencesAmongFailedCandidates) {
  for (const std::string& text :
       textsWithFailedCandidates(GetParam().pair.searched)) {
    ASSERT_EQ(mismatchOf(text), "");
  }

  const std::vector<std::string> fragments =
      fragmentsOf(GetParam().pair.searched);
  for (const std::string& text : longTextsOf(fragments)) {
    ASSERT_EQ(mismatchOf(text), "");
  }
}

// Each replacement keeps to the limit on the name: it holds no occurrence,
// does not begin with a tail or end with a head of the text searched for, and
// cannot be found inside it. Here none holds the first or the last byte of the
// text searched for, which rules all of that out.
const std::vector<Replacement> kReplacements = {
    Replacement{"APP_NAME", "Nv"}, Replacement{"APP_NAME", "Nerovane Studio"},
    Replacement{"APP_NAME", std::string(300, 'n')},
    // No byte outside letters, digits and blanks: the last byte leads.
    Replacement{"VERSIONTEXT", "v9"},
    // Digits and blanks after the byte the search looks for first.
    Replacement{"_app name 70", "NEROVANE"},
    // Longer than a word, with a tail compared byte by byte.
    Replacement{"{{application name}}", "Nerovane"},
    // Replacements of the same length, written over the occurrence in
    // place, of lengths that leave a tail shorter than a word.
    Replacement{"#", "n"}, Replacement{"$(NAME)", "nerovan"},
    Replacement{"<APPNAME>", "Nerovane."},
    Replacement{"%(APP_NAME)", "Nerovane 70"},
    Replacement{"{{application}}", "Nerovane Studio"},
    // Longer than a vector and a half: the one-pass shape copies more than
    // its early tail stores hold after the last vector step.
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

std::vector<Case> everyPathWithEveryReplacement() {
  std::vector<Case> cases;
  for (const Path& path : kPaths) {
    for (const Replacement& pair : kReplacements) cases.push_back({path, pair});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(TextsAndReplacements, ReplaceAllOccurrences,
                         testing::ValuesIn(everyPathWithEveryReplacement()));

// Texts of every length up to 300 that end in the text searched for without its
// last byte, alone and behind an occurrence: nothing at their end may be
// replaced. For a text searched for that ends in a zero byte only a read of the
// terminator would find one there.
TEST_P(ReplaceAllOccurrences, NothingIsFoundPastTheEnd) {
  const std::string& searched = GetParam().pair.searched;
  const std::string head = searched.substr(0, searched.size() - 1);
  for (std::size_t size = head.size(); size <= 300; ++size) {
    const std::string filler(size - head.size(), '-');
    ASSERT_EQ(mismatchOf(filler + head), "");
    if (filler.size() >= searched.size()) {
      ASSERT_EQ(mismatchOf(filler.substr(searched.size()) + searched + head),
                "");
    }
  }
}

class ReplaceAllOccurrencesEdges : public testing::TestWithParam<Path> {};

TEST_P(ReplaceAllOccurrencesEdges, OccurrencesAtEveryDistanceFromTheEnd) {
  for (std::size_t filler = 0; filler < 80; ++filler) {
    const std::string text =
        std::string(filler, '-') + "APP_NAME" + std::string(filler % 11, '-');
    EXPECT_EQ(
        GetParam().routine(deepCopy(text), "APP_NAME", "Nerovane"),
        std::string(filler, '-') + "Nerovane" + std::string(filler % 11, '-'));
  }
}

// Every text of every length up to 300 made of filler and one placeholder or
// one near miss that fails at its first, its fifth or its last byte, at every
// position: every place in the 64- and 16-byte steps, across their borders,
// in the last window and in texts too short for a window.
TEST_P(ReplaceAllOccurrencesEdges, EveryPositionInTextsOfEveryLength) {
  const std::string placeholder = "APP_NAME";
  const std::vector<std::string> pieces = {
      placeholder, nearMiss(placeholder, 0), nearMiss(placeholder, 4),
      nearMiss(placeholder, 7)};
  for (std::size_t size = 0; size <= 300; ++size) {
    const std::string filler(size, 'A');
    ASSERT_EQ(mismatchWithTheReference(GetParam().routine, filler, placeholder,
                                       "Nerovane"),
              "");
    for (const std::string& piece : pieces) {
      for (std::size_t position = 0; position + piece.size() <= size;
           ++position) {
        std::string text = filler;
        text.replace(position, piece.size(), piece);
        ASSERT_EQ(mismatchWithTheReference(GetParam().routine, text,
                                           placeholder, "Nerovane"),
                  "");
      }
    }
  }
}

// Two placeholders at every distance from each other, the first at every
// place in two steps: the second search resumes behind the first, in the same
// step, in the next or in the last window.
TEST_P(ReplaceAllOccurrencesEdges, PlaceholdersAtEveryDistance) {
  constexpr std::size_t kTwoSteps = 128;
  for (std::size_t first = 0; first < kTwoSteps; ++first) {
    for (std::size_t gap = 0; gap <= 72; ++gap) {
      const std::string text = std::string(first, 'P') + "APP_NAME" +
                               std::string(gap, 'E') + "APP_NAME" +
                               std::string((first + gap) % 29, 'A');
      ASSERT_EQ(mismatchWithTheReference(GetParam().routine, text, "APP_NAME",
                                         "Nerovane"),
                "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ReplaceAllOccurrencesEdges,
                         testing::ValuesIn(kPaths), pathName);

}  // namespace
