// The instrument wave record's compressed form: both channels, 8-bit scaling, empty waves.
#include <gtest/gtest.h>

#include <algorithm>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/instrument_wave.h"
#include "tests/common/recording_message_sink.h"
#include "tests/instrument_codec/compact_test_util.h"

using namespace instrument_codec;

namespace {

// Checks the step between a wave's samples and its compressed streams. MakeWave builds a record,
// Wave_ToStreams encodes its channels, and Wave_FromStreams decodes them over the samples; both
// report failure by returning false. The fixture keeps the error trap on during each test, so
// faults become return values and recorded messages.
class InstrumentWaveTest : public ::testing::Test {
 protected:
  InstrumentWaveTest() { ErrorTrapOn = true; }
  ~InstrumentWaveTest() override { ErrorTrapOn = false; }
  RecordingMessageSink sink_;
};

InstrumentWaveType MakeWave(int32_t bits, const SampleArray& left, const SampleArray& right) {
  InstrumentWaveType wave;
  wave.Bits = bits;
  // The channel count follows from whether the right array has samples, and the length is taken
  // from the left one.
  wave.Channels = right.Upper() > 0 ? 2 : 1;
  wave.Left = left;
  wave.Right = right;
  wave.Length = static_cast<int32_t>(left.Upper());
  wave.ParamA = 3;
  wave.ParamB = 1;
  return wave;
}

TEST_F(InstrumentWaveTest, NewEmptyWaveIsInTheOutputFormat) {
  OutBits = 8;
  OutChannels = 2;
  OutSampleRate = 22050;
  const InstrumentWaveType wave = NewEmptyWave();
  EXPECT_EQ(wave.Bits, 8);
  EXPECT_EQ(wave.Channels, 2);
  EXPECT_EQ(wave.SampleRate, 22050);
  EXPECT_EQ(wave.Length, 0);
  EXPECT_EQ(wave.Left.Upper(), 0);
  EXPECT_EQ(wave.Right.Upper(), 0);
  EXPECT_FALSE(wave.StreamsValid);
  EXPECT_EQ(wave.LeftStream.Upper(), 0);
}

TEST_F(InstrumentWaveTest, StereoRoundTripKeepsBothChannels) {
  const SampleArray left = MakeSignal(Signal::Sine, 2000);
  SampleArray right = MakeSignal(Signal::Silence, 2000);
  right[1] = 1;  // a right channel the encoder sees as its own
  InstrumentWaveType wave = MakeWave(16, left, right);
  ASSERT_TRUE(Wave_ToStreams(wave));
  EXPECT_TRUE(wave.StreamsValid);
  EXPECT_GT(wave.RightStream.Upper(), 0);
  // Emptied so that the samples checked below can only come from the streams.
  wave.Left.Redim(0);
  wave.Right.Redim(0);
  ASSERT_TRUE(Wave_FromStreams(wave));
  ASSERT_EQ(wave.Left.Upper(), 2000);
  ASSERT_EQ(wave.Right.Upper(), 2000);
  EXPECT_NEAR(wave.Left[500], left[500], 1000);
  EXPECT_NEAR(wave.Right[1500], 0, 20);
}

TEST_F(InstrumentWaveTest, MonoHasNoRightStreamOrChannel) {
  InstrumentWaveType wave = MakeWave(16, MakeSignal(Signal::Sine, 100), SampleArray(0));
  // A stale right stream, which encoding a mono wave has to remove. The stale right channel
  // further down does the same for decoding.
  wave.RightStream = CompactStream(9);
  ASSERT_TRUE(Wave_ToStreams(wave));
  EXPECT_EQ(wave.RightStream.Upper(), 0);
  wave.Right = SampleArray(100);
  ASSERT_TRUE(Wave_FromStreams(wave));
  EXPECT_EQ(wave.Right.Upper(), 0);
}

TEST_F(InstrumentWaveTest, EightBitSamplesAreScaledBothWays) {
  const SampleArray sine = MakeSignal(Signal::Sine, 2000);
  SampleArray left(2000);
  // The sine peaks at 20000, and 20000 / 160 is 125, which fits in 8 bits.
  for (int k = 1; k <= 2000; ++k) left[k] = static_cast<Sample>(sine[k] / 160);  // about +-125
  InstrumentWaveType wave = MakeWave(8, left, SampleArray(0));
  ASSERT_TRUE(Wave_ToStreams(wave));
  ASSERT_TRUE(Wave_FromStreams(wave));
  for (int k = 1; k <= 2000; ++k) ASSERT_NEAR(wave.Left[k], left[k], 4) << k;
}

TEST_F(InstrumentWaveTest, EightBitDecodingLimitsTheTopTo127) {
  // Streams made from 16-bit values at the ends of the range, read back as an 8-bit wave.
  SampleArray high(16);
  SampleArray low(16);
  for (int k = 1; k <= 16; ++k) {
    // 32700 / 256 is about 127.7, which would round to 128, one above the 8-bit top. The other end
    // needs no limit, as -32768 / 256 is exactly -128.
    high[k] = 32700;
    low[k] = -32768;
  }
  InstrumentWaveType wave = MakeWave(16, high, low);
  ASSERT_TRUE(Wave_ToStreams(wave));
  // Changed only after encoding, because encoding as 8-bit would scale the samples up first.
  wave.Bits = 8;
  ASSERT_TRUE(Wave_FromStreams(wave));
  // Begins one past the start because samples count from 1.
  EXPECT_EQ(*std::max_element(wave.Left.begin() + 1, wave.Left.end()), 127);
  EXPECT_EQ(wave.Left[1], 127);
  EXPECT_EQ(wave.Right[1], -128);
}

TEST_F(InstrumentWaveTest, FailuresLeaveTheRecordAsItWas) {
  InstrumentWaveType empty = MakeWave(16, SampleArray(0), SampleArray(0));
  EXPECT_FALSE(Wave_FromStreams(empty));

  InstrumentWaveType bad_step = MakeWave(16, MakeSignal(Signal::Noise, 50), SampleArray(0));
  // A ParamB of 0 must be refused before any stream is marked valid.
  bad_step.ParamB = 0;
  EXPECT_FALSE(Wave_ToStreams(bad_step));
  EXPECT_FALSE(bad_step.StreamsValid);

  // The constant 1234 lies outside the 8-bit range of -128 to 127.
  InstrumentWaveType too_loud = MakeWave(8, MakeSignal(Signal::Constant, 50), SampleArray(0));
  EXPECT_FALSE(Wave_ToStreams(too_loud));
  EXPECT_FALSE(too_loud.StreamsValid);

  InstrumentWaveType bad_left = MakeWave(16, MakeSignal(Signal::Sine, 50), SampleArray(0));
  bad_left.LeftStream = CompactStream({0, 1, 0});
  EXPECT_FALSE(Wave_FromStreams(bad_left));
  // Four calls fail above but three messages are expected, so one of the failures is silent.
  EXPECT_EQ(sink_.Messages.size(), 3u);
}

}  // namespace
