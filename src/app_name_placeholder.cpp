#include <string>

#include "replace_all_occurrences.h"
#include "version/version.h"

namespace version {

std::string replaceAppNamePlaceholderWithActualName(const std::string& text) {
  const std::string placeholder(internal::kPlaceholder);
  // The shared record's own name, which lives as long as the library. Tried
  // with a copy of it: the labels beginning with A 1.18 to 1.21 times as long
  // natively and 1.11 to 1.12 under wine.
  const std::string& appName = getVersionInformation().getAppName();
  return internal::replaceAllOccurrences(text, placeholder, appName);
}

}  // namespace version
