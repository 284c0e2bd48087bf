// The stored-sample generator, its format conversion and length fitting, and its two replays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "instrument_maker/convert_wave_format.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/replay_by_curves.h"
#include "instrument_maker/replay_by_periods.h"
#include "instrument_maker/wav_wave.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// A 441 Hz sine at 44100: exactly 100 samples a period.
WaveType Sine441(int32_t length, int32_t channels = 1) {
  std::vector<Sample> left(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    // The vector counts from 0 but wave samples from 1, so wave sample 1 has phase 0 and a period
    // ends with sample 100.
    left[static_cast<size_t>(i)] =
        static_cast<Sample>(std::lround(16000 * std::sin(2 * M_PI * i / 100.0)));
  }
  return MakeWave(left, channels == 2 ? left : std::vector<Sample>{}, 16, 44100);
}

// The samples 1, 2, .. length.
std::vector<Sample> RisingSamples(int32_t length) {
  std::vector<Sample> samples;
  for (int32_t i = 1; i <= length; ++i) samples.push_back(static_cast<Sample>(i));
  return samples;
}

// A Wav source playing the whole of sample, every curve flat.
SoundSourceType WavSource(const WaveType& sample, int32_t mode, float duration) {
  SoundSourceType source;
  source.GeneratorKind = GeneratorKind_Wav;
  source.Duration = duration;
  source.Volume = 100;
  // 100 is the neutral value: original speed in mode 3 and, in the line below, full volume.
  source.PitchCurve.fill(100);
  source.VolumeCurve.fill(100);
  source.WavMode = mode;
  static_cast<WaveType&>(source.WavSample) = sample;
  // Mode 2 wants entries up to 200; a shorter table is refused, as RefusalsReachTheCaller shows.
  source.WavStretch = NumberedArray<int16_t>(200);
  source.WavStretchTop = 200;
  return source;
}

NumberedArray<WavMarkType> MarksEvery(int32_t step, int32_t count) {
  NumberedArray<WavMarkType> marks(count);
  // With a step of 100 the marks are 1, 101, 201 and so on, so n marks bound n - 1 periods.
  for (int32_t m = 1; m <= count; ++m) marks[m] = {.Position = 1 + (m - 1) * step, .MarkKind = 0};
  return marks;
}

WaveType MakeWav(MakeContext& context, SoundSourceType& source, int32_t side = 0,
                 double speed = 1.0) {
  int32_t peak = 100;
  return MakeWavWave(context, source, 1.0, side, speed, peak);
}

TEST(ConvertWaveFormat, ClosedForms) {
  RecordingContext context(16, 1, 44100);
  struct Case {
    const char* what;
    WaveType in;
    int32_t channels, rate, bits;
    std::vector<Sample> left;
    int32_t out_rate, out_bits, out_channels;
  };
  // Doubling puts old sample i at 2i and the mean of two old neighbours between them: 10, 20, 30
  // gives 10, 10, 15, 20, 25, 30. Doing it twice takes 0, 8 through 0, 0, 4, 8 to 0, 0, 0, 0, 2,
  // 4, 6, 8. Halving drops an odd last sample, here the 5. Halves round to even, so 1.5 becomes 2,
  // 3.5 becomes 4 and, from 16 to 8 bits, -384 / 256 = -1.5 becomes -2.
  const Case cases[] = {
      {.what = "doubled from the top, old 0 as old 1",
       .in = MakeWave({10, 20, 30}, {}, 16, 22050),
       .channels = 1,
       .rate = 44100,
       .bits = 16,
       .left = {10, 10, 15, 20, 25, 30},
       .out_rate = 44100,
       .out_bits = 16,
       .out_channels = 1},
      {.what = "halved by the mean of pairs",
       .in = MakeWave({1, 2, 3, 4, 5}, {}, 16, 44100),
       .channels = 1,
       .rate = 22050,
       .bits = 16,
       .left = {2, 4},
       .out_rate = 22050,
       .out_bits = 16,
       .out_channels = 1},
      {.what = "stereo to mono by the mean, halves to even",
       .in = MakeWave({1, 3}, {2, 4}, 16, 44100),
       .channels = 1,
       .rate = 44100,
       .bits = 16,
       .left = {2, 4},
       .out_rate = 44100,
       .out_bits = 16,
       .out_channels = 1},
      {.what = "16 to 8 bits: 255 and 256 both 1",
       .in = MakeWave({255, 256, -384}, {}, 16, 44100),
       .channels = 1,
       .rate = 44100,
       .bits = 8,
       .left = {1, 1, -2},
       .out_rate = 44100,
       .out_bits = 8,
       .out_channels = 1},
      {.what = "8 to 16 bits",
       .in = MakeWave({1, -128, 127}, {}, 8, 44100),
       .channels = 1,
       .rate = 44100,
       .bits = 16,
       .left = {256, -32768, 32512},
       .out_rate = 44100,
       .out_bits = 16,
       .out_channels = 1},
      {.what = "48000 is no factor of 44100: kept",
       .in = MakeWave({1, 2}, {}, 16, 48000),
       .channels = 1,
       .rate = 44100,
       .bits = 16,
       .left = {1, 2},
       .out_rate = 48000,
       .out_bits = 16,
       .out_channels = 1},
      {.what = "11025 four times",
       .in = MakeWave({0, 8}, {}, 16, 11025),
       .channels = 1,
       .rate = 44100,
       .bits = 16,
       .left = {0, 0, 0, 0, 2, 4, 6, 8},
       .out_rate = 44100,
       .out_bits = 16,
       .out_channels = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copied into variables because the converter can write to them: a target of 0 is replaced by
    // the format it settled on.
    int32_t channels = c.channels, rate = c.rate, bits = c.bits;
    const WaveType out = ConvertWaveFormat(c.in, channels, rate, bits);
    EXPECT_EQ(SamplesOf(out.Left), c.left);
    EXPECT_EQ(out.Length, static_cast<int32_t>(c.left.size()));
    EXPECT_EQ(out.SampleRate, c.out_rate);
    EXPECT_EQ(out.Bits, c.out_bits);
    EXPECT_EQ(out.Channels, c.out_channels);
  }
}

TEST(ConvertWaveFormat, ZeroTargetsTakeTheOutputFormat) {
  // ConvertWaveFormat gets no context, so the format it fills in for zeros is the one this context
  // set up when it was made.
  RecordingContext context(16, 2, 44100);
  int32_t channels = 0, rate = 0, bits = 0;
  const WaveType out = ConvertWaveFormat(MakeWave({4}, {}, 16, 44100), channels, rate, bits);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(SamplesOf(out.Right), std::vector<Sample>{4});
}

TEST(FitWaveLength, RepeatsCutsAndPads) {
  const WaveType three = MakeWave({1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(SamplesOf(FitWaveLength(three, 7, true).Left),
            (std::vector<Sample>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(SamplesOf(FitWaveLength(three, 7, true).Right),
            (std::vector<Sample>{4, 5, 6, 4, 5, 6, 4}));
  EXPECT_EQ(SamplesOf(FitWaveLength(three, 5, false).Left), (std::vector<Sample>{1, 2, 3, 0, 0}));
  EXPECT_EQ(SamplesOf(FitWaveLength(three, 2, true).Left), (std::vector<Sample>{1, 2}));
  const WaveType none = FitWaveLength(MakeWave({1}, {}, 8, 22050), 0, true);
  EXPECT_EQ(none.Length, 0);
  EXPECT_EQ(none.Bits, 8);
  EXPECT_EQ(none.SampleRate, 22050);
  // Nothing to repeat: silence.
  EXPECT_EQ(SamplesOf(FitWaveLength(MakeWave({}), 3, true).Left), (std::vector<Sample>{0, 0, 0}));
}

TEST(FitWaveLength, ACompactedWaveKeepsItsRunsUpToTheNewEnd) {
  // Runs 1-3, 6-8 and 12-15 of a 15-sample channel.
  WaveType wave = MakeWave({1, 2, 3, 0, 0, 0, 7, 8, 9, 0, 0, 0, 0, 14, 15, 16, 17});
  wave.Length = 15;
  wave.Left.RedimPreserve(15);
  WaveType compacted = wave;
  // The packed channel holds the 3 + 3 + 4 = 10 samples of the runs behind the unused entry 0.
  // SrcStart and SrcEnd are positions in the full channel, DestIndex is where the run starts in
  // the packed one, and Length stays at the full 15.
  compacted.Left = NumberedArray<Sample>{0, 1, 2, 3, 7, 8, 9, 14, 15, 16, 17};
  compacted.Compacted = true;
  compacted.LeftSegCount = 3;
  compacted.LeftSegs = NumberedArray<WaveSegType>{{},
                                                  {.SrcStart = 1, .SrcEnd = 3, .DestIndex = 1},
                                                  {.SrcStart = 6, .SrcEnd = 8, .DestIndex = 4},
                                                  {.SrcStart = 12, .SrcEnd = 15, .DestIndex = 7}};
  // The cut at 7 falls inside the run 6-8, which shrinks to 6-7, leaving 3 + 2 = 5 packed samples.
  const WaveType in_run = FitWaveLength(compacted, 7, false);
  EXPECT_EQ(in_run.LeftSegCount, 2);
  EXPECT_EQ(in_run.LeftSegs[2].SrcEnd, 7);
  EXPECT_EQ(in_run.Left.Upper(), 5);
  EXPECT_EQ(in_run.Length, 7);
  // 10 lies in the gap 9-11, so the first two runs stay whole with 6 samples and the third goes.
  const WaveType in_gap = FitWaveLength(compacted, 10, false);
  EXPECT_EQ(in_gap.LeftSegCount, 2);
  EXPECT_EQ(in_gap.LeftSegs[2].SrcEnd, 8);
  EXPECT_EQ(in_gap.Left.Upper(), 6);
}

TEST(ApplyLevelSideAndPeak, SideThenPeak) {
  // The right channel passes 32767 on the way, so the side has to be applied before values are
  // rounded into samples: 200 x 32767 / 60000 = 109.2.
  const WaveType stereo = ApplyLevelSideAndPeak(MakeWave({100, -200}, {100, 30000}), 1.0, 10, 100);
  EXPECT_EQ(SamplesOf(stereo.Left), (std::vector<Sample>{0, 0}));
  // Right doubled to 200 and 60000, then all scaled to a peak of 32767.
  EXPECT_EQ(SamplesOf(stereo.Right), (std::vector<Sample>{109, 32767}));
  // One channel ignores the side. -3 x 0.5 = -1.5 rounds to -2, the even neighbour, and the peak
  // of 500 is far below the 50 percent limit, so the peak step changes nothing.
  const WaveType mono = ApplyLevelSideAndPeak(MakeWave({1000, -3}), 0.5, 10, 50);
  EXPECT_EQ(SamplesOf(mono.Left), (std::vector<Sample>{500, -2}));
}

TEST(MakeWavWave, RangesModesAndFormats) {
  RecordingContext context(16, 1, 44100);
  const WaveType sample = MakeWave(RisingSamples(300), RisingSamples(300));
  {
    SCOPED_TRACE("equal ends: the whole sample in all its channels");
    SoundSourceType source = WavSource(sample, 1, 300.0f / 44100);
    // Equal ends mean no range at all, and not a range of one sample.
    source.WavRange = {100, 100};
    int32_t channels = 2, rate = 44100, bits = 16;
    RecordingContext stereo(16, 2, 44100);
    const WaveType wave = MakeWav(stereo, source);
    EXPECT_EQ(wave.Length, 300);
    EXPECT_EQ(wave.Right[300], 300);
    (void)channels, (void)rate, (void)bits;
  }
  {
    SCOPED_TRACE("reversed ends: the left channel between them");
    RecordingContext mono(16, 1, 44100);
    SoundSourceType source = WavSource(sample, 1, 101.0f / 44100);
    // The ends are put in order and both count: 200 - 100 + 1 = 101 samples.
    source.WavRange = {200, 100};
    const WaveType wave = MakeWav(mono, source);
    ASSERT_EQ(wave.Length, 101);
    EXPECT_EQ(wave.Left[1], 100);
    EXPECT_EQ(wave.Left[101], 200);
  }
  {
    SCOPED_TRACE("a 22050 sample in 44100 output is fitted first, then doubled");
    RecordingContext mono(16, 1, 44100);
    // The fitted length is 50 samples, counted at the output rate; doubling the rate afterwards
    // makes 100 of them.
    SoundSourceType source =
        WavSource(MakeWave(RisingSamples(100), {}, 16, 22050), 1, 50.0f / 44100);
    const WaveType wave = MakeWav(mono, source);
    EXPECT_EQ(wave.Length, 100);
    EXPECT_EQ(wave.SampleRate, 44100);
  }
  {
    SCOPED_TRACE("48000 is kept");
    RecordingContext mono(16, 1, 44100);
    SoundSourceType source =
        WavSource(MakeWave(RisingSamples(100), {}, 16, 48000), 1, 50.0f / 44100);
    EXPECT_EQ(MakeWav(mono, source).SampleRate, 48000);
  }
  {
    SCOPED_TRACE("an incomplete sample: silence of the duration");
    RecordingContext mono(16, 1, 44100);
    SoundSourceType source = WavSource(WaveType{}, 1, 0.01f);
    source.WavSample.Bits = 0;
    const WaveType wave = MakeWav(mono, source);
    // The generator fills in the missing bits in the caller's source, so the source is not left as
    // it was.
    EXPECT_EQ(source.WavSample.Bits, 16);
    EXPECT_EQ(wave.Length, 441);
    EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
  }
}

TEST(MakeWavWave, ModeOneRepeatsAndShapesByTheVolumeCurve) {
  RecordingContext context(16, 1, 44100);
  // The 1000 equal samples repeat two and a half times, so a drop from 1000 to 500 can come from
  // the volume curve alone.
  SoundSourceType source = WavSource(MakeWave(std::vector<Sample>(1000, 1000)), 1, 2500.0f / 44100);
  source.WavLoop = 1;
  for (int k = 101; k <= 200; ++k) source.VolumeCurve[static_cast<size_t>(k)] = 50;
  const WaveType wave = MakeWav(context, source);
  ASSERT_EQ(wave.Length, 2500);
  EXPECT_EQ(wave.Left[1], 1000);
  EXPECT_EQ(wave.Left[1249], 1000);  // p = floor(200 x 1249 / 2501) + 1 = 100
  EXPECT_EQ(wave.Left[1251], 500);   // p = 101
  // Dividing by the length plus one keeps the last point in range: floor(200 x 2500 / 2501) + 1 =
  // 200, where dividing by 2500 would give 201.
  EXPECT_EQ(wave.Left[2500], 500);
}

TEST(MakeWavWave, ModeTwoWithOneMarkIsModeOne) {
  RecordingContext context(16, 1, 44100);
  SoundSourceType source = WavSource(MakeWave(RisingSamples(100)), 2, 100.0f / 44100);
  // One mark bounds no period, so there is nothing for mode 2 to place.
  source.WavMarks = MarksEvery(10, 1);
  source.WavStretch = NumberedArray<int16_t>(0);  // mode 2 would refuse it
  EXPECT_EQ(SamplesOf(MakeWav(context, source).Left), RisingSamples(100));
}

TEST(MakeWavWave, RefusalsReachTheCaller) {
  RecordingContext context(16, 1, 44100);
  SoundSourceType negative = WavSource(MakeWave(RisingSamples(100)), 1, 0.01f);
  negative.WavRange = {-1, 5};
  EXPECT_THROW(MakeWav(context, negative), AppError);
  SoundSourceType short_stretch = WavSource(Sine441(1000), 2, 0.01f);
  short_stretch.WavMarks = MarksEvery(100, 5);
  short_stretch.WavStretch = NumberedArray<int16_t>(50);
  EXPECT_THROW(MakeWav(context, short_stretch), AppError);
}

TEST(MakeWavWave, PeriodsAnOctaveUpLastTheDuration) {
  RecordingContext context(16, 1, 44100);
  SoundSourceType source = WavSource(Sine441(2001), 2, 0.5f);
  // 21 marks bound 20 periods of 100 samples. At 882 Hz a period shrinks to 50 samples, far too
  // few in total for 22050, so the loop has to reuse them. Whole periods are placed, hence the
  // tolerance on the length.
  source.WavMarks = MarksEvery(100, 21);
  source.WavLoop = 1;
  source.FrequencyRange = {441, 882};
  // 200 is the top of the curve and picks the upper end of the range, 882 Hz.
  source.PitchCurve.fill(200);
  const WaveType wave = MakeWav(context, source);
  EXPECT_NEAR(wave.Length, 22050, 100);
  EXPECT_NEAR(RisingCrossingsPerSecond(wave), 882, 882 * 0.02);
}

TEST(MakeWavWave, CurvesAt135PlayAnOctaveUp) {
  RecordingContext context(16, 1, 44100);
  SoundSourceType source = WavSource(Sine441(44100), 3, 0.25f);
  // 35 points on this curve are about an octave: 135 doubles the speed, as 65 halves it in
  // ReplayByCurves. A quarter second then reads about 22050 source samples, well within the 44100.
  source.PitchCurve.fill(135);
  const WaveType wave = MakeWav(context, source);
  EXPECT_EQ(wave.Length, 11025);
  EXPECT_NEAR(RisingCrossingsPerSecond(wave), 882, 882 * 0.02);
}

TEST(MakeSoundSource, TheWavGeneratorIsDispatchedWithThePitchAsItsSpeed) {
  RecordingContext context(16, 1, 44100);
  SoundSourceType source = WavSource(Sine441(44100), 3, 0.25f);
  // The arguments 100 and 200 give a speed of 2, so the flat pitch curve still plays the 441 Hz
  // sample at 882 Hz.
  const WaveType wave = MakeSoundSource(context, source, 100, 200, 1.0, 0, 100, true);
  EXPECT_NEAR(RisingCrossingsPerSecond(wave), 882, 882 * 0.02);
  EXPECT_EQ(context.ProgressTexts().front(), "Making Sound source (Wav)");
}

TEST(ReplayByCurves, SpeedsLoopsAndVolumes) {
  RecordingContext context(16, 1, 44100);
  SourceCurve flat;
  flat.fill(100);
  SourceCurve half;
  half.fill(50);
  const WaveType sample = MakeWave(RisingSamples(100), RisingSamples(100));
  // 0 is replaced by the call, which writes 1 back, and the later calls run with that.
  double speed = 0;
  float duration = 100.0f / 44100;
  const WaveType same = ReplayByCurves(context, sample, flat, flat, speed, duration, false);
  EXPECT_EQ(speed, 1);
  EXPECT_EQ(SamplesOf(same.Left), RisingSamples(100));
  EXPECT_EQ(same.Right, same.Left);

  duration = 250.0f / 44100;
  const WaveType tail = ReplayByCurves(context, sample, flat, flat, speed, duration, false);
  EXPECT_EQ(tail.Length, 250);
  EXPECT_EQ(tail.Left[100], 100);
  EXPECT_EQ(tail.Left[101], 0);
  const WaveType looped = ReplayByCurves(context, sample, flat, flat, speed, duration, true);
  EXPECT_EQ(looped.Left[101], 1);
  EXPECT_EQ(looped.Left[250], 50);

  duration = 100.0f / 44100;
  const WaveType softer = ReplayByCurves(context, sample, flat, half, speed, duration, false);
  EXPECT_EQ(softer.Left[100], 50);

  SourceCurve slow;
  slow.fill(65);  // steps of about 2: every other sample interpolated
  const WaveType halfspeed = ReplayByCurves(context, sample, slow, flat, speed, duration, false);
  // Output i reads about source position 1 + (i - 1) / 2, so 3 reads sample 2 and 2 reads the
  // position 1.5 between samples 1 and 2.
  EXPECT_EQ(halfspeed.Left[3], 2);
  EXPECT_EQ(halfspeed.Left[2], 2);  // round(1.5)
}

TEST(ReplayByCurves, AFailureGivesTheEmptyWave) {
  RecordingContext context(16, 1, 44100);
  SourceCurve flat;
  flat.fill(100);
  double speed = 1;
  float duration = 0;  // no output sample to start on
  const WaveType wave =
      ReplayByCurves(context, MakeWave(RisingSamples(10)), flat, flat, speed, duration, false);
  EXPECT_EQ(wave.Length, 0);
  // The failure is kept inside the function: no error is thrown and the empty wave still has its
  // format.
  EXPECT_EQ(wave.Bits, 16);
}

NumberedArray<ReplayPointType> Points(int32_t speed, int32_t volume, int32_t stretch) {
  NumberedArray<ReplayPointType> points(200);
  for (int32_t i = 1; i <= 200; ++i) {
    points[i] = {
        .PointNo = i, .SpeedPercent = speed, .VolumePercent = volume, .StretchPercent = stretch};
  }
  return points;
}

TEST(ReplayByPeriods, PeriodsResampledAndRepeated) {
  RecordingContext context(16, 1, 44100);
  const WaveType sample = Sine441(300);
  const NumberedArray<WavMarkType> marks = MarksEvery(100, 3);  // 1, 101, 201
  // An octave up at the sample's own tempo: 50-sample periods, each placed twice.
  const WaveType up =
      ReplayByPeriods(context, sample, marks, Points(200, 100, 100), 1.0, 200.0f / 44100, false);
  // Two periods, each placed twice at 50 samples: 2 x 2 x 50 = 200. The second copy is needed
  // because the speed doubles but a stretch of 100 keeps the tempo, so a source period still has
  // to fill 100 samples.
  ASSERT_EQ(up.Length, 200);
  EXPECT_EQ(up.Left[25], sample.Left[50]);  // sample s of a period is source sample 2s
  EXPECT_EQ(up.Left[75], up.Left[25]);      // the second copy
  // Copies of the second period begin at 101, so 125 is its sample 25, read from source 100 + 2 x
  // 25 = 150.
  EXPECT_EQ(up.Left[125], sample.Left[150]);
  EXPECT_EQ(up.Left[175], up.Left[125]);
  // The periods run out without a loop; with it they are reused until the duration.
  const WaveType looped =
      ReplayByPeriods(context, sample, marks, Points(100, 100, 100), 1.0, 1000.0f / 44100, true);
  // Output ends on a whole period, which takes it past the 1000 samples asked for.
  EXPECT_GT(looped.Length, 1000);
  const WaveType once =
      ReplayByPeriods(context, sample, marks, Points(100, 100, 100), 1.0, 1000.0f / 44100, false);
  // The third mark closes the second period, and samples 201 to 300 open no further one.
  EXPECT_EQ(once.Length, 200);
}

TEST(ReplayByPeriods, MarksThatMakeNoOrdinaryPeriods) {
  RecordingContext context(16, 2, 44100);
  const WaveType sample = MakeWave(RisingSamples(300), RisingSamples(300));
  NumberedArray<WavMarkType> past_end(2);
  past_end[1] = {.Position = 201, .MarkKind = 0};
  // The mark at 400 lies past the 300 samples, so the period that starts at 201 ends with the
  // sample itself: 100 samples, 201 to 300.
  past_end[2] = {.Position = 400, .MarkKind = 0};
  // One period from the first mark to the end, at its own length whatever the speed.
  const WaveType one =
      ReplayByPeriods(context, sample, past_end, Points(200, 100, 100), 1.0, 100.0f / 44100, false);
  EXPECT_EQ(one.Length, 100);
  EXPECT_EQ(one.Left[1], 201);
  EXPECT_EQ(one.Right, one.Left);
  // A single mark gives the sample back unchanged with its 300 samples, although 0.01 s would ask
  // for about 441.
  EXPECT_EQ(
      ReplayByPeriods(context, sample, MarksEvery(10, 1), Points(100, 100, 100), 1.0, 0.01f, false),
      sample);
  NumberedArray<WavMarkType> backwards(3);
  // Falling positions give periods of negative length, which must end in an error.
  backwards[1] = {.Position = 50, .MarkKind = 0};
  backwards[2] = {.Position = 10, .MarkKind = 0};
  backwards[3] = {.Position = 5, .MarkKind = 0};
  EXPECT_THROW(
      ReplayByPeriods(context, sample, backwards, Points(100, 100, 100), 1.0, 0.01f, false),
      AppError);
}

}  // namespace
