// A guard against a substitution whose cost grows with the square of the
// number of placeholders, such as one that searches again from the start of
// the text after every replacement. Nothing is timed here: a linear routine
// handles each of these texts in well under a second (a second or two under
// ThreadSanitizer), while a quadratic one needs minutes and cannot finish
// within the CTest TIMEOUT of these tests.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "substitution_checks.h"
#include "substitution_entries.h"
#include "version/version.h"

namespace {

// `count` copies of `piece`, built by doubling so that building the texts
// costs little beside the call, also under the sanitizers.
std::string repeated(const std::string& piece, std::size_t count) {
  const std::size_t size = piece.size() * count;
  std::string text = piece;
  text.reserve(size);
  while (text.size() < size) {
    text.append(text, 0, std::min(text.size(), size - text.size()));
  }
  return text;
}

// Compared without printing the texts, which are megabytes long.
void expectSameText(const std::string& result, const std::string& expected) {
  ASSERT_EQ(result.size(), expected.size());
  EXPECT_TRUE(result == expected) << "the result differs from the expected";
}

void expectSubstituted(const std::string& text, const std::string& expected) {
  expectSameText(version::replaceAppNamePlaceholderWithActualName(text),
                 expected);
}

// 2^24 bytes of placeholders: a restart-at-0 loop searches 2^21 times through
// up to 16 MiB, some 2^44 bytes in all.
TEST(SubstitutionCost, PlaceholdersInARow) {
  constexpr std::size_t kCount = std::size_t{1} << 21;
  expectSubstituted(repeated("APP_NAME", kCount), repeated("Nerovane", kCount));
}

// A million placeholders spread among words.
TEST(SubstitutionCost, PlaceholdersAmongWords) {
  constexpr std::size_t kCount = 1000000;
  const std::string words = " among the words of a sentence ";
  expectSubstituted(repeated("APP_NAME" + words, kCount),
                    repeated("Nerovane" + words, kCount));
}

// The internal routines with a replacement of another length than the text
// searched for, where one std::string::replace per occurrence moves the rest
// of the result each time: 2^21 placeholders in a row, some 2^44 bytes moved.
struct OtherLength {
  std::string name;
  Routine routine;
  std::string replacement;
};

void PrintTo(const OtherLength& otherLength, std::ostream* out) {
  *out << otherLength.name;
}

class SubstitutionCostForOtherLengths
    : public testing::TestWithParam<OtherLength> {};

TEST_P(SubstitutionCostForOtherLengths, PlaceholdersInARow) {
  constexpr std::size_t kCount = std::size_t{1} << 21;
  const OtherLength& otherLength = GetParam();
  expectSameText(otherLength.routine(repeated("APP_NAME", kCount), "APP_NAME",
                                     otherLength.replacement),
                 repeated(otherLength.replacement, kCount));
}

const std::string kShorterName = "Nv";
const std::string kLongerName = "Nerovane Desktop Workshop";

// Each entry of the internal routine, with a shorter and a longer name.
std::vector<OtherLength> otherLengths() {
  std::vector<OtherLength> cases;
  for (const Entry& entry : kEntries) {
    if (entry.placeholderOnly) continue;
    cases.push_back(
        {entry.name + std::string("Shorter"), entry.routine, kShorterName});
    cases.push_back(
        {entry.name + std::string("Longer"), entry.routine, kLongerName});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Routines, SubstitutionCostForOtherLengths,
                         testing::ValuesIn(otherLengths()),
                         [](const testing::TestParamInfo<OtherLength>& info) {
                           return info.param.name;
                         });

}  // namespace
