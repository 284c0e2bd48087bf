// The default collection's waves that the build puts beside the programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"
#include "wave_core/wave_file.h"

using namespace platform;
using namespace wavecore;

namespace {

// Reads each of the nine collection waves from the build's folder, first as raw bytes for the RIFF
// and WAVE marks and then through Wave_ReadFile, and collects the samples in a set, where a
// repeated wave would lower the final size below 9.
TEST(CollectionWaves, TheNineWavesAreShortDistinctSixteenBitFiles) {
  const std::string bin = SuiteVariable("SUITE_BIN_DIR");
  RecordingMessageSink messages;
  std::set<std::vector<Sample>> distinct;
  for (const char* name : {"Drum1.Wav", "Drum2.Wav", "Drum3.Wav", "Chick.Wav", "Dog.Wav",
                           "Buff.Wav", "Bell.Wav", "Earth.Wav", "Boil.Wav"}) {
    SCOPED_TRACE(name);
    const std::string path = bin + "/Samples/Collection/" + name;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");

    const WaveType wave = Wave_ReadFile(path, 0);
    EXPECT_EQ(wave.Bits, 16);
    EXPECT_EQ(wave.SampleRate, 44100);
    // The limits are 4410 and 88200 samples, a tenth of a second and two seconds.
    EXPECT_GT(wave.Length, 44100 / 10);
    EXPECT_LT(wave.Length, 2 * 44100);
    // Samples are numbered from 1, so element 0 is left out.
    std::vector<Sample> samples(wave.Left.begin() + 1, wave.Left.end());
    int peak = 0;
    for (Sample s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000) << "too quiet";
    EXPECT_EQ(samples.front(), 0) << "starts with a click";
    distinct.insert(std::move(samples));
  }
  EXPECT_EQ(distinct.size(), 9u);
  EXPECT_TRUE(messages.Messages.empty());
}

}  // namespace
