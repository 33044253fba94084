/*
 * Returns a copy of a text with the application's name in place of each placeholder.
 */
#include <string>

#include "replace_all_occurrences.h"
#include "version/version.h"

namespace version {

std::string replaceAppNamePlaceholderWithActualName(const std::string& text) {
  const std::string placeholder(internal::kPlaceholder);
  const std::string appName = getAppName();
  // Matches inside longer words count too: `MY_APP_NAME` also changes.
  return internal::replaceAllOccurrences(text, placeholder, appName);
}

}  // namespace version
