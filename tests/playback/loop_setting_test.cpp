// The loop setting and loop delay read from the settings.
#include "playback/loop_setting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "platform/ini_file.h"

using namespace platform;
using namespace playback;

namespace {

// The program's settings file is shared by the whole test program: one test holds every case.
TEST(LoopSetting, SettingsGiveTheLoopAndADelayInRange) {
  struct Case {
    const char* LoopOn;
    const char* Delay;
    bool LoopPlayOn;
    int32_t LoopDelayMs;
  };
  // The loop is on only for a value that reads as 1, so "1.0" counts and "2" does not. Delays
  // round to the nearest whole number, halves to the even one: 700.5 gives 700, 701.5 gives 702. A
  // delay outside 0 to 10000 becomes 500, not the nearer limit.
  const Case cases[] = {
      {.LoopOn = "1", .Delay = "1250", .LoopPlayOn = true, .LoopDelayMs = 1250},
      {.LoopOn = "0", .Delay = "0", .LoopPlayOn = false, .LoopDelayMs = 0},
      {.LoopOn = "2", .Delay = "10000", .LoopPlayOn = false, .LoopDelayMs = 10000},
      {.LoopOn = " 1 ", .Delay = "20000", .LoopPlayOn = true, .LoopDelayMs = 500},
      {.LoopOn = "yes", .Delay = "-1", .LoopPlayOn = false, .LoopDelayMs = 500},
      {.LoopOn = "1.0", .Delay = "700.5", .LoopPlayOn = true, .LoopDelayMs = 700},
      {.LoopOn = "", .Delay = "701.5", .LoopPlayOn = false, .LoopDelayMs = 702},
      {.LoopOn = "1", .Delay = "1E300", .LoopPlayOn = true, .LoopDelayMs = 500},
  };
  std::remove(AppIniPath().c_str());
  // Both start at values other than the defaults, so the read without a settings file must really
  // overwrite them.
  LoopPlayOn = true;
  LoopDelayMs = 7;
  LoopSetting_Read();
  EXPECT_FALSE(LoopPlayOn);
  EXPECT_EQ(LoopDelayMs, 500);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.LoopOn << " / " << c.Delay);
    WriteAppIni(kLoopSection, kLoopOnKey, c.LoopOn);
    // The options dialog writes the key with a trailing blank; it is the same key.
    WriteAppIni(kLoopSection, "LoopDelay ", c.Delay);
    LoopSetting_Read();
    EXPECT_EQ(LoopPlayOn, c.LoopPlayOn);
    EXPECT_EQ(LoopDelayMs, c.LoopDelayMs);
  }
  // Leaves no settings behind for the tests that share this file.
  std::remove(AppIniPath().c_str());
}

// The range applies to the rounded delay: 10000.4 is still 10000, but 10000.6 would be 10001 and
// falls back to 500.
TEST(LoopSetting, DelayLimit) {
  EXPECT_EQ(LoopDelay_Limit(0.5 * 1000), 500);
  EXPECT_EQ(LoopDelay_Limit(1.25 * 1000), 1250);
  EXPECT_EQ(LoopDelay_Limit(10000.4), 10000);
  EXPECT_EQ(LoopDelay_Limit(10000.6), 500);
  EXPECT_EQ(LoopDelay_Limit(-0.4), 0);
  EXPECT_EQ(LoopDelay_Limit(std::numeric_limits<double>::quiet_NaN()), 500);
}

TEST(LoopSetting, ComposerSourceReadsTheCurrentValues) {
  // Taken before the values are set, so the checks pass only if the source looks them up at each
  // call instead of keeping a copy.
  const PlayLoopSource source = ComposerLoopSource();
  LoopPlayOn = true;
  LoopDelayMs = 1234;
  EXPECT_TRUE(source.LoopPlayOn());
  EXPECT_EQ(source.LoopDelayMs(), 1234);
  LoopPlayOn = false;
  EXPECT_FALSE(source.LoopPlayOn());
}

}  // namespace
