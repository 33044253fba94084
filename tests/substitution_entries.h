// Every way in which the library replaces text, for the tests and the fuzz
// check: each entry of the internal routine that this build compiles (the
// portable find loop and, where the compiler targets SSE2, the vector search),
// and the exported substitution, which replaces the placeholder by the name
// whatever it is given.
#ifndef NEROVANE_VERSION_TESTS_SUBSTITUTION_ENTRIES_H
#define NEROVANE_VERSION_TESTS_SUBSTITUTION_ENTRIES_H

#include <string>
#include <vector>

#include "replace_all_occurrences.h"
#include "substitution_checks.h"
#include "version/version.h"

struct Entry {
  const char* name;
  Routine routine;
  // Replaces "APP_NAME" by "Nerovane" only, whatever it is given.
  bool placeholderOnly;
};

inline std::string exportedSubstitution(const std::string& text,
                                        const std::string& /*searched*/,
                                        const std::string& /*replacement*/) {
  return version::replaceAppNamePlaceholderWithActualName(text);
}

inline const std::vector<Entry> kEntries = {
    {"Find", version::internal::replaceAllOccurrencesByFind, false},
#ifdef __SSE2__
    {"Sse2", version::internal::replaceAllOccurrencesBySse2, false},
#endif
    {"Exported", exportedSubstitution, true},
};

// A text searched for and its replacement.
struct Replacement {
  std::string searched;
  std::string replacement;
};

// Whether `entry` replaces as `pair` asks.
inline bool replaces(const Entry& entry, const Replacement& pair) {
  return !entry.placeholderOnly ||
         (pair.searched == "APP_NAME" && pair.replacement == "Nerovane");
}

#endif  // NEROVANE_VERSION_TESTS_SUBSTITUTION_ENTRIES_H
