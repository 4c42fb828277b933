/*
 * Turns a CTest resource allocation into an X display name, cutting the id at the first separator
 * and accepting digits only, so "id:gpu0,slots:1" gives an empty string.
 */
#include "TestDisplay.h"

namespace testsupport {

std::string DisplayOfResource(const char* allocation) {
  if (allocation == nullptr) return "";
  const std::string text = allocation;
  const std::string prefix = "id:";
  if (text.compare(0, prefix.size(), prefix) != 0) return "";
  const size_t end = text.find_first_of(",;", prefix.size());
  const std::string id =
      text.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size());
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return "";
  return ":" + id;
}

}  // namespace testsupport
