// Time texts of seconds.
#include "platform/time_text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(SecondsToTimeText, Examples) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {0, "00"},
      {5.5f, "05.50"},
      {60, "01:00"},
      {65, "01:05"},
      {600.25f, "10:00.25"},
      {3599, "59:59"},
      {3600, "1:00:00"},
      {3600.5f, "1:00:00.50"},
      {3725.5f, "1:02:05.50"},
      {36000, "10:00:00"},
      // Rounded to hundredths before the split, so no "60" seconds can appear.
      {59.996f, "01:00"},
      {119.999f, "02:00"},
      {65.5f, "01:05.50"},
      {5, "05"},
      {3725, "1:02:05"},
      {-30, "59:30"},
      {2.2e9f, "Error"},
  };
  for (const auto& c : cases) EXPECT_EQ(SecondsToTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
