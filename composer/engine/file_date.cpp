// The text of a file's modification time.
#include "composer/engine/file_date.h"

#include <ctime>

#include "platform/file_lookup.h"

namespace songloom {

std::string FileDateText(const std::string& path) {
  std::tm local{};
  if (!platform::FileModifiedTime(path, local)) return "";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
  return text;
}

}  // namespace songloom
