// The play time text of the music-cycle editor.
#include "composer/cycle_editor/play_time_text.h"

#include <gtest/gtest.h>

using namespace songloom;

namespace {

TEST(PlayTimeText, MinutesAndHundredths) {
  struct Case {
    int32_t position;
    int32_t rate;
    const char* text;
  };
  const Case cases[] = {
      {.position = 22050, .rate = 44100, .text = "0:00.50"},
      {.position = 2877525, .rate = 44100, .text = "1:05.25"},
      {.position = 26460000, .rate = 44100, .text = "10:00.00"},
      {.position = 2866500, .rate = 44100, .text = "1:05.00"},
      {.position = 2645824, .rate = 44100, .text = "1:00.00"},
      {.position = 0, .rate = 44100, .text = "0:00.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayTimeText(c.position, c.rate), c.text) << c.position;
}

}  // namespace
