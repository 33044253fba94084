// The internal replacement routine on other texts to look for and
// replacements of other lengths than the built-in placeholder and name, which
// the substitution's own tests check through the exported function.
#include "replace_all_occurrences.h"

#include <cctype>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "deep_copy.h"
#include "failed_candidates.h"
#include "gtest/gtest.h"
#include "restart_at_zero.h"

namespace {

using namespace std::string_literals;
using version::internal::replaceAllOccurrences;

// Pieces that put heads, tails, single bytes and case-flipped copies of
// `searched` next to whole occurrences, with fillers that space the failed
// candidates less and more than the search's poor-anchor span apart.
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

// Printable ASCII as it is, any other byte as \xNN: the text becomes part of
// the test's name, which must stay on one line.
void printEscaped(const std::string& text, std::ostream* out) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  *out << '"';
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F) {
      *out << byte;
    } else {
      *out << "\\x" << kHexDigits[value >> 4] << kHexDigits[value & 0xF];
    }
  }
  *out << '"';
}

void PrintTo(const Replacement& pair, std::ostream* out) {
  printEscaped(pair.searched, out);
  *out << " -> ";
  printEscaped(pair.replacement.substr(0, 20), out);
}

class ReplaceAllOccurrences : public testing::TestWithParam<Replacement> {
 protected:
  // Checks one text against the restart-at-0 loop, computed first, and that
  // the call changed none of its arguments.
  void expectAsTheReference(const std::string& text) {
    const std::string& searched = GetParam().searched;
    const std::string& replacement = GetParam().replacement;
    const std::string originalText = deepCopy(text);
    const std::string originalSearched = deepCopy(searched);
    const std::string originalReplacement = deepCopy(replacement);
    const std::string expected =
        replaceRestartingAtZero(originalText, searched, replacement);
    ASSERT_EQ(replaceAllOccurrences(text, searched, replacement), expected)
        << "text: " << testing::PrintToString(originalText);
    ASSERT_EQ(text, originalText) << "the call changed the text";
    ASSERT_EQ(searched, originalSearched);
    ASSERT_EQ(replacement, originalReplacement);
  }
};

TEST_P(ReplaceAllOccurrences, MatchesTheRestartAtZeroReference) {
  const std::vector<std::string> fragments = fragmentsOf(GetParam().searched);
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  std::uniform_int_distribution<int> count(0, 30);

  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = count(random); n > 0; --n) text += fragments[pick(random)];
    expectAsTheReference(text);
    if (HasFatalFailure()) return;
  }
}

// Occurrences among failed candidates that move the search from one byte of
// the text looked for to the next, and long texts of fragments, in which it
// moves on many times.
TEST_P(ReplaceAllOccurrences, OccurrencesAmongFailedCandidates) {
  for (const std::string& text :
       textsWithFailedCandidates(GetParam().searched)) {
    expectAsTheReference(text);
    if (HasFatalFailure()) return;
  }

  const std::vector<std::string> fragments = fragmentsOf(GetParam().searched);
  for (const std::string& text : longTextsOf(fragments)) {
    expectAsTheReference(text);
    if (HasFatalFailure()) return;
  }
}

// Each replacement keeps to the limit on the name: it holds no occurrence,
// does not begin with a tail or end with a head of the text looked for, and
// cannot be found inside it. Here none holds the first or the last byte of the
// text looked for, which rules all of that out.
INSTANTIATE_TEST_SUITE_P(
    TextsAndReplacements, ReplaceAllOccurrences,
    testing::Values(
        Replacement{"APP_NAME", "Nv"},
        Replacement{"APP_NAME", "Nerovane Studio"},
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
        // Bytes of 0x80 and above as the byte the search looks for first.
        Replacement{"\x80", "e"},
        Replacement{"\xE2\x80\xB9name\xE2\x80\xBA", "Nerovane"},
        Replacement{"\xC2\xA7name", "Studio"}));

TEST(ReplaceAllOccurrencesEdges, OccurrencesAtEveryDistanceFromTheEnd) {
  for (std::size_t filler = 0; filler < 80; ++filler) {
    const std::string text =
        std::string(filler, '-') + "APP_NAME" + std::string(filler % 11, '-');
    EXPECT_EQ(
        replaceAllOccurrences(text, "APP_NAME", "Nerovane"),
        std::string(filler, '-') + "Nerovane" + std::string(filler % 11, '-'));
  }
}

}  // namespace
