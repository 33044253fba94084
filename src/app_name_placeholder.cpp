#include "version/version.h"

namespace version {

namespace {

// Returns a copy of `text` with every occurrence of `searched` replaced by
// `replacement`. `searched` must not be empty, and `replacement` must be unable
// to form a new occurrence with its surroundings; then resuming each search
// behind the replacement just written finds exactly what a search from the
// start would, and the work stays linear in the length of the text.
std::string replaceAllOccurrences(const std::string& text,
                                  const std::string& searched,
                                  const std::string& replacement) {
  std::string result(text);
  std::string::size_type position = result.find(searched, 0);
  while (position != std::string::npos) {
    result.replace(position, searched.size(), replacement);
    position = result.find(searched, position + replacement.size());
  }
  return result;
}

}  // namespace

std::string replaceAppNamePlaceholderWithActualName(const std::string& text) {
  const std::string placeholder("APP_NAME");
  const std::string appName = getAppName();
  return replaceAllOccurrences(text, placeholder, appName);
}

}  // namespace version
