// The routine behind the placeholder substitution. Internal to the library:
// it is not exported, and only the substitution and the tests include it.
#ifndef NEROVANE_VERSION_SRC_REPLACE_ALL_OCCURRENCES_H
#define NEROVANE_VERSION_SRC_REPLACE_ALL_OCCURRENCES_H

#include <string>

namespace version::internal {

// What the exported substitution replaces by the application's name.
inline constexpr char kPlaceholder[] = "APP_NAME";

// Returns a copy of `text` with every occurrence of `searched` replaced by
// `replacement`, from left to right. `searched` must not be empty: an empty
// one is the caller's error, which only the vector search's debug asserts
// check. `replacement` must be unable to form a new occurrence with its
// surroundings: it holds no occurrence of `searched`, does not begin with a
// tail or end with a head of it, and cannot be found inside `searched`. Then
// resuming each search behind the replacement just written finds exactly what a
// search from the start would. The work is linear in the length of the text for
// a given `searched`: each position costs a test, and each candidate a compare
// of up to its length, so at most the text's length times that of `searched`. A
// replacement that breaks this rule, the empty one among them, gets the result
// of one left-to-right replacement: the occurrences in `text` as given are
// replaced and the new ones left, with no read outside the texts.
//
// Where the compiler targets SSE2 this is replaceAllOccurrencesBySse2,
// elsewhere replaceAllOccurrencesByFind: chosen when the library is built,
// with nothing to decide at load or at run time.
std::string replaceAllOccurrences(const std::string& text,
                                  const std::string& searched,
                                  const std::string& replacement);

// The portable routine: std::string::find, resuming behind each replacement.
std::string replaceAllOccurrencesByFind(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement);

#ifdef __SSE2__
// The same result from the vector search of occurrence_search.h.
std::string replaceAllOccurrencesBySse2(const std::string& text,
                                        const std::string& searched,
                                        const std::string& replacement);
#endif

}  // namespace version::internal

#endif  // NEROVANE_VERSION_SRC_REPLACE_ALL_OCCURRENCES_H
