// Mixing placed waves, pan, volume and trim, and the pan gain table.
#include "wave_core/wave_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pan.h"
#include "wave_core/wave_volume_trim.h"

using namespace wavecore;

namespace {

// The format every mix of a test renders in.
WaveFormat Output;

// Output is shared by the tests of this file and keeps its last value, so a test calls this before
// its first Mix and does not rely on the order in which tests run.
void SetOutput(int32_t bits, int32_t channels, int32_t rate) {
  Output = {.Bits = bits, .Channels = channels, .SampleRate = rate};
}

// Mixes the waves with the placements of list.
WaveType Mix(NumberedArray<WaveType>& waves, const std::vector<WavePlaceType>& list, int32_t volume,
             int32_t side, int32_t trim) {
  // Placements are numbered from 1, so entry i of the list goes to i + 1 and element 0 stays
  // unused. The waves are passed on as they are, and Wave_Mix may convert them in the caller's
  // list.
  NumberedArray<WavePlaceType> places(static_cast<int64_t>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) places[static_cast<int64_t>(i) + 1] = list[i];
  WaveType out;
  Wave_Mix(waves, places, volume, side, trim, out, Output);
  return out;
}

TEST(WaveMix, SumsClipsAndScales) {
  struct Case {
    const char* name;
    int32_t bits;
    Sample a, b;
    int32_t volume, trim;
    Sample mixed;
  };
  // The sum is scaled by the volume and then held to trim percent of full scale: 20000 + 20000 =
  // 40000 becomes 32767 at trim 100 and 16384 at trim 50. In 8 bits, 200 at trim 80 is held at
  // 102. Trim limits and does not scale, so a sum below the limit passes unchanged.
  const Case cases[] = {
      {.name = "clipped at full scale",
       .bits = 16,
       .a = 20000,
       .b = 20000,
       .volume = 100,
       .trim = 100,
       .mixed = 32767},
      {.name = "trim 50 halves to even",
       .bits = 16,
       .a = 20000,
       .b = 20000,
       .volume = 100,
       .trim = 50,
       .mixed = 16384},
      {.name = "trim 0 is silent",
       .bits = 16,
       .a = 20000,
       .b = 1,
       .volume = 100,
       .trim = 0,
       .mixed = 0},
      {.name = "8-bit trim 80",
       .bits = 8,
       .a = 100,
       .b = 100,
       .volume = 100,
       .trim = 80,
       .mixed = 102},
      {.name = "8-bit trim 80 low",
       .bits = 8,
       .a = -100,
       .b = -100,
       .volume = 100,
       .trim = 80,
       .mixed = -102},
      // Each addition is rounded: 5 x 0.7f = 3.4999999 -> 3, twice.
      {.name = "single-precision volume",
       .bits = 16,
       .a = 5,
       .b = 5,
       .volume = 70,
       .trim = 100,
       .mixed = 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOutput(c.bits, 2, 22050);
    // Element 0 is a filler: WaveNo counts from 1.
    NumberedArray<WaveType> waves{WaveType{}, MakeWave({c.a}, {}, c.bits, 22050),
                                  MakeWave({c.b}, {}, c.bits, 22050)};
    const WaveType out =
        Mix(waves, {{.Start = 0, .WaveNo = 1}, {.Start = 0, .WaveNo = 2}}, c.volume, 0, c.trim);
    // The output format allows two channels, but mono waves with no side give a mono mix.
    EXPECT_EQ(out.Channels, 1);
    EXPECT_EQ(SamplesOf(out.Left), std::vector<Sample>{c.mixed});
  }
}

TEST(WaveMix, PlacementsOverlapAndPrepareTheirWaves) {
  SetOutput(16, 2, 44100);
  NumberedArray<WaveType> waves{WaveType{}, MakeWave(std::vector<Sample>(150, 10), {}, 16, 44100)};
  const WaveType out =
      Mix(waves, {{.Start = 0, .WaveNo = 1}, {.Start = 100, .WaveNo = 1}}, 100, 0, 100);
  // Start is the number of frames before the wave, so the second copy begins at sample 101 and
  // ends at 100 + 150 = 250. Both sound from 101 to 150, where 10 + 10 = 20.
  ASSERT_EQ(out.Length, 250);
  EXPECT_EQ(out.Left[100], 10);
  EXPECT_EQ(out.Left[101], 20);
  EXPECT_EQ(out.Left[150], 20);
  EXPECT_EQ(out.Left[151], 10);

  // An 8-bit 22050 Hz compacted stereo input is expanded and converted in the caller's list.
  WaveType stereo = MakeWave({0, 0, 0, 1, 2}, {3, 4, 0, 0, 0}, 8, 22050);
  Wave_Compact(stereo);
  NumberedArray<WaveType> mixed{WaveType{}, stereo, MakeWave({1})};
  const WaveType out2 =
      Mix(mixed, {{.Start = 0, .WaveNo = 1}, {.Start = 0, .WaveNo = 2}}, 100, 0, 100);
  EXPECT_EQ(out2.Channels, 2);
  // Five frames at 22050 become ten at 44100, and the longest placement sets the length of the
  // mix.
  EXPECT_EQ(out2.Length, 10);
  EXPECT_FALSE(mixed[1].Compacted);
  EXPECT_EQ(mixed[1].Bits, 16);
  EXPECT_EQ(mixed[1].SampleRate, 44100);
  // The second wave is mono, but the first makes the mix stereo, so it too is widened in the
  // caller's list.
  EXPECT_EQ(mixed[2].Channels, 2);
}

// The mix that reads its waves where they lie (and cannot change them) gives the mix of the
// in-place form, sample for sample, for waves that need every kind of preparation and waves that
// need none.
TEST(WaveMix, ByReferenceMixesAsInPlaceAndLeavesTheWavesAlone) {
  WaveType compacted = MakeWave({0, 0, 0, 1, 2}, {3, 4, 0, 0, 0}, 8, 22050);
  Wave_Compact(compacted);
  // One wave for each kind of preparation: expansion with a change of size and rate, widening to
  // stereo, none, a change of rate alone, and an empty wave.
  const std::vector<WaveType> inputs = {
      compacted,
      MakeWave({1000, -2000, 30000, 32767}),
      MakeWave({500, 600}, {-700, 800}),
      MakeWave({-32768, 32767, 5}, {}, 16, 11025),
      MakeWave({}),
  };
  struct Case {
    const char* name;
    int32_t bits, channels, volume, side, trim;
  };
  // A volume of 10,000,000 multiplies by 100,000, so a sample of 32767 becomes about 3.28 thousand
  // million, above the 2.15 thousand million a signed 32-bit sum can hold.
  const Case cases[] = {
      {.name = "stereo output", .bits = 16, .channels = 2, .volume = 100, .side = 0, .trim = 100},
      {.name = "panned", .bits = 16, .channels = 2, .volume = 70, .side = -40, .trim = 80},
      {.name = "mono 8-bit output",
       .bits = 8,
       .channels = 1,
       .volume = 130,
       .side = 20,
       .trim = 90},
      {.name = "sums beyond 32 bits",
       .bits = 16,
       .channels = 2,
       .volume = 10'000'000,
       .side = 0,
       .trim = 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOutput(c.bits, c.channels, 44100);
    NumberedArray<WaveType> in_place(static_cast<int64_t>(inputs.size()));
    WaveRefs refs(static_cast<int64_t>(inputs.size()));
    for (size_t i = 0; i < inputs.size(); ++i) {
      // The in-place form gets copies because it changes its waves. The other form gets pointers
      // to the originals, which must stay where they are until the mix is done.
      in_place[static_cast<int64_t>(i) + 1] = inputs[i];
      refs[static_cast<int64_t>(i) + 1] = &inputs[i];
    }
    NumberedArray<WavePlaceType> places(6);
    // p from 1 to 6 picks waves 2, 3, 4, 5, 1, 2, so all five are used and one is placed twice.
    // Starts three frames apart make the longer ones overlap.
    for (int32_t p = 1; p <= 6; ++p) places[p] = {.Start = 3 * (p - 1), .WaveNo = 1 + p % 5};
    WaveType want;
    Wave_Mix(in_place, places, c.volume, c.side, c.trim, want, Output);
    WaveType got;
    Wave_MixRefs(refs, places, c.volume, c.side, c.trim, got, Output);
    EXPECT_EQ(got, want);
  }
}

// A group mixed inside a mix gives the samples of mixing the group into a wave of its own and
// placing that wave: its limit applies to its own sum, before the outer one; stretches longer
// than the mixer's working stretch, overlapping groups, 32-bit and wider sums.
TEST(WaveMix, GroupsMixAsTheirOwnWavesPlaced) {
  struct Case {
    const char* name;
    int32_t bits, volume, trim, group_start;
  };
  const Case cases[] = {
      {.name = "16 bits", .bits = 16, .volume = 100, .trim = 100, .group_start = 40'000},
      {.name = "8 bits, outer trim", .bits = 8, .volume = 100, .trim = 70, .group_start = 3},
      {.name = "sums beyond 32 bits",
       .bits = 16,
       .volume = 10'000'000,
       .trim = 100,
       .group_start = 0},
  };
  std::vector<Sample> loud(70'000), quiet(50'000);
  // A falling ramp from 30000 to -29999 that repeats. The subtraction is unsigned and wraps for
  // values below zero, and the cast to Sample brings the negative number back.
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = static_cast<Sample>(30'000 - (i * 7) % 60'000);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = static_cast<Sample>((i * 13) % 2'000);
  const WaveType a = MakeWave(loud, loud, 16, 44100);
  const WaveType b = MakeWave(quiet, {}, 16, 22050);  // prepared: stereo, 44100 Hz
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOutput(c.bits, 2, 44100);
    // The null fills the unused place 0; wave numbers start at 1.
    WaveRefs refs{nullptr, &a, &b};
    const NumberedArray<WavePlaceType> places{{}, {.Start = 5, .WaveNo = 2}};
    // The groups themselves are counted from 0, while the Places inside each are numbered from 1
    // and so begin with an empty entry.
    std::vector<WaveGroupType> groups(2);
    // The loud wave is placed twice, ten frames apart, so its sum nears 60000 and the group's own
    // limit of 85 takes effect. Applying that limit after the outer sum instead would give other
    // samples.
    groups[0] = {.Start = c.group_start,
                 .Places = {{}, {.Start = 0, .WaveNo = 1}, {.Start = 10, .WaveNo = 1}},
                 .TrimHeight = 85};
    groups[1] = {.Start = 7, .Places = {{}, {.Start = 2, .WaveNo = 2}}, .TrimHeight = 50};

    WaveType want;
    // Sized before the loop because outer keeps pointers to its elements; growing the vector
    // inside the loop would leave those pointers dangling.
    std::vector<WaveType> own(groups.size());
    WaveRefs outer{nullptr, &a, &b};
    NumberedArray<WavePlaceType> outer_places = places;
    // Builds the expected mix by hand: each group is rendered at volume 100 and side 0 with its
    // own trim, then added as one more wave with a placement at the group's start. The case's
    // volume and trim are applied once, in the outer mix.
    for (size_t g = 0; g < groups.size(); ++g) {
      Wave_MixRefs(refs, groups[g].Places, 100, 0, groups[g].TrimHeight, own[g], Output,
                   MixChannelRule::AlwaysStereo);
      outer.RedimPreserve(outer.Upper() + 1);
      outer[outer.Upper()] = &own[g];
      outer_places.RedimPreserve(outer_places.Upper() + 1);
      // The list of waves has just grown, so its upper bound is the number of the wave added: 3
      // for the first group and 4 for the second.
      outer_places[outer_places.Upper()] = {.Start = groups[g].Start,
                                            .WaveNo = static_cast<int32_t>(outer.Upper())};
    }
    Wave_MixRefs(outer, outer_places, c.volume, 0, c.trim, want, Output,
                 MixChannelRule::AlwaysStereo);
    WaveType got;
    // Gets the ungrouped placements and the groups together and must reach the same samples
    // without the waves in between. Both ways use AlwaysStereo, so the channel counts cannot
    // differ.
    Wave_MixRefsGrouped(refs, places, groups, c.volume, 0, c.trim, got, Output,
                        MixChannelRule::AlwaysStereo);
    EXPECT_EQ(got, want);
  }
}

TEST(WaveMix, ChannelsOfTheMix) {
  struct Case {
    const char* name;
    int32_t out_channels;
    bool stereo_input;
    int32_t side;
    int32_t channels;
    Sample left;
  };
  // A mix is stereo when the output allows it and either an input is stereo or a side is set. Side
  // 30 leaves the left channel 70 of its 100. With mono output the side is ignored and a stereo
  // wave is folded as three quarters of the sum: 0.75 x 200 = 150.
  const Case cases[] = {
      {.name = "mono inputs centre",
       .out_channels = 2,
       .stereo_input = false,
       .side = 0,
       .channels = 1,
       .left = 100},
      {.name = "stereo input",
       .out_channels = 2,
       .stereo_input = true,
       .side = 0,
       .channels = 2,
       .left = 100},
      {.name = "side",
       .out_channels = 2,
       .stereo_input = false,
       .side = 30,
       .channels = 2,
       .left = 70},
      {.name = "mono output ignores side",
       .out_channels = 1,
       .stereo_input = true,
       .side = 30,
       .channels = 1,
       .left = 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOutput(16, c.out_channels, 44100);
    NumberedArray<WaveType> waves{WaveType{},
                                  c.stereo_input ? MakeWave({100}, {100}) : MakeWave({100})};
    const WaveType out = Mix(waves, {{.Start = 0, .WaveNo = 1}}, 100, c.side, 100);
    EXPECT_EQ(out.Channels, c.channels);
    EXPECT_EQ(out.Left[1], c.left);
  }
}

TEST(WaveMix, NothingToMix) {
  SetOutput(8, 1, 11025);
  NumberedArray<WaveType> waves{WaveType{}, MakeWave({})};
  // Two ways to have nothing: no placements, and an empty wave placed at 5. The second still gives
  // length 0 and not 5, since the frames before a wave count only if the wave has samples.
  for (const std::vector<WavePlaceType>& list :
       {std::vector<WavePlaceType>{}, std::vector<WavePlaceType>{{.Start = 5, .WaveNo = 1}}}) {
    const WaveType out = Mix(waves, list, 100, 0, 100);
    EXPECT_EQ(out.Length, 0);
    // Even an empty mix carries the output's sample size and rate.
    EXPECT_EQ(out.Bits, 8);
    EXPECT_EQ(out.SampleRate, 11025);
    EXPECT_EQ(out.Left.Upper(), 0);
  }
  // Samples placed before the start of the mix are dropped.
  NumberedArray<WaveType> early{WaveType{}, MakeWave({1, 2, 3}, {}, 8, 11025)};
  // With a start of -2 the first two samples fall at positions -1 and 0, and the third becomes
  // sample 1.
  EXPECT_EQ(SamplesOf(Mix(early, {{.Start = -2, .WaveNo = 1}}, 100, 0, 100).Left),
            std::vector<Sample>{3});
}

TEST(WavePan, MovesTheShareOfTheFarChannel) {
  struct Case {
    int32_t side;
    Sample left, right;
  };
  // A side moves part of the far channel over and leaves the near one whole: at 50 the left keeps
  // half of 1000 and the right gets 1000 + 500. At -100 the left holds both channels, 2000.
  const Case cases[] = {
      {.side = 0, .left = 1000, .right = 1000},
      {.side = -100, .left = 2000, .right = 0},
      {.side = 50, .left = 500, .right = 1500},
      {.side = 100, .left = 0, .right = 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    WaveType mono = MakeWave({1000});
    const WaveType panned = Wave_Pan(mono, c.side);
    EXPECT_EQ(mono.Channels, 2);  // the caller's mono wave comes back stereo
    EXPECT_EQ(panned.Channels, 2);
    EXPECT_EQ(SamplesOf(panned.Left), std::vector<Sample>{c.left});
    EXPECT_EQ(SamplesOf(panned.Right), std::vector<Sample>{c.right});
  }
  WaveType loud = MakeWave({30000}, {}, 16);
  // The moved share can double a sample: 30000 + 30000 is held at 32767, and in 8 bits 100 + 100
  // at 127.
  EXPECT_EQ(Wave_Pan(loud, -100).Left[1], 32767);
  WaveType loud8 = MakeWave({100}, {}, 8);
  EXPECT_EQ(Wave_Pan(loud8, 100).Right[1], 127);
}

// Long waves go through the vectorised loop: every sample as the single-sample formula gives it,
// loud ones held to the sample size's range, and a second pan as a pan of the first's result.
TEST(WavePan, LongWavesPanSampleBySample) {
  for (const int32_t bits : {8, 16}) {
    const int32_t top = bits == 8 ? 128 : 32768;
    std::vector<Sample> left, right;
    for (int32_t i = 0; i < 1000; ++i) {
      // Multiplying by a large odd number scatters the values over the range from -top to top - 1,
      // so neighbouring samples differ and a result written to the wrong position would show.
      left.push_back(static_cast<Sample>((i * 7919) % (2 * top) - top));
      right.push_back(static_cast<Sample>((i * 104729 + 17) % (2 * top) - top));
    }
    // The single-sample formula. The left result is near x left + far x right, the right one keep
    // x right + take x left. For side 13 that is 0.87 x left, and right + 0.13 x left. The gains
    // are single precision and the sums double, rounded once and then held to the range; changing
    // either precision can move a result by one.
    const auto expected = [&](int32_t side, Sample l, Sample r, bool want_left) {
      const float s = static_cast<float>(side) / 100.0f;
      const float near = side > 0 ? 1 - s : 1, far = side < 0 ? -s : 0;
      const float keep = side < 0 ? 1 - -s : 1, take = side > 0 ? s : 0;
      const double v =
          want_left ? double{near} * l + double{far} * r : double{keep} * r + double{take} * l;
      return static_cast<Sample>(std::clamp(std::nearbyint(v), -double(top), double(top - 1)));
    };
    for (const int32_t side : {-100, -37, 13, 100}) {
      SCOPED_TRACE(std::to_string(bits) + " bits, side " + std::to_string(side));
      WaveType wave = MakeWave(left, right, bits);
      const WaveType panned = Wave_Pan(wave, side);
      std::vector<Sample> second_left(1000), second_right(1000);
      // Two pans in one call: side first, then -side / 2, which for -37 is 18 because the division
      // drops the fraction. The plain arrays count from 0, unlike the channels of a wave.
      PanSamples(left.data(), right.data(), 1000, side, -side / 2, SampleRangeOf(bits),
                 second_left.data(), second_right.data());
      for (int32_t i = 0; i < 1000; ++i) {
        const Sample l = expected(side, left[i], right[i], true);
        const Sample r = expected(side, left[i], right[i], false);
        ASSERT_EQ(panned.Left[i + 1], l) << i;
        ASSERT_EQ(panned.Right[i + 1], r) << i;
        // The second pan starts from l and r, which are already rounded and held to the range.
        // Joining the two pans into one set of gains would give other samples where the first one
        // clips.
        ASSERT_EQ(second_left[i], expected(-side / 2, l, r, true)) << i;
        ASSERT_EQ(second_right[i], expected(-side / 2, l, r, false)) << i;
      }
    }
  }
}

TEST(WaveVolumeTrim, ScalesAndClips) {
  struct Case {
    const char* name;
    int32_t bits;
    Sample in;
    int32_t volume, trim;
    Sample out;
  };
  // Volume scales first, then trim limits: 30000 at trim 80 is held at 26214. Here a trim of 0
  // sets no limit, unlike in a mix, where it silences; a trim below 0 does silence. With volume
  // 300 and trim 300 the 90000 is still held at 32767, so a limit above full scale cannot overflow
  // the sample.
  const Case cases[] = {
      {.name = "doubled", .bits = 16, .in = 1000, .volume = 200, .trim = 100, .out = 2000},
      {.name = "doubled to full scale",
       .bits = 16,
       .in = -20000,
       .volume = 200,
       .trim = 100,
       .out = -32768},
      {.name = "trim 80", .bits = 16, .in = 30000, .volume = 100, .trim = 80, .out = 26214},
      {.name = "trim 80 low", .bits = 16, .in = -30000, .volume = 100, .trim = 80, .out = -26214},
      {.name = "trim 0 scales only",
       .bits = 16,
       .in = 30000,
       .volume = 100,
       .trim = 0,
       .out = 30000},
      {.name = "single precision", .bits = 16, .in = 5, .volume = 70, .trim = 100, .out = 3},
      {.name = "8-bit", .bits = 8, .in = 100, .volume = 200, .trim = 100, .out = 127},
      {.name = "trim below 0 silent", .bits = 16, .in = 30000, .volume = 100, .trim = -1, .out = 0},
      {.name = "trim below 0 silent low",
       .bits = 16,
       .in = -30000,
       .volume = 100,
       .trim = -1,
       .out = 0},
      {.name = "trim above 100 held to the sample",
       .bits = 16,
       .in = 30000,
       .volume = 300,
       .trim = 300,
       .out = 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveType in = MakeWave({c.in}, {c.in}, c.bits);
    const WaveType out = Wave_VolumeTrim(in, c.volume, c.trim);
    EXPECT_EQ(SamplesOf(out.Left), std::vector<Sample>{c.out});
    EXPECT_EQ(SamplesOf(out.Right), std::vector<Sample>{c.out});
    // The scaled wave is a new one, and the input keeps its samples.
    EXPECT_EQ(in.Left[1], c.in);
  }
}

TEST(GainTable, HoldsTheShareOfEverySide) {
  // The table has to be built before it is read.
  GainTable_Build();
  // The index is the side plus 100, so 0 stands for side -100, 100 for the centre and 170 for side
  // 70. The values are compared exactly, so an entry must be the nearest single-precision number
  // to side / 100.
  EXPECT_EQ(GainTable[0], -1.0f);
  EXPECT_EQ(GainTable[100], 0.0f);
  EXPECT_EQ(GainTable[170], 0.7f);
  EXPECT_EQ(GainTable[200], 1.0f);
}

}  // namespace
