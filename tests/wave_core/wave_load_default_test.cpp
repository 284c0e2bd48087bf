// The default wave from "Default.wav" beside the program. This test program runs from a folder
// of its own, so the file it writes there is seen by no other test.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_file.h"

using namespace platform;
using namespace wavecore;

namespace {

// One test case: the cases share the program's folder and must not run side by side.
TEST(WaveLoadDefault, FileInItsOwnFormatOrTheClick) {
  const WaveFormat cd;  // 16-bit stereo at 44100
  const std::string path = ProgramFolder() + "/Default.wav";
  std::remove(path.c_str());
  RecordingMessageSink sink;

  const WaveType click = Wave_LoadDefault(cd);
  EXPECT_EQ(click, Wave_MakeDefault(cd));
  EXPECT_EQ(click.Length, 265);

  WaveType own = MakeWave({-128, 0, 127}, {}, 8, 11025);
  ASSERT_TRUE(Wave_WriteFile(own, path));
  const WaveType loaded = Wave_LoadDefault(cd);
  EXPECT_EQ(loaded.Bits, 8);
  EXPECT_EQ(loaded.Channels, 1);
  EXPECT_EQ(loaded.SampleRate, 11025);
  EXPECT_EQ(SamplesOf(loaded.Left), SamplesOf(own.Left));
  EXPECT_TRUE(sink.Messages.empty());

  WriteTextFile(path, "too short to be a wave");
  EXPECT_EQ(Wave_LoadDefault(cd), click);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "No wave Data found in file");
  std::remove(path.c_str());
}

}  // namespace
