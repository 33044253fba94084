// The internal replacement routine on other texts to look for and
// replacements of other lengths than the built-in placeholder and name.
#include "replace_all_occurrences.h"

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "restart_at_zero.h"

namespace {

using namespace std::string_literals;
using version::internal::replaceAllOccurrences;

// Pieces that put heads, tails and single bytes of `searched` next to whole
// occurrences, with fillers long enough to carry the search past the bytes it
// examines itself and into memchr.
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
  for (char byte : searched) fragments.emplace_back(1, byte);
  return fragments;
}

struct Replacement {
  std::string searched;
  std::string replacement;
};

void PrintTo(const Replacement& pair, std::ostream* out) {
  *out << '"' << pair.searched << "\" -> \"" << pair.replacement.substr(0, 20)
       << '"';
}

class ReplaceAllOccurrences : public testing::TestWithParam<Replacement> {};

TEST_P(ReplaceAllOccurrences, MatchesTheRestartAtZeroReference) {
  const std::string& searched = GetParam().searched;
  const std::string& replacement = GetParam().replacement;
  const std::vector<std::string> fragments = fragmentsOf(searched);
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  std::uniform_int_distribution<int> count(0, 30);

  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = count(random); n > 0; --n) text += fragments[pick(random)];
    ASSERT_EQ(replaceAllOccurrences(text, searched, replacement),
              replaceRestartingAtZero(text, searched, replacement))
        << "text: " << testing::PrintToString(text);
  }
}

// Each replacement keeps to the limit on the name: it holds no occurrence,
// does not begin with a tail or end with a head of the text looked for, and
// cannot be found inside it.
INSTANTIATE_TEST_SUITE_P(
    TextsAndReplacements, ReplaceAllOccurrences,
    testing::Values(
        Replacement{"APP_NAME", "Nerovane"}, Replacement{"APP_NAME", "Nv"},
        Replacement{"APP_NAME", "Nerovane Studio"},
        Replacement{"APP_NAME", std::string(300, 'n')},
        // No byte outside letters, digits and blanks: the last byte leads.
        Replacement{"VERSIONTEXT", "v9"},
        // Longer than a word, with a tail compared byte by byte.
        Replacement{"{{application name}}", "Nerovane"}));

// Texts longer than a copy block, whose occurrences stand across and beside
// the borders of the blocks, for each kind of replacement.
TEST_P(ReplaceAllOccurrences, OccurrencesAcrossCopyBlocks) {
  const std::string& searched = GetParam().searched;
  const std::string& replacement = GetParam().replacement;
  const std::size_t block = version::internal::kCopyBlockSize;
  for (std::size_t border = block; border <= 3 * block; border += block) {
    for (std::size_t before = 0; before <= searched.size() + 1; ++before) {
      std::string text(3 * block + 100, '-');
      text.replace(border - before, searched.size(), searched);
      text.replace(10, searched.size(), searched);
      text.replace(text.size() - searched.size(), searched.size(), searched);
      ASSERT_EQ(replaceAllOccurrences(text, searched, replacement),
                replaceRestartingAtZero(text, searched, replacement))
          << "occurrence " << before << " bytes before " << border;
    }
  }

  const std::vector<std::string> fragments = fragmentsOf(searched);
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 3 * block) text += fragments[pick(random)];
    ASSERT_EQ(replaceAllOccurrences(text, searched, replacement),
              replaceRestartingAtZero(text, searched, replacement));
  }
}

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
