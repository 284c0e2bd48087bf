// Whether a batch program opens windows: the Qt platform named, or else a display.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

struct DisplayCase {
  const char* platform;  // nullptr: unset
  const char* display;
  bool expected;
};

TEST(HasDisplay, FollowsThePlatformAndTheDisplay) {
  const DisplayCase cases[] = {
      {.platform = nullptr, .display = nullptr, .expected = false},
      {.platform = nullptr, .display = ":0", .expected = true},
      {.platform = "offscreen", .display = ":0", .expected = false},
      {.platform = "minimal", .display = nullptr, .expected = false},
      {.platform = "xcb", .display = ":0", .expected = true},
      {.platform = "", .display = nullptr, .expected = false},
  };
  const char* given = std::getenv("QT_QPA_PLATFORM");
  const std::string old_platform = given ? given : "";
  ::unsetenv("WAYLAND_DISPLAY");
  for (const DisplayCase& c : cases) {
    c.platform ? ::setenv("QT_QPA_PLATFORM", c.platform, 1) : ::unsetenv("QT_QPA_PLATFORM");
    c.display ? ::setenv("DISPLAY", c.display, 1) : ::unsetenv("DISPLAY");
    EXPECT_EQ(HasDisplay(), c.expected)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
  }
  // The tests after this one run on the platform they were given.
  given ? ::setenv("QT_QPA_PLATFORM", old_platform.c_str(), 1) : ::unsetenv("QT_QPA_PLATFORM");
}

}  // namespace
