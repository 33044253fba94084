#include <algorithm>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "restart_at_zero.h"
#include "version/version.h"

namespace {

using namespace std::string_literals;
using version::replaceAppNamePlaceholderWithActualName;

struct SubstitutionCase {
  const char* name;
  std::string text;
  std::string expected;
};

void PrintTo(const SubstitutionCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class Substitution : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitution, ReplacesExactlyThePlaceholders) {
  const std::string text = GetParam().text;
  const std::string before = text;
  std::string result = replaceAppNamePlaceholderWithActualName(text);
  EXPECT_EQ(result, GetParam().expected);
  EXPECT_EQ(text, before);

  // The result is the caller's own string, separate from the text.
  result.append(" and more");
  std::fill(result.begin(), result.end(), '#');
  EXPECT_EQ(text, before);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Substitution,
    testing::Values(
        SubstitutionCase{"Empty", "", ""},
        SubstitutionCase{"NoPlaceholder", "Welcome to the app.",
                         "Welcome to the app."},
        SubstitutionCase{"PlaceholderAlone", "APP_NAME", "Nerovane"},
        SubstitutionCase{"TwiceInARow", "APP_NAMEAPP_NAME", "NerovaneNerovane"},
        SubstitutionCase{"AtTheStart", "APP_NAME starts", "Nerovane starts"},
        SubstitutionCase{"AtTheEnd", "Thanks for using APP_NAME",
                         "Thanks for using Nerovane"},
        SubstitutionCase{"InsideAWord", "x1APP_NAME2y", "x1Nerovane2y"},
        SubstitutionCase{"InASentence", "Welcome to APP_NAME, friend.",
                         "Welcome to Nerovane, friend."},
        SubstitutionCase{"LowerCase", "app_name", "app_name"},
        SubstitutionCase{"MixedCase", "App_Name APP_NAMe aPP_NAME",
                         "App_Name APP_NAMe aPP_NAME"},
        SubstitutionCase{"CutShort", "APP_NAM", "APP_NAM"},
        SubstitutionCase{"CutShortBeforeText", "APP_NAM and APP_NAMx",
                         "APP_NAM and APP_NAMx"},
        SubstitutionCase{"BlankForUnderscore", "APP NAME", "APP NAME"},
        SubstitutionCase{"HeadBeforePlaceholder", "APP_APP_NAME",
                         "APP_Nerovane"},
        SubstitutionCase{"TailBehindPlaceholder", "APP_NAMENAME",
                         "NerovaneNAME"},
        SubstitutionCase{"PlaceholderBetweenHeadAndTail", "APP_APP_NAMENAME",
                         "APP_NerovaneNAME"},
        SubstitutionCase{"PlaceholderAfterLongRunOfA", "AAAAAPP_NAME",
                         "AAAANerovane"},
        SubstitutionCase{"NameItselfIsLeftAlone", "Nerovane APP_NAME",
                         "Nerovane Nerovane"},
        SubstitutionCase{"ZeroBytes", "\0APP_NAME\0x\0"s, "\0Nerovane\0x\0"s},
        SubstitutionCase{"PlaceholderSplitByZeroByte", "APP_\0NAME APP_NAME"s,
                         "APP_\0NAME Nerovane"s},
        SubstitutionCase{"ManyAmongWords",
                         "APP_NAME: one APP_NAME, two APP_NAME; APP_NAME!",
                         "Nerovane: one Nerovane, two Nerovane; Nerovane!"}),
    [](const testing::TestParamInfo<SubstitutionCase>& info) {
      return std::string(info.param.name);
    });

TEST(SubstitutionScale, ManyPlaceholdersAmongWordsKeepTheirOrder) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string word = "w" + std::to_string(i) + " ";
    text += word + "APP_NAME ";
    expected += word + "Nerovane ";
  }
  EXPECT_EQ(replaceAppNamePlaceholderWithActualName(text), expected);
}

TEST(SubstitutionDifferential, MatchesTheRestartAtZeroReference) {
  // Fragments chosen to put heads, tails and near-misses of the placeholder
  // next to each other and next to whole placeholders.
  const std::vector<std::string> fragments = {
      "APP_NAME", "APP_", "_NAME",    "NAME", "APP", "APP_NAM", "PP_NAME",
      "A",        "P",    "_",        "N",    "M",   "E",       "app_name",
      " ",        "\0"s,  "Nerovane", "x",    "AAAA"};
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);

  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int count = length(random); count > 0; --count) {
      text += fragments[pick(random)];
    }
    ASSERT_EQ(replaceAppNamePlaceholderWithActualName(text),
              replacePlaceholderRestartingAtZero(text))
        << "text: " << testing::PrintToString(text);
  }
}

TEST(SubstitutionSharedRecord, UsesTheSharedRecordsName) {
  const std::string name = version::getVersionInformation().getAppName();
  EXPECT_EQ(replaceAppNamePlaceholderWithActualName("APP_NAME"), name);
}

}  // namespace
