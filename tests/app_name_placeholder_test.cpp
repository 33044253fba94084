/*
 * Checks replaceAppNamePlaceholderWithActualName on texts with known results: exact,
 * case-sensitive occurrences of APP_NAME become Nerovane, and the bytes around them stay. One
 * parameterised body runs two sets of cases, a written table and a generated one in which a single
 * letter is flipped. A last test builds a text with 5000 placeholders.
 */
#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "substitution_checks.h"
#include "version/version.h"

namespace {

using namespace std::string_literals;
using version::replaceAppNamePlaceholderWithActualName;

// The name becomes part of the test's name through caseName, so it may hold only letters, digits
// and underscores and must be unique within its instantiation.
struct SubstitutionCase {
  std::string name;
  std::string text;
  std::string expected;
};

// GoogleTest finds this by the type's namespace; without it a failing case would be shown as raw
// bytes.
void PrintTo(const SubstitutionCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class Substitution : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitution, ReplacesExactlyThePlaceholders) {
  const std::string& text = GetParam().text;
  // Has to be taken before the call, or it would record a text already changed.
  const std::string original = deepCopy(text);
  EXPECT_EQ(replaceAppNamePlaceholderWithActualName(text), GetParam().expected);
  EXPECT_EQ(text, original) << "the call changed the caller's text";
}

std::string caseName(const testing::TestParamInfo<SubstitutionCase>& info) {
  return info.param.name;
}

// Texts with zero bytes need the s suffix, since a plain literal converted to std::string ends at
// its first zero byte. In "AAAAAPP_NAME" the candidates at 0 to 3 fail and the one at 4 matches,
// which leaves four letters A in front of the name.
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
    caseName);

// The placeholder with one letter in the other case, one case per letter: no
// placeholder, whether alone, beside a whole placeholder or inside a word.
std::vector<SubstitutionCase> placeholdersWithOneLetterFlipped() {
  const std::string placeholder = "APP_NAME";
  std::vector<SubstitutionCase> cases;
  for (std::size_t position = 0; position < placeholder.size(); ++position) {
    // std::isalpha and std::tolower are undefined for negative values other than EOF, which a
    // plain char can hold.
    const auto letter = static_cast<unsigned char>(placeholder[position]);
    // The underscore at position 3 has no other case, so there is no LetterAt3 and seven cases
    // result.
    if (!std::isalpha(letter)) continue;
    std::string flipped = placeholder;
    // Position 0 gives "aPP_NAME", so the text is "aPP_NAME APP_NAME xaPP_NAMEy" and only its
    // middle word changes.
    flipped[position] = static_cast<char>(std::tolower(letter));
    cases.push_back(SubstitutionCase{
        "LetterAt" + std::to_string(position),
        flipped + " APP_NAME x" + flipped + "y",
        flipped + " Nerovane x" + flipped + "y",
    });
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(CaseFlipped, Substitution,
                         testing::ValuesIn(placeholdersWithOneLetterFlipped()),
                         caseName);

TEST(SubstitutionScale, ManyPlaceholdersAmongWordsKeepTheirOrder) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    // The number makes each word unique, so a piece that is lost, doubled or moved shows in the
    // comparison.
    const std::string word = "w" + std::to_string(i) + " ";
    text += word + "APP_NAME ";
    expected += word + "Nerovane ";
  }
  EXPECT_EQ(replaceAppNamePlaceholderWithActualName(text), expected);
}

}  // namespace
