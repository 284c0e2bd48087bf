// Mixing of waves and the adding of an instrument's sound sources.
#include <gtest/gtest.h>

#include <vector>

#include "instrument_maker/add_sound_sources.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/mix_waves.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"
#include "wave_core/temp_file_name.h"
#include "wave_core/wave_compact.h"

namespace {

// Checks how waves are weighted, placed, multiplied and limited when mixed, then how whole
// instruments are built from their sound sources. Waves and Entries build lists numbered from 1,
// where the entry at a position describes the wave at the same position, and Mix passes both to
// MixWaves with the tests' usual settings. The instrument tests go through AddSoundSources and
// compare its result with sources made alone or at another volume. Messages and progress texts are
// read back from the recording context.
NumberedArray<WaveType> Waves(std::initializer_list<WaveType> waves) {
  NumberedArray<WaveType> list(static_cast<int64_t>(waves.size()));
  int64_t k = 1;
  for (const WaveType& w : waves) list[k++] = w;
  return list;
}

NumberedArray<MixEntryType> Entries(std::initializer_list<MixEntryType> entries) {
  NumberedArray<MixEntryType> list(static_cast<int64_t>(entries.size()));
  int64_t k = 1;
  for (const MixEntryType& e : entries) list[k++] = e;
  return list;
}

// Takes the waves by value, so the caller's list stays as it was and can serve for several mixes,
// as the peak and file store tests need.
WaveType Mix(MakeContext& context, NumberedArray<WaveType> waves,
             const NumberedArray<MixEntryType>& entries, int32_t peak = 100,
             bool normalise = false) {
  return MixWaves(context, waves, entries, normalise, peak, false, true);
}

TEST(MixWaves, SumsAreClippedAtThePeakPercent) {
  RecordingContext context;
  const auto waves = Waves({MakeWave(Constant(8, 30000)), MakeWave(Constant(8, 30000))});
  const auto entries = Entries({{.AddWeight = 1}, {.AddWeight = 1}});
  // The sum of 60000 is cut to 99 % of 32767, which is 32439.33 and rounds to 32439. Peaks of 0
  // and 150 both act as 100 below.
  EXPECT_EQ(SamplesOf(Mix(context, waves, entries, 99).Left), Constant(8, 32439));
  for (int32_t peak : {0, 150}) {
    EXPECT_EQ(SamplesOf(Mix(context, waves, entries, peak).Left), Constant(8, 32767)) << peak;
  }
  EXPECT_EQ(context.ProgressTexts().front(), "Mixing(1)");
  EXPECT_EQ(context.ProgressTexts().back(), "Mixing Done");
}

TEST(MixWaves, MultiplyingSourcesShapeTheMix) {
  RecordingContext context;
  const auto waves = Waves({MakeWave(Constant(4, 1000)), MakeWave({0, 100, 200, -200})});
  // The largest magnitude of the multiplying wave is 200, so its samples give the factors 0, 0.5,
  // 1 and 1 for the constant 1000. The sign of -200 plays no part.
  EXPECT_EQ(SamplesOf(Mix(context, waves, Entries({{.AddWeight = 1}, {.MultiplyWeight = 1}})).Left),
            (std::vector<Sample>{0, 500, 1000, 1000}));
  // Half multiplied: 0.5 + 0.5 |s| / peak.
  EXPECT_EQ(
      SamplesOf(Mix(context, waves, Entries({{.AddWeight = 1}, {.MultiplyWeight = 0.5f}})).Left),
      (std::vector<Sample>{500, 750, 1000, 1000}));
}

TEST(MixWaves, StartTimesPlaceTheRuns) {
  RecordingContext context;
  WaveType late = MakeWave({0, 0, 7, 7});
  // Compacting drops the leading zeros from the stored samples, so the mix has to place the run by
  // its position in the source: the first 7 belongs at 22050 + 3, not at 22050 + 1.
  Wave_Compact(late);
  const WaveType mix =
      Mix(context, Waves({late}), Entries({{.StartSeconds = 0.5f, .AddWeight = 1}}));
  EXPECT_EQ(mix.Length, 22050 + 4);
  EXPECT_EQ(mix.Left[22050 + 2], 0);
  EXPECT_EQ(mix.Left[22050 + 3], 7);
  EXPECT_EQ(mix.Left[22050 + 4], 7);
  // A start before the mix is an index error, never a write before the columns.
  EXPECT_THROW(
      Mix(context, Waves({MakeWave({1, 2})}), Entries({{.StartSeconds = -0.5f, .AddWeight = 1}})),
      platform::AppError);
}

TEST(MixWaves, FormatsMustAgreeAmongSoundingWaves) {
  RecordingContext context;
  const WaveType eight = MakeWave({1, 2}, {}, 8);
  EXPECT_EQ(
      Mix(context, Waves({MakeWave({1, 2}), eight}), Entries({{.AddWeight = 1}, {.AddWeight = 1}}))
          .Length,
      0);
  // A mismatch is reported by a message and a wave of Length 0, not by an exception.
  EXPECT_EQ(context.Messages(), (std::vector<std::pair<std::string, std::string>>{
                                    {"Format is different to mix", "Mixing wave error"}}));
  // A blank wave of no format first takes no part: the sounding waves are mixed.
  WaveType blank;
  // Placed first, the blank would set a format of 0 bits for the others to match if it counted.
  // The message count at the end is still 1, so the second mix reported nothing.
  blank.Bits = 0;
  blank.Channels = 0;
  blank.SampleRate = 0;
  blank.Left = SampleArray(0);
  const WaveType mix = Mix(context, Waves({blank, MakeWave({1, 2}), MakeWave({3, 4})}),
                           Entries({{.AddWeight = 1}, {.AddWeight = 1}, {.AddWeight = 1}}));
  EXPECT_EQ(SamplesOf(mix.Left), (std::vector<Sample>{4, 6}));
  EXPECT_EQ(mix.Bits, 16);
  EXPECT_EQ(context.Messages().size(), 1u);
}

TEST(MixWaves, NothingAddedGivesTheEmptyWaveInTheOutputFormat) {
  RecordingContext context(8, 2, 22050);
  // A weight of 0 adds nothing, so the format comes from the context, 8 bits, and not from the
  // 16-bit wave.
  const WaveType mix = Mix(context, Waves({MakeWave({1, 2})}), Entries({{.AddWeight = 0}}));
  EXPECT_EQ(mix.Length, 0);
  EXPECT_EQ(mix.Bits, 8);
  EXPECT_EQ(mix.SampleRate, 22050);
}

TEST(MixWaves, NormalisingModeScalesToThePeak) {
  RecordingContext context(16, 2);
  const WaveType mix = Mix(context, Waves({MakeWave({30000, 100}, {-30000, 0})}),
                           Entries({{.AddWeight = 2, .Balance = 0.5f}}), 50, true);
  // Left 0.5 x 2 x 30000 = 30000, right 1.5 x 2 x -30000 = -90000; limit 16384.
  const float ratio = static_cast<float>(16384.0 / 90000);
  // Both channels are scaled by the ratio the louder one needs, which keeps the balance: 16384 /
  // 90000 is 0.182, so the trim reads 18 percent, the right sample lands on the limit and the left
  // one becomes 5461.
  EXPECT_EQ(context.MixTrimPercent, CLng(ratio * 100.0));
  EXPECT_EQ(mix.Right[1], -16384);
  EXPECT_EQ(mix.Left[1], CLng(ratio * 30000.0));
}

TEST(MixWaves, FileStoreGivesTheSameMix) {
  ScopedTempDir folder;
  // Set before any mixing, as the slow mode works through a file. The folder object is declared
  // first so that it outlives both mixes.
  TempFolder = folder.Path() + "/";
  RecordingContext context(16, 2);
  const auto waves = Waves(
      {MakeWave({1, 2, 3, 30000}, {4, 5, 6, 30000}), MakeWave({7, 8, 9, 30000}, {1, 1, 1, 30000})});
  const auto entries = Entries(
      {{.AddWeight = 0.5f},
       {.StartSeconds = 0.0001f, .AddWeight = 0.7f, .Balance = 0.25f, .MultiplyWeight = 0.3f}});
  const WaveType in_memory = Mix(context, waves, entries);
  // Ten for each mixed sample is too little for the in-memory way, so the second mix takes the
  // file path; the expected message proves that it did.
  context.MemoryBudget = 10 * in_memory.Length;
  context.Events.clear();
  const WaveType in_file = Mix(context, waves, entries);
  EXPECT_EQ(in_file, in_memory);
  EXPECT_EQ(context.Messages(), (std::vector<std::pair<std::string, std::string>>{
                                    {"Using file to process in slow mode", "Low Memory"}}));
}

TEST(CompactWave, KeepsRunsEndingAtOneZero) {
  WaveType wave = MakeWave({0, 5, 0, 7, 0, 0, 3});
  CompactWave(wave);
  EXPECT_TRUE(wave.Compacted);
  // The single zero at 3 stays inside the first run. Of the two zeros at 5 and 6 the first closes
  // the run and the second is dropped, so the runs are 2 to 5 and 7 to 7, five stored samples in
  // all.
  ASSERT_EQ(wave.LeftSegCount, 2);
  EXPECT_EQ(wave.LeftSegs[1].SrcStart, 2);
  EXPECT_EQ(wave.LeftSegs[1].SrcEnd, 5);
  EXPECT_EQ(wave.LeftSegs[2].SrcStart, 7);
  EXPECT_EQ(wave.LeftSegs[2].SrcEnd, 7);
  EXPECT_EQ(SamplesOf(wave.Left), (std::vector<Sample>{5, 0, 7, 0, 3}));
}

TEST(InstrumentVolume, ClipsPerChannelAndRoundsHalvesToEven) {
  RecordingContext context(16, 2);
  const WaveType doubled =
      ApplyInstrumentVolume(context, MakeWave({20000, -20000, 5}, {-17000, 16000, 0}), 200);
  // At 200 percent 20000 becomes 40000 and is cut to 32767, and -17000 becomes -34000 and is cut
  // to -32768; the other samples simply double.
  EXPECT_EQ(SamplesOf(doubled.Left), (std::vector<Sample>{32767, -32768, 10}));
  EXPECT_EQ(SamplesOf(doubled.Right), (std::vector<Sample>{-32768, 32000, 0}));
  const WaveType halved = ApplyInstrumentVolume(context, MakeWave({3, 5}), 50);
  // 1.5 rounds up to 2 and 2.5 rounds down to 2, as halves go to the even neighbour.
  EXPECT_EQ(SamplesOf(halved.Left), (std::vector<Sample>{2, 2}));
  EXPECT_EQ(halved.Right, SampleArray(2));
}

InstrumentType TwoSources() {
  InstrumentType instrument = StandardInstrument("graph");
  SoundSourceType second = GraphSource();
  second.StartTime = 0.25f;
  // The array bound and the count are separate, so both have to be raised to 2 together.
  instrument.SoundSources.RedimPreserve(2);
  instrument.SoundSources[2] = second;
  instrument.SoundSourceCount = 2;
  return instrument;
}

TEST(AddSoundSources, SourcesArePlacedAtTheirStartTimes) {
  RecordingContext context;
  InstrumentType instrument = TwoSources();
  int32_t time = 0;  // outside 1..5000: 100
  int32_t pitch = 100;
  int32_t side = 30;
  // The time and the side are corrected through their references: 0 comes back as 100 and 30 as
  // 10.
  WaveType mix = AddSoundSources(context, instrument, time, pitch, 1.0, side, 99, true);
  EXPECT_EQ(time, 100);
  EXPECT_EQ(side, 10);
  EXPECT_TRUE(mix.Compacted);
  // A compacted wave holds only its runs, so it is expanded before samples are read by position.
  Wave_Expand(mix);
  EXPECT_EQ(mix.Length, 11025 + 22050);
  // The sum of the two sources made alone.
  SoundSourceType source = GraphSource();
  // Made with the corrected time and side and a peak of 80; the 99 given to the whole mix shows up
  // only as the clamp at 32439 below. The second source starts 0.25 s later, which is 11025
  // samples.
  const WaveType alone = MakeSoundSource(context, source, 100, 100, 1.0, 10, 80, false);
  for (int32_t i = 1; i <= mix.Length; ++i) {
    const int32_t a = i <= alone.Length ? alone.Left[i] : 0;
    const int32_t b = i > 11025 ? alone.Left[i - 11025] : 0;
    ASSERT_EQ(mix.Left[i], std::clamp(a + b, -32439, 32439)) << i;
  }
  EXPECT_EQ(context.ProgressTexts().back(), "Done");
}

TEST(AddSoundSources, InactiveSourcesAndInstrumentVolume) {
  RecordingContext context(16, 2, 22050);
  InstrumentType instrument = TwoSources();
  instrument.SoundSources[1].Active = 0;
  instrument.SoundSources[2].Active = 0;
  int32_t time = 100;
  int32_t pitch = 100;
  int32_t side = 0;
  const WaveType silent = AddSoundSources(context, instrument, time, pitch, 1.0, side, 99, false);
  EXPECT_EQ(silent.Length, 0);
  EXPECT_EQ(silent.SampleRate, 22050);

  instrument = StandardInstrument("graph");
  WaveType full = AddSoundSources(context, instrument, time, pitch, 1.0, side, 99, false);
  // Expanded to be read by position; the wave at half volume already comes uncompacted.
  Wave_Expand(full);
  instrument.InstrumentVolume = 50;
  const WaveType half = AddSoundSources(context, instrument, time, pitch, 1.0, side, 99, false);
  EXPECT_FALSE(half.Compacted);
  for (int32_t i = 1; i <= full.Length; ++i) ASSERT_EQ(half.Left[i], CInt(full.Left[i] * 0.5)) << i;
}

TEST(AddSoundSources, StopBetweenSourcesGivesTheEmptyWave) {
  RecordingContext context;
  int calls = 0;
  context.Yield = [&] {
    // The flag is set at the third yield and stays set, so later checks see it too.
    if (++calls == 3) context.StopMaking = true;
  };
  InstrumentType instrument = TwoSources();
  int32_t time = 100;
  int32_t pitch = 100;
  int32_t side = 0;
  EXPECT_EQ(AddSoundSources(context, instrument, time, pitch, 1.0, side, 99, false).Length, 0);
}

}  // namespace
