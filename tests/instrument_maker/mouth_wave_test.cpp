// The mouth generator.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument_maker/mouth_wave.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// Checks the generator that builds a sound cycle by cycle from mouth parts and puts framing waves
// before and after it. The helpers build sources with simple parts, flat in shape, so that
// non-zero samples show where a part sounds, and Mouth makes them with fixed settings. Expected
// lengths are counted in base periods from StandardBasePeriod. Segment lengths are random and
// differ from make to make, so the tests check bounds and lengths rather than exact body samples.
WaveType Mouth(MakeContext& context, SoundSourceType& source, int32_t peak = 100) {
  return MakeMouthWave(context, source, 1.0, 0, peak);
}

// One part of one flat segment over the span.
MouthPartType OneSegment(int32_t start, int32_t end) {
  MouthPartType part = MouthPart(1);
  part.SegmentShape = FlatCurve(50);
  part.StartPercent = start;
  part.EndPercent = end;
  return part;
}

// Without the end wave.
SoundSourceType WithParts(const std::vector<MouthPartType>& parts) {
  SoundSourceType source = MouthSource(parts);
  source.MouthWaves[2] = InstrumentWaveType{};
  return source;
}

// A framing wave of Length samples of the given value.
InstrumentWaveType Framing(int32_t bits, int32_t rate, int32_t length, Sample value) {
  InstrumentWaveType wave;
  wave.Bits = bits;
  wave.Channels = 1;
  wave.SampleRate = rate;
  wave.Length = length;
  wave.Left.Redim(length);
  // The right column stays empty because the wave is mono; in two-channel output its samples are
  // still expected on both sides.
  wave.Right.Redim(0);
  for (int32_t i = 1; i <= length; ++i) wave.Left[i] = value;
  return wave;
}

TEST(MouthWave, EmptySpanBecomesTheWholeCycle) {
  RecordingContext context;
  // One span is empty and the other runs backwards. Both are corrected in the source itself, which
  // is why it is passed by reference.
  SoundSourceType source = WithParts({OneSegment(0, 0), OneSegment(70, 30)});
  Mouth(context, source);
  for (int32_t p = 1; p <= 2; ++p) {
    EXPECT_EQ(source.MouthParts[p].StartPercent, 0);
    EXPECT_EQ(source.MouthParts[p].EndPercent, 100);
  }
}

TEST(MouthWave, SegmentLengthsJitterByFivePercent) {
  RecordingContext context;
  SoundSourceType source = WithParts({OneSegment(0, 50)});
  const WaveType wave = Mouth(context, source);
  const int32_t period = StandardBasePeriod();
  int32_t shortest = period;
  int32_t longest = 0;
  for (int32_t start = 0; start + period <= wave.Length; start += period) {
    int32_t sounding = 0;
    // The shape is flat and not zero, so the count of non-zero samples in a cycle is the length of
    // its segment.
    for (int32_t m = 1; m <= period; ++m) sounding += wave.Left[start + m] != 0;
    shortest = std::min(shortest, sounding);
    longest = std::max(longest, sounding);
  }
  const double span = 0.5 * period;
  // One sample of slack covers rounding: with a period of 100 the span is 50 and the bounds are 46
  // and 54.
  EXPECT_GE(shortest, std::floor(0.95 * span) - 1);
  EXPECT_LE(longest, std::ceil(1.05 * span) + 1);
  EXPECT_LT(shortest, longest);  // the lengths do vary
}

TEST(MouthWave, OverhangIsAddedUnderTheNextCycle) {
  RecordingContext context;
  SoundSourceType source = WithParts({OneSegment(50, 150)});
  const WaveType wave = Mouth(context, source);
  const int32_t period = StandardBasePeriod();
  // The first cycle starts silent; the later ones begin under the one before.
  EXPECT_EQ(wave.Left[1], 0);
  EXPECT_NE(wave.Left[period + 1], 0);
  // Half a second is 22050 samples, rounded up to whole periods; a period of 100 would give 22100.
  // The last cycle's overhang reaches past that.
  EXPECT_GT(wave.Length, (22050 + period - 1) / period * period);
}

TEST(MouthWave, FramingWaves) {
  RecordingContext context;
  SoundSourceType source = WithParts({OneSegment(0, 50)});  // no overhang: a body of whole periods
  // Only the length of this wave is used later, since the next make draws other segment lengths.
  const WaveType body = Mouth(context, source);
  source.MouthWaves[1] = Framing(16, 44100, 0, 0);  // left out
  source.MouthWaves[2] = Framing(16, 44100, 100, 1000);
  source.Volume = 50;
  WaveType wave = Mouth(context, source);
  EXPECT_EQ(wave.Length, body.Length + 100);
  // The source volume of 50 percent applies to the framing waves too, so 1000 becomes 500.
  EXPECT_EQ(wave.Left[body.Length + 1], 500);
  EXPECT_EQ(wave.Left[wave.Length], 500);

  // A start wave at half the rate is converted first.
  source.MouthWaves[1] = Framing(16, 22050, 50, 1000);
  wave = Mouth(context, source);
  // The 50 samples at 22050 become 100 at 44100, so sample 100 is the last one of the start wave.
  EXPECT_EQ(wave.Length, 100 + body.Length + 100);
  EXPECT_EQ(wave.Left[100], 500);
}

TEST(MouthWave, TrimScalesTheBodyAlone) {
  RecordingContext context;
  SoundSourceType source = WithParts({OneSegment(0, 100)});
  source.MouthWaves[2] = Framing(16, 44100, 100, 30000);
  const WaveType wave = Mouth(context, source, 10);
  EXPECT_GT(context.SourceTrimPercent, 0);
  const int32_t body = wave.Length - 100;
  // A peak of 10 percent limits the body to 3277, while the end wave keeps its 30000.
  EXPECT_LE(PeakOf(wave.Left, body), CLng(32767 * 0.1));
  EXPECT_EQ(wave.Left[body + 1], 30000);
}

TEST(MouthWave, EightBitFramingIsLimited) {
  RecordingContext context(8, 2, 22050);
  SoundSourceType source = WithParts({OneSegment(0, 100)});
  source.MouthWaves[1] = Framing(8, 22050, 10, 100);
  source.MouthWaves[2] = Framing(8, 22050, 10, -100);
  source.Volume = 400;
  const WaveType wave = Mouth(context, source);
  // 100 at 400 percent is 400 and is cut to 127; -100 is cut to -128 at the end.
  EXPECT_EQ(wave.Left[1], 127);
  EXPECT_EQ(wave.Right[1], 127);
  EXPECT_EQ(wave.Left[wave.Length], -128);
}

TEST(MouthWave, NoPartsIsSilenceOfWholeBasePeriods) {
  RecordingContext context;
  SoundSourceType source = WithParts({});
  const WaveType wave = Mouth(context, source);
  const int32_t period = StandardBasePeriod();
  EXPECT_EQ(wave.Length, (22050 + period - 1) / period * period);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
}

TEST(MouthWave, MakesDrawOnWithoutReseeding) {
  RecordingContext context;
  SoundSourceType source = WithParts({OneSegment(0, 50)});
  const WaveType a = Mouth(context, source);
  // The second make takes up the random numbers where the first left off, so the same source gives
  // other samples.
  const WaveType b = Mouth(context, source);
  EXPECT_FALSE(a.Left == b.Left);
}

TEST(MouthWave, StopAtEachYieldGivesTheEmptyWave) {
  for (const int stop_at : {1, 2}) {
    RecordingContext context;
    int yields = 0;
    // The flag is true only at the chosen yield and would be false again at the next one, so the
    // exact count shows that the make ended right there.
    context.Yield = [&] { context.StopMaking = ++yields == stop_at; };
    SoundSourceType source = StandardInstrument("mouth").SoundSources[1];
    EXPECT_EQ(Mouth(context, source).Length, 0) << stop_at;
    EXPECT_EQ(yields, stop_at);
  }
}

TEST(MouthWave, LengthWeightsAddingUpToZero) {
  RecordingContext context;
  MouthPartType part = OneSegment(0, 100);
  // Segment lengths are shares of the sum of these weights, so a sum of 0 has to end in the
  // division error.
  part.SegmentLengthCurve = FlatCurve(0);
  SoundSourceType source = WithParts({part});
  try {
    Mouth(context, source);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, static_cast<int32_t>(ErrorNumber::DivisionByZero));
  }
}

}  // namespace
