// Duration texts.
#include "platform/time_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

TEST(SecondsToTimeText, Examples) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {.seconds = 0, .text = "00"},           {.seconds = 5, .text = "05"},
      {.seconds = 65.5f, .text = "01:05.50"}, {.seconds = 3725, .text = "1:02:05"},
      {.seconds = 59.996f, .text = "01:00"},  {.seconds = 119.999f, .text = "02:00"},
      {.seconds = 0.25f, .text = "00.25"},    {.seconds = 3600, .text = "1:00:00"},
      {.seconds = NAN, .text = "Error"},      {.seconds = 1e30f, .text = "Error"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecondsToTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
