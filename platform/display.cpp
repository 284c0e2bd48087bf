// Reading the environment that decides where windows go.
#include "platform/display.h"

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool HasDisplay() {
  if (IsSet("QT_QPA_PLATFORM")) {
    const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
    return !platform.starts_with("offscreen") && !platform.starts_with("minimal");
  }
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace platform
