// A guard against a substitution whose cost grows with the square of the
// number of placeholders, such as one that searches again from the start of
// the text after every replacement. Nothing is timed here: a linear routine
// handles each of these texts in well under a second (a second or two under
// ThreadSanitizer), while a quadratic one needs minutes and cannot finish
// within the CTest TIMEOUT of these tests.
#include <algorithm>
#include <cstddef>
#include <string>

#include "gtest/gtest.h"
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
void expectSubstituted(const std::string& text, const std::string& expected) {
  const std::string result =
      version::replaceAppNamePlaceholderWithActualName(text);
  ASSERT_EQ(result.size(), expected.size());
  EXPECT_TRUE(result == expected) << "the result differs from the expected";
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

}  // namespace
