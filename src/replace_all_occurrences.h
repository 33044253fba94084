// The routine behind the placeholder substitution. Internal to the library:
// it is not exported, and only the substitution and the tests include it.
#ifndef NEROVANE_VERSION_SRC_REPLACE_ALL_OCCURRENCES_H
#define NEROVANE_VERSION_SRC_REPLACE_ALL_OCCURRENCES_H

#include <cstddef>
#include <string>

namespace version::internal {

// The search scans for one byte of the text looked for, and moves on to the
// next byte when a failed comparison follows the previous one, or the start of
// the text, within this many bytes. A failed comparison costs about as much as
// copying this many bytes, so a byte that fails so often makes the search cost
// more than the copy.
constexpr std::size_t kPoorAnchorSpan = 256;

// Returns a copy of `text` with every occurrence of `searched` replaced by
// `replacement`, from left to right. `searched` must not be empty, and
// `replacement` must be unable to form a new occurrence with its
// surroundings: it holds no occurrence, does not begin with a tail or end with
// a head of `searched`, and cannot be found inside it. Then resuming each
// search behind the replacement just written finds exactly what a search from
// the start would, and the work stays linear in the length of the text.
std::string replaceAllOccurrences(const std::string& text,
                                  const std::string& searched,
                                  const std::string& replacement);

}  // namespace version::internal

#endif  // NEROVANE_VERSION_SRC_REPLACE_ALL_OCCURRENCES_H
