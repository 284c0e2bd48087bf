// The output format read from the settings.
#include <gtest/gtest.h>

#include <cstdio>

#include "composer/engine/output_format.h"
#include "platform/ini_file.h"

using namespace platform;
using namespace songloom;

namespace {

// The program's settings file is shared by the whole test program: one test holds every case.
TEST(OutputFormat, SettingsGiveAllowedValuesOrDefaults) {
  // The three settings are checked separately, so one row can mix kinds of input. A leading blank
  // is accepted, while 3 channels, 48000 and 24 bits each fall back to 2, 44100 and 16. The text
  // "1.5" gives 2 channels rather than being cut down to 1.
  struct Case {
    const char* channels;
    const char* rate;
    const char* bits;
    int32_t out_channels, out_rate, out_bits;
  };
  const Case cases[] = {
      {.channels = "1",
       .rate = "22050",
       .bits = "8",
       .out_channels = 1,
       .out_rate = 22050,
       .out_bits = 8},
      {.channels = "3",
       .rate = "48000",
       .bits = "24",
       .out_channels = 2,
       .out_rate = 44100,
       .out_bits = 16},
      {.channels = " 1",
       .rate = " 11025",
       .bits = " 8",
       .out_channels = 1,
       .out_rate = 11025,
       .out_bits = 8},
      {.channels = "1.5",
       .rate = "abc",
       .bits = "",
       .out_channels = 2,
       .out_rate = 44100,
       .out_bits = 16},
  };
  // With the file gone, the first read finds no settings at all, so the values checked next are
  // the plain defaults.
  std::remove(AppIniPath().c_str());
  OutputFormat_ReadSettings();
  EXPECT_EQ(OutChannels, 2);
  EXPECT_EQ(OutSampleRate, 44100);
  EXPECT_EQ(OutBits, 16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    WriteAppIni("Wave File Format", "Channal", c.channels);
    WriteAppIni("Wave File Format", "Sample Rate", c.rate);
    WriteAppIni("Wave File Format", "Sample Size", c.bits);
    // The globals still hold the previous row's result here. The second row thus also proves that
    // a refused value replaces 22050 with the default instead of leaving it.
    OutputFormat_ReadSettings();
    EXPECT_EQ(OutChannels, c.out_channels);
    EXPECT_EQ(OutSampleRate, c.out_rate);
    EXPECT_EQ(OutBits, c.out_bits);
  }
  // The last row's values must not reach other tests through the shared file.
  std::remove(AppIniPath().c_str());
}

}  // namespace
