// Mixing in the song format: lengths, limits, preparation, element 0 and the mix's count.
#include "kids/engine/wave_mixing.h"

#include <gtest/gtest.h>

#include "kids/engine/wave_records.h"
#include "tests/common/wave_test_util.h"

using namespace totloom;

namespace {

NumberedArray<WavePlacementType> Places(std::initializer_list<WavePlacementType> list) {
  NumberedArray<WavePlacementType> places(static_cast<int64_t>(list.size()));
  int64_t p = 1;
  for (const WavePlacementType& place : list) places[p++] = place;
  return places;
}

// The waves of a mix by reference, from element 0.
WaveRefs Refs(std::initializer_list<const WaveType*> list) {
  WaveRefs refs(static_cast<int64_t>(list.size()) - 1);
  int64_t w = 0;
  for (const WaveType* wave : list) refs[w++] = wave;
  return refs;
}

TEST(MixWaveGroups, NothingPlacedGivesAnEmptyStereoWave) {
  const WaveType empty = NewWave();
  WaveType result;
  MixWaveGroups(Refs({nullptr, &empty}), Places({}), {}, 100, result);
  EXPECT_EQ(result.Length, 0);
  EXPECT_EQ(result.Channels, 2);
  MixWaveGroups(Refs({nullptr, &empty}), Places({{.Offset = 5, .WaveNo = 1}}), {}, 100, result);
  EXPECT_EQ(result.Length, 0);
  EXPECT_EQ(result.SampleRate, 44100);
}

TEST(MixWaveGroups, TrimLimits) {
  struct Case {
    int32_t trim;
    Sample high, low;
  };
  for (const Case& c : {Case{.trim = 100, .high = 32767, .low = -32768},
                        Case{.trim = 80, .high = 26214, .low = -26214},
                        Case{.trim = 85, .high = 27852, .low = -27853}}) {
    const WaveType full = MakeWave({32767, -32768}, {32767, -32768});
    WaveType result;
    MixWaveGroups(Refs({nullptr, &full}),
                  Places({{.Offset = 0, .WaveNo = 1}, {.Offset = 0, .WaveNo = 1}}), {}, c.trim,
                  result);
    EXPECT_EQ(SamplesOf(result.Left), (std::vector<Sample>{c.high, c.low})) << c.trim;
    EXPECT_EQ(SamplesOf(result.Right), (std::vector<Sample>{c.high, c.low}));
  }
}

TEST(MixWaveGroups, AMonoLowRateWaveIsMixedStereoInTheSongFormatAndElementZeroAsIs) {
  const WaveType marker = MakeWave({0}, {0});  // a one-sample silent end marker
  const WaveType low = MakeWave({1000, 2000, 3000}, {}, 16, 22050);
  WaveType result;
  MixWaveGroups(Refs({&marker, &low}),
                Places({{.Offset = 0, .WaveNo = 1}, {.Offset = 9, .WaveNo = 0}}), {}, 100, result);
  EXPECT_EQ(result.Length, 10);
  EXPECT_EQ(result.Left[2], 1000);  // offset 0: the first sample lands on sample 1, doubled
  EXPECT_EQ(result.Right[6], 3000);
  EXPECT_EQ(low.Channels, 1);  // read where it lies, never changed
}

TEST(MixWaveGroups, APlacedElementZeroLackingSamplesIsRefusedNotReadPast) {
  WaveType short_marker = MakeWave({7, 7}, {});
  short_marker.Length = 5;
  WaveType result;
  EXPECT_THROW(
      MixWaveGroups(Refs({&short_marker}), Places({{.Offset = 0, .WaveNo = 0}}), {}, 100, result),
      AppError);
}

// A mix is counted before it is made: the length counted is the length made, and the copies
// it prepares in the song format counted, whatever rate the waves are in; a mono wave in the
// song format is read where it lies, so no copy of it is counted. A wave not made yet is
// counted at the length planned for it.
TEST(MixWaveGroupsSize, CountsWhatTheMixMakes) {
  for (const int32_t rate : {48000, 96000, 22050, 11025, 44100}) {
    for (const int32_t channels : {1, 2}) {
      const std::vector<Sample> samples(1001, 100);
      const WaveType wave =
          MakeWave(samples, channels == 2 ? samples : std::vector<Sample>{}, 16, rate);
      const WaveType song_form = MakeWave({1, 2, 3}, {1, 2, 3});
      WaveRefs refs(2);
      refs[1] = &wave;
      refs[2] = &song_form;
      for (const bool grouped : {false, true}) {
        const NumberedArray<WavePlacementType> places =
            grouped ? Places({{.Offset = 3, .WaveNo = 2}}) : Places({{.Offset = 40, .WaveNo = 1}});
        std::vector<MixGroup> groups;
        if (grouped) groups.push_back({.Offset = 40, .Placements = Places({{.WaveNo = 1}})});
        WaveType result;
        MixWaveGroups(refs, places, groups, 100, result);
        const MixSize size = MixWaveGroupsSize(refs, SongFormLengths(refs), places, groups);
        EXPECT_EQ(size.Length, result.Length) << rate << " " << channels << " " << grouped;
        const bool prepared = rate != 44100;
        EXPECT_EQ(size.Copies, prepared ? result.Length - 40 + 1 : 0) << rate << " " << channels;
      }
    }
  }
  // A step wave still to be made (empty now) at its planned length: no copy, the length placed.
  const WaveType to_make = NewWave();
  const WaveRefs refs = Refs({nullptr, &to_make});
  NumberedArray<int64_t> lengths = SongFormLengths(refs);
  lengths[1] = 500;
  const MixSize planned =
      MixWaveGroupsSize(refs, lengths, Places({{.Offset = 20, .WaveNo = 1}}), {});
  EXPECT_EQ(planned.Length, 520);
  EXPECT_EQ(planned.Copies, 0);
}

// Through a render's budget, the mix takes only what it makes: mono waves in the song format
// are mixed within a budget that holds the result alone, and the result stays counted; a wave at
// another rate needs room for its copy beside it.
TEST(MixWaveGroups, ABudgetHoldsWhatTheMixMakes) {
  const std::vector<Sample> samples(10'000, 100);
  const WaveType mono = MakeWave(samples, {});
  const WaveType low = MakeWave(samples, {}, 16, 22050);
  const uint64_t result_bytes = Wave_CountedBytes(10'000, 2);
  {
    RenderBudget budget(2 * result_bytes);  // room for the result and nothing more
    WaveType result;
    MixWaveGroups(Refs({nullptr, &mono, &mono}),
                  Places({{.Offset = 0, .WaveNo = 1}, {.Offset = 0, .WaveNo = 2}}), {}, 100, result,
                  &budget);
    EXPECT_EQ(result.Length, 10'000);
    EXPECT_EQ(result.Right[10'000], 200);
    EXPECT_EQ(budget.Held(), Wave_HeldBytes(result));
  }
  RenderBudget budget(2 * Wave_CountedBytes(20'000, 2));  // the result of the low wave alone
  WaveType result;
  EXPECT_THROW(MixWaveGroups(Refs({nullptr, &low}), Places({{.Offset = 0, .WaveNo = 1}}), {}, 100,
                             result, &budget),
               AppError);
  EXPECT_EQ(budget.Held(), 0u);
}

TEST(SetWaveVolume, VolumeAndTrim) {
  const WaveType loud = SetWaveVolume(MakeWave({10000, -10000}), 200, 50);
  EXPECT_EQ(SamplesOf(loud.Left), (std::vector<Sample>{16384, -16384}));
  const WaveType same = SetWaveVolume(MakeWave({32767, -32768}), 100, 0);
  EXPECT_EQ(SamplesOf(same.Left), (std::vector<Sample>{32767, -32768}));
}

}  // namespace
