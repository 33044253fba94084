#include <string>

#include "replace_all_occurrences.h"
#include "version/version.h"

namespace version {

std::string replaceAppNamePlaceholderWithActualName(const std::string& text) {
  const std::string appName = getAppName();
  return internal::replacePlaceholder(text, appName);
}

}  // namespace version
