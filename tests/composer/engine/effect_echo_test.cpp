// The echo: high-frequency settings, repeat starts, volumes, and the running mix against one
// mix of every repeat.
#include "composer/engine/effect_echo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "composer/engine/effect_default.h"
#include "composer/engine/effect_equalizer.h"
#include "composer/engine/output_format.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_mix.h"

using namespace wavecore;
using namespace songloom;

namespace {

// Checks the echo against worked numbers and against a slower mix that keeps every repeat as its
// own wave. Echo and DefaultEcho build the settings, Echo_RepeatStarts gives the positions of the
// repeats, and Effect_Echo makes the sound from the same settings. The random shifts are reseeded
// on each call, which lets a test ask for the starts separately and still match the effect. The
// output format is global, so the fixture sets it before each test.
EchoEffectType Echo(const std::vector<EchoEntryType>& entries) {
  EchoEffectType effect;
  effect.EntryCount = static_cast<int32_t>(entries.size());
  effect.Entries.Redim(effect.EntryCount);
  for (std::size_t e = 0; e < entries.size(); ++e) effect.Entries[e + 1] = entries[e];
  return effect;
}

EchoEffectType DefaultEcho() {
  EchoEffectType effect;
  Effect_DefaultEcho(effect);
  return effect;
}

// A test may change these globals for itself, as the mono one does, because the next SetUp puts
// them back.
class EchoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OutBits = 16;
    OutChannels = 2;
    OutSampleRate = 44100;
  }
};

TEST_F(EchoTest, HighFrequencyLevelsFollowTheTable) {
  struct Case {
    int32_t Percent;
    std::vector<int32_t> Levels;
  };
  // The rows fit one rule: the top level is half the distance below 100 percent or a sixth of the
  // distance above, and each lower level is half the one over it. For 50 percent this gives -25,
  // -12.5 and -6.25, rounded to -25, -12 and -6, with halves going to the even number. The lowest
  // level stays 0.
  for (const Case& c :
       {Case{.Percent = 1, .Levels = {0, -12, -25, -50}},
        Case{.Percent = 50, .Levels = {0, -6, -12, -25}},
        Case{.Percent = 90, .Levels = {0, -1, -2, -5}}, Case{.Percent = 99, .Levels = {0, 0, 0, 0}},
        Case{.Percent = 101, .Levels = {0, 0, 0, 0}}, Case{.Percent = 150, .Levels = {0, 2, 4, 8}},
        Case{.Percent = 200, .Levels = {0, 4, 8, 17}}}) {
    const EqualizerEffectType setting = Echo_HiFiSetting(c.Percent);
    EXPECT_EQ(setting.BandCount, 4);
    EXPECT_EQ(setting.Active, 1);
    // Slot 0 of the levels is unused, so the comparison begins after it.
    EXPECT_EQ(std::vector<int32_t>(setting.Levels.begin() + 1, setting.Levels.end()), c.Levels)
        << c.Percent;
  }
}

TEST_F(EchoTest, DefaultEntryStartsItsRepeatsAtTheDelaysWithinTheJitter) {
  const std::vector<int32_t> starts = Echo_RepeatStarts(DefaultEcho(), 44100);
  ASSERT_EQ(starts.size(), 8u);
  // The first repeat comes at exactly 0.1 s, without jitter.
  EXPECT_EQ(starts[0], 4410);
  for (int r = 2; r <= 8; ++r) {
    const double planned = (0.1 + 0.05 * (r - 1)) * 44100;
    // Repeat 2 is planned at 0.15 * 44100 = 6615 and may lie 220.5 samples to either side; the
    // extra 1 allows for rounding.
    EXPECT_LE(std::abs(starts[r - 1] - planned), 0.005 * 44100 + 1) << r;
  }
  EXPECT_EQ(Echo_RepeatStarts(DefaultEcho(), 44100), starts);  // reseeded: the same every time

  const WaveType result = Effect_Echo(MakeWave(SineSamples(44100, 0.07, 16000)), DefaultEcho());
  // The last repeat plays out in full, so the result ends one input length after its start.
  EXPECT_EQ(result.Length, starts.back() + 44100);  // about 1.45 s
  EXPECT_EQ(result, Effect_Echo(MakeWave(SineSamples(44100, 0.07, 16000)), DefaultEcho()));
}

TEST_F(EchoTest, NoJitterPutsLaterRepeatsExactlyOnTheInterval) {
  const std::vector<int32_t> starts = Echo_RepeatStarts(Echo({{.FirstDelay = 0.25f,
                                                               .NextDelay = 0.5f,
                                                               .Nos = 4,
                                                               .VolPercent = 50,
                                                               .VaryPercent = 0,
                                                               .HiFiVolPercent = 100}}),
                                                        11025);
  // Each start is rounded from its own exact time: 0.75 s * 11025 = 8268.75 gives 8269. Adding an
  // already rounded interval each time would drift away from these numbers.
  EXPECT_EQ(starts, (std::vector<int32_t>{2756, 8269, 13781, 19294}));
}

TEST_F(EchoTest, RepeatsChainTheirVolumesAcrossEntries) {
  // One impulse; unfiltered repeats at 50 % then 20 % of the one before.
  const WaveType result = Effect_Echo(MakeWave({10000}), Echo({{.FirstDelay = 0.001f,
                                                                .NextDelay = 0.001f,
                                                                .Nos = 2,
                                                                .VolPercent = 50,
                                                                .VaryPercent = 0,
                                                                .HiFiVolPercent = 100},
                                                               {.FirstDelay = 0.01f,
                                                                .NextDelay = 0.001f,
                                                                .Nos = 2,
                                                                .VolPercent = 20,
                                                                .VaryPercent = 0,
                                                                .HiFiVolPercent = 100}}));
  // Starts 44, 88, 441 and 485 (0.001 s = 44.1 samples); sample 1 of each lands one further.
  EXPECT_EQ(result.Length, 486);
  // The original stays at its place and full volume. The second entry's delay counts from the
  // start of the wave, but its volume goes on from the first entry's last repeat: 2500 * 0.2 =
  // 500, then 100.
  EXPECT_EQ(result.Left[1], 10000);
  EXPECT_EQ(result.Left[45], 5000);
  EXPECT_EQ(result.Left[89], 2500);
  EXPECT_EQ(result.Left[442], 500);
  EXPECT_EQ(result.Left[486], 100);
}

TEST_F(EchoTest, RunningMixEqualsOneMixOfEveryRepeat) {
  OutChannels = 1;  // stereo input into a mono output: every repeat is folded down
  const std::vector<Sample> left = SineSamples(3000, 0.07, 16000);
  const std::vector<Sample> right = SineSamples(3000, 0.31, 16000);
  const WaveType input = MakeWave(left, right);
  // The 180 percent is chosen to reach the limits: 16000 becomes 28800, and the next repeat would
  // be 51840 without the filter, so the clamping is exercised too.
  const EchoEffectType effect = Echo({{.FirstDelay = 0.01f,
                                       .NextDelay = 0.02f,
                                       .Nos = 3,
                                       .VolPercent = 180,
                                       .VaryPercent = 40,
                                       .HiFiVolPercent = 30},
                                      {.FirstDelay = 0.005f,
                                       .NextDelay = 0.03f,
                                       .Nos = 2,
                                       .VolPercent = 70,
                                       .VaryPercent = 100,
                                       .HiFiVolPercent = 170}});

  // One list holds the starts of both entries in order, three and then two.
  const std::vector<int32_t> starts = Echo_RepeatStarts(effect, 44100);
  // Slot 1 is the original at position 0; the repeats are added behind it.
  NumberedArray<WaveType> copies(1);
  NumberedArray<WavePlaceType> places(1);
  copies[1] = input;
  places[1] = {.Start = 0, .WaveNo = 1};
  // Kept outside both loops because each repeat is made from the one before, also across entries.
  WaveType copy = input;
  for (int32_t e = 1; e <= effect.EntryCount; ++e) {
    const EchoEntryType& entry = effect.Entries[e];
    for (int32_t r = 1; r <= entry.Nos; ++r) {
      const float v = static_cast<float>(entry.VolPercent / 100.0);
      for (SampleArray* channel : {&copy.Left, &copy.Right}) {
        for (int i = 1; i <= copy.Length; ++i) {
          // The results are compared sample for sample, so the single-precision product, the
          // rounding and the clamping all count here.
          const double value = std::nearbyint(static_cast<float>((*channel)[i]) * v);
          (*channel)[i] = static_cast<Sample>(std::clamp(value, -32768.0, 32767.0));
        }
      }
      // The filter comes after the volume and its output feeds the next repeat, so the
      // high-frequency change builds up from repeat to repeat.
      copy = Effect_Equalizer(copy, Echo_HiFiSetting(entry.HiFiVolPercent));
      const int64_t n = copies.Upper() + 1;
      copies.RedimPreserve(n);
      places.RedimPreserve(n);
      copies[n] = copy;
      // The starts count from 0 and slot 1 is the original, so the first repeat, in slot 2, takes
      // starts[0].
      places[n] = {.Start = starts[n - 2], .WaveNo = static_cast<int32_t>(n)};
    }
  }
  WaveType expected;
  // The copies stay stereo up to this point; the single mix folds them all down to the mono
  // output.
  wavecore::Wave_Mix(copies, places, 100, 0, 100, expected, OutputFormat());

  const WaveType result = Effect_Echo(input, effect);
  EXPECT_EQ(result.Channels, 1);
  EXPECT_EQ(result.Length, expected.Length);
  EXPECT_EQ(SamplesOf(result.Left), SamplesOf(expected.Left));
}

TEST_F(EchoTest, NoEntriesOrNoSamples) {
  // With no entries the original samples come through unchanged.
  const WaveType alone = Effect_Echo(MakeWave({100, -200, 300}, {1, 2, 3}), Echo({}));
  EXPECT_EQ(SamplesOf(alone.Left), (std::vector<Sample>{100, -200, 300}));
  EXPECT_EQ(alone.Channels, 2);
  // An empty wave stays empty even though the default echo has repeats to place.
  EXPECT_EQ(Effect_Echo(MakeWave({}), DefaultEcho()).Length, 0);
}

TEST_F(EchoTest, DelaysBeyondTheEditorLeaveTheEffectOutWithOneMessage) {
  RecordingMessageSink sink;
  const WaveType input = MakeWave(SineSamples(100, 0.07, 16000));
  // A delay of 1e9 s is about 4.4e13 samples, far more than a 32-bit start can hold, so the input
  // comes back as it was.
  EXPECT_EQ(Effect_Echo(input, Echo({{.FirstDelay = 1e9f,
                                      .NextDelay = 0.1f,
                                      .Nos = 1,
                                      .VolPercent = 80,
                                      .HiFiVolPercent = 100}})),
            input);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].Text.find("echo"), std::string::npos);
}

}  // namespace
