// Replacing the characters a name may not hold.
#include "composer/engine/sanitize_name.h"

#include <cstddef>
#include <utility>

namespace songloom {

namespace {

bool Allowed(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '_';
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

bool SanitizeName(std::string& Name) {
  std::string clean;
  clean.reserve(Name.size());
  bool unchanged = true;
  for (std::size_t i = 0; i < Name.size();) {
    const auto c = static_cast<unsigned char>(Name[i]);
    if (Allowed(c)) {
      clean += static_cast<char>(c);
      ++i;
      continue;
    }
    unchanged = false;
    clean += '_';
    ++i;
    // The rest of a character written in several bytes goes with its first byte.
    if (c >= 0xC0) {
      while (i < Name.size() && IsContinuation(static_cast<unsigned char>(Name[i]))) ++i;
    }
  }
  Name = std::move(clean);
  return unchanged;
}

}  // namespace songloom
