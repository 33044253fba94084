// Texts that put occurrences and failed candidates of a searched text at the
// borders of the vector search: its steps take 64 positions, then 16, then a
// last window of 16 that ends at the text's end.
#ifndef NEROVANE_VERSION_TESTS_FAILED_CANDIDATES_H
#define NEROVANE_VERSION_TESTS_FAILED_CANDIDATES_H

#include <cstddef>
#include <random>
#include <string>
#include <vector>

// `searched` with its byte at `position` changed: a near miss that fails
// there, on the last byte too.
inline std::string nearMiss(const std::string& searched, std::size_t position) {
  std::string miss = searched;
  miss[position] = static_cast<char>(miss[position] ^ 0x20);
  return miss;
}

// Behind every lead of filler up to two steps and a vector, a near miss that
// fails at each byte of `searched` in turn, then an occurrence, then filler
// of up to 22 bytes: near misses and occurrences at every place in a step,
// across the steps' borders and in the last window.
inline std::vector<std::string> textsWithFailedCandidates(
    const std::string& searched) {
  const char filler = searched.find('-') == std::string::npos ? '-' : '.';
  std::vector<std::string> texts;
  for (std::size_t lead = 0; lead <= 2 * 64 + 16; ++lead) {
    for (std::size_t failing = 0; failing < searched.size(); ++failing) {
      texts.push_back(std::string(lead, filler) + nearMiss(searched, failing) +
                      searched +
                      std::string((lead * 7 + failing) % 23, filler));
    }
  }
  return texts;
}

// Twenty texts of 48 KiB or more, made of `fragments` picked at random: with
// heads, tails and single bytes of the text looked for among the fragments,
// many candidates fail, at every place in the search's steps.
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
