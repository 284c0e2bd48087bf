// Generator dispatch: time and pitch, the kinds, the effect chain, stops and sizes.
#include <gtest/gtest.h>

#include "instrument_maker/gain_and_trim.h"
#include "instrument_maker/graph_wave.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/vol_pan.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// The level of 1.0 and the limit of 80 are the ones the chain test passes to ApplyGainAndTrim, so
// both paths can be compared sample by sample.
WaveType Make(MakeContext& context, SoundSourceType& source, int32_t time = 100,
              int32_t pitch = 100, bool progress = true) {
  return MakeSoundSource(context, source, time, pitch, 1.0, 0, 80, progress);
}

TEST(MakeSoundSource, TimePercentScalesTheLengthOnly) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  EXPECT_EQ(Make(context, source).Length, 22050);
  EXPECT_EQ(context.ProgressTexts(),
            (std::vector<std::string>{"Making Sound source (Graph)", "Done"}));
  EXPECT_EQ(Make(context, source, 200).Length, 44100);
  // The time percent must not stay in the caller's source, or a second make would stretch it
  // again.
  EXPECT_EQ(source.Duration, 0.5f);
}

TEST(MakeSoundSource, PitchPercentScalesTheRangeTheGeneratorSees) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  source.FrequencyRange = {60, 7500};
  source.PitchCurve.fill(1);  // the scale's lowest step: 60 Hz, seen as 90 Hz
  const WaveType wave = Make(context, source, 100, 150);
  EXPECT_NEAR(RisingCrossingsPerSecond(wave), 90, 3);
  // The generator sees the range times 1.5, so 60 becomes 90, but afterwards the source holds its
  // own range.
  EXPECT_EQ(source.FrequencyRange, (std::array<int32_t, 2>{60, 7500}));
}

TEST(MakeSoundSource, WithoutMorphOnlyShapeOneSounds) {
  RecordingContext context;
  SoundSourceType alone = GraphSource();
  SoundSourceType four = GraphSource();
  four.GraphShapeTop = 3;
  four.GraphShapes.RedimPreserve(3);
  four.GraphShapes[2] = four.GraphShapes[1];
  four.GraphShapes[2].Heights.Redim(4);  // 0s: beyond the drawing range
  // Shapes 2 and 3 are poor on purpose: reading them would change the result or fail, so equal
  // waves show that they are left alone.
  four.GraphShapes[3] = four.GraphShapes[0];
  four.GraphShapes[2].TimePoint = 100;
  four.GraphMorph = 0;
  EXPECT_EQ(Make(context, four), Make(context, alone));
  EXPECT_EQ(four.GraphShapeTop, 3);
  // Only element 0: the one shape that would sound is missing.
  SoundSourceType bare = GraphSource();
  bare.GraphShapes.RedimPreserve(0);
  EXPECT_THROW(Make(context, bare), platform::AppError);
}

TEST(MakeSoundSource, UnknownKindGivesMessageAndSilence) {
  RecordingContext context(16, 2, 22050);
  SoundSourceType source = GraphSource();
  source.GeneratorKind = 6;
  // Progress is off, yet the message must still come through. The silence has the proper length,
  // 0.5 s at 22050, and both channels.
  const WaveType wave = Make(context, source, 100, 100, false);
  ASSERT_EQ(context.Messages().size(), 1u);
  EXPECT_EQ(context.Messages()[0].first,
            "Please get the latest version\r\nof this software product\r\nto process this "
            "instrument");
  EXPECT_EQ(context.Messages()[0].second, "Newer Sound Generator type found");
  EXPECT_TRUE(context.ProgressTexts().empty());
  EXPECT_EQ(wave.Length, 11025);
  EXPECT_EQ(wave.Channels, 2);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
  EXPECT_EQ(PeakOf(wave.Right, wave.Length), 0);
}

// Two columns of the same volume at positions 1 and 100 give one constant gain over the whole
// wave. Element 0 is a filler, so the count is 2.
VolPanEffectType Envelope(int16_t active, int32_t order, int32_t volume) {
  VolPanEffectType e;
  e.Active = active;
  e.OrderNo = order;
  e.ColumnCount = 2;
  e.Columns = {
      VolPanColumnType{}, {.Position = 1, .Volume = volume}, {.Position = 100, .Volume = volume}};
  return e;
}

TEST(MakeSoundSource, ChainPositionsRunOneToTheEffectTotal) {
  RecordingContext context;
  SoundSourceType plain = GraphSource();
  int32_t peak = 100;
  // The expected wave is put together by hand in the order of the chain: generator, then envelope,
  // then gain and trim.
  const WaveType generated = MakeGraphWave(context, plain, 1.0, 0, peak);
  const WaveType expected = ApplyGainAndTrim(
      context, ApplyVolPan(context, generated, 0, Envelope(1, 2, 0).Columns), 1.0, 80);

  // Positions 1 and 2 only: the element at 2 (x 0.57) is applied, the one at 3 (silence) never.
  SoundSourceType source = GraphSource();
  // The list order differs from the order numbers, and position 1 has no element at all. The
  // search goes by OrderNo and passes over the gap.
  source.VolPans = {VolPanEffectType{}, Envelope(1, 3, -50), Envelope(1, 2, 0)};
  source.VolPanCount = 2;
  EXPECT_EQ(Make(context, source), expected);

  // The first element found for a position ends the search, active or not.
  source.VolPans = {VolPanEffectType{}, Envelope(0, 1, -50), Envelope(1, 1, 0)};
  EXPECT_EQ(Make(context, source), Make(context, plain));
}

TEST(MakeSoundSource, EmptyGeneratedWaveSkipsTheChainButSaysDone) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  source.Duration = 0;
  source.VolPans = {VolPanEffectType{}, Envelope(1, 1, 0)};
  source.VolPanCount = 1;
  context.SourceTrimPercent = 42;
  EXPECT_EQ(Make(context, source).Length, 0);
  EXPECT_EQ(context.SourceTrimPercent, 0);  // from the generator, not the trim step
  // No text about adding effects appears, although one active effect is present.
  EXPECT_EQ(context.ProgressTexts(),
            (std::vector<std::string>{"Making Sound source (Graph)", "Done"}));
}

TEST(MakeSoundSource, StopInTheChainGivesEmptyWaveWithoutDone) {
  RecordingContext context;
  // The replacement still records each text, because the check at the end reads them. The stop is
  // raised at the moment the chain announces itself, after the generator has finished.
  context.MsgBoxOb = [&](const std::string& msg, const std::string& title) {
    context.Events.emplace_back(msg, title);
    if (title == "Making Sound source (Adding Effects)") context.StopMaking = true;
  };
  SoundSourceType source = GraphSource();
  source.VolPans = {VolPanEffectType{}, Envelope(1, 1, 0)};
  source.VolPanCount = 1;
  EXPECT_EQ(Make(context, source).Length, 0);
  EXPECT_EQ(context.ProgressTexts().back(), "Making Sound source (Adding Effects)");
}

TEST(MakeSoundSource, StopDuringTheGeneratorStillSaysDone) {
  RecordingContext context;
  // The generator yields while it works, so the stop arrives in the middle of it. Here the closing
  // text still appears, unlike a stop in the chain.
  context.Yield = [&] { context.StopMaking = true; };
  SoundSourceType source = GraphSource();
  EXPECT_EQ(Make(context, source).Length, 0);
  EXPECT_EQ(context.ProgressTexts().back(), "Done");
}

TEST(MakeSoundSource, SizesBeyondTheMachineAreErrorsBeforeAllocating) {
  RecordingContext context;
  context.PhysicalMemory = 1000000;
  SoundSourceType source = GraphSource();
  // 60 s at 44100 is 2646000 samples, more than 5 million bytes at two bytes each, against a
  // memory of 1000000.
  source.Duration = 60;
  try {
    Make(context, source);
    FAIL() << "no error";
  } catch (const platform::AppError& error) {
    EXPECT_EQ(error.Number, 7);
    EXPECT_EQ(error.Description, "Out of memory");
  }
  EXPECT_EQ(source.Duration, 60);  // put back on the error's way out too
  // This length no longer fits a 32-bit count, so it fails with another error number than a size
  // that is merely too large for the memory.
  source.Duration = 1e12f;
  try {
    Make(context, source);
    FAIL() << "no error";
  } catch (const platform::AppError& error) {
    EXPECT_EQ(error.Number, 6);
  }
  // A negative length has its own error number as well, so the three kinds of bad size stay
  // distinct.
  source.Duration = -1;
  try {
    Make(context, source);
    FAIL() << "no error";
  } catch (const platform::AppError& error) {
    EXPECT_EQ(error.Number, 9);
  }
}

}  // namespace
