// A copy of a string that owns its own buffer. Where strings share their
// buffer on copy (the old, copy-on-write string ABI), a plain copy of the
// caller's text would change along with it if the library wrote through that
// buffer; this one keeps the bytes as they were.
#ifndef NEROVANE_VERSION_TESTS_DEEP_COPY_H
#define NEROVANE_VERSION_TESTS_DEEP_COPY_H

#include <string>

inline std::string deepCopy(const std::string& text) {
  return std::string(text.data(), text.size());
}

#endif  // NEROVANE_VERSION_TESTS_DEEP_COPY_H
