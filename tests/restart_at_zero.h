// The replacement loop in its plainest form, the reference that the
// library's substitution is checked and measured against: after every
// replacement the search starts again at position 0. Correct for any
// replacement that cannot form a new occurrence, and quadratic in the number
// of occurrences.
#ifndef NEROVANE_VERSION_TESTS_RESTART_AT_ZERO_H
#define NEROVANE_VERSION_TESTS_RESTART_AT_ZERO_H

#include <string>

inline std::string replaceRestartingAtZero(const std::string& text,
                                           const std::string& searched,
                                           const std::string& replacement) {
  std::string result = text;
  for (auto position = result.find(searched, 0); position != std::string::npos;
       position = result.find(searched, 0)) {
    result.replace(position, searched.size(), replacement);
  }
  return result;
}

inline std::string replacePlaceholderRestartingAtZero(const std::string& text) {
  return replaceRestartingAtZero(text, "APP_NAME", "Nerovane");
}

#endif  // NEROVANE_VERSION_TESTS_RESTART_AT_ZERO_H
