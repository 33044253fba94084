// Texts that make the search move, or not, from one byte of the text looked
// for to the next: the search scans for one of its bytes, and moves on when a
// failed comparison follows the previous one within kPoorAnchorSpan bytes.
#ifndef NEROVANE_VERSION_TESTS_FAILED_CANDIDATES_H
#define NEROVANE_VERSION_TESTS_FAILED_CANDIDATES_H

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "replace_all_occurrences.h"

// Each byte of `searched` in turn, alone between filler, the bytes spaced
// just within, at and just beyond the span, with an occurrence after every
// first, second or third of them and one ending the text: whichever byte the
// search scans for when an occurrence comes, the occurrence must be found.
inline std::vector<std::string> textsWithFailedCandidates(
    const std::string& searched) {
  const char filler = searched.find('-') == std::string::npos ? '-' : '.';
  const std::size_t span = version::internal::kPoorAnchorSpan;
  std::vector<std::string> texts;
  for (std::size_t spacing = span - 1; spacing <= span + 2; ++spacing) {
    for (std::size_t every = 1; every <= 3; ++every) {
      std::string text;
      for (std::size_t n = 1; n <= 3 * searched.size(); ++n) {
        text.append(spacing - 1, filler);
        text += searched[n % searched.size()];
        if (n % every == 0) text += searched;
      }
      texts.push_back(text + searched);
    }
  }
  return texts;
}

// Twenty texts of 48 KiB or more, made of `fragments` picked at random: with
// heads, tails and single bytes of the text looked for among the fragments,
// the search moves on from byte to byte many times in each.
inline std::vector<std::string> longTextsOf(
    const std::vector<std::string>& fragments) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
  std::vector<std::string> texts(20);
  for (std::string& text : texts) {
    while (text.size() < 48 * 1024) text += fragments[pick(random)];
  }
  return texts;
}

#endif  // NEROVANE_VERSION_TESTS_FAILED_CANDIDATES_H
