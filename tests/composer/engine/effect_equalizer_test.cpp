// The equaliser: band frequencies and windows, identities, limits, and the chunked work
// against the whole-channel band table.
#include "composer/engine/effect_equalizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "composer/engine/effect_default.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;
using namespace songloom;

namespace {

// Checks the equaliser in two stages: the bands worked out by Equalizer_Bands, then the sound made
// by Effect_Equalizer. Levels turns a plain list into settings numbered from 1, and Noise supplies
// the same input on every run. WholeChannelEqualizer is the reference for the sound, but it takes
// its bands from Equalizer_Bands, so separate tests hold those bands to fixed frequencies, windows
// and gains. The remaining tests cover inputs whose result is known in advance, such as level 0 or
// a constant wave, and settings that are refused.
EqualizerEffectType Levels(const std::vector<int32_t>& levels) {
  EqualizerEffectType effect;
  effect.BandCount = static_cast<int32_t>(levels.size());
  effect.Levels.Redim(effect.BandCount);
  for (std::size_t b = 0; b < levels.size(); ++b) effect.Levels[b + 1] = levels[b];
  return effect;
}

EqualizerEffectType DefaultEqualizer() {
  EqualizerEffectType effect;
  Effect_DefaultEqualizer(effect);
  return effect;
}

// Repeatable noise across the whole range, with the most negative value among it.
std::vector<Sample> Noise(int n, int bits = 16, unsigned seed = 1) {
  const int top = bits == 8 ? 128 : 32768;
  std::vector<Sample> samples(n);
  for (int i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps round by definition, so the sequence is the same on every
    // platform.
    seed = seed * 1103515245u + 12345u;
    // The weaker low bits are dropped, and the remainder is shifted down: for 16 bits, 0 to 65535
    // becomes -32768 to 32767.
    samples[i] = static_cast<Sample>(static_cast<int>((seed >> 8) % (2 * top)) - top);
  }
  samples[n / 2] = static_cast<Sample>(-top);
  return samples;
}

// The equaliser as one pass over the whole channel with its complete band table, kept simple
// so that the chunked processor can be checked against it sample for sample.
std::vector<Sample> WholeChannelEqualizer(const std::vector<Sample>& x,
                                          const std::vector<EqualizerBand>& bands, int32_t f) {
  const int64_t n = static_cast<int64_t>(x.size());
  // The first band has the lowest frequency and so the widest window; a margin of that size is
  // enough for all the others.
  const int64_t margin = bands.front().HalfWindow;
  std::vector<int64_t> input(n + 2 * margin + 2);
  // Lets positions run from -margin to beyond n, so the window needs no special case at the ends.
  auto at = [&](int64_t p) -> int64_t& { return input[p + margin]; };
  for (int64_t i = 1; i <= n; ++i) at(i) = x[i - 1];
  std::vector<std::vector<int64_t>> table(bands.size(), std::vector<int64_t>(n + 1));
  // Works from the highest band down. Each band keeps the difference between the signal and its
  // moving average, and hands the average on as the input of the next lower band.
  for (std::size_t b = bands.size(); b-- > 0;) {
    const int64_t h = bands[b].HalfWindow;
    // A band without a window keeps its zeros in the table and passes the signal on untouched.
    if (h == 0) continue;
    // The end values are repeated outwards. This is done anew for each band because the signal has
    // been replaced by the previous average.
    for (int64_t p = -h; p <= 0; ++p) at(p) = at(1);
    for (int64_t p = n + 1; p <= n + h; ++p) at(p) = at(n);
    // The sum for position 0, before the first step: h padded values equal to the first sample,
    // then samples 1 to h.
    int64_t sum = h * at(1);
    for (int64_t p = 1; p <= h; ++p) sum += at(p);
    std::vector<int64_t> output(n + 1);
    for (int64_t i = 1; i <= n; ++i) {
      // The window for i covers i - h + 1 to i + h, which is 2h values; with h = 1 it averages a
      // sample and the next one.
      sum = sum - at(i - h) + at(i + h);
      const int64_t average = static_cast<int64_t>(std::nearbyint(sum / (2.0 * h)));
      table[b][i] = at(i) - average;
      output[i] = average;
    }
    for (int64_t i = 1; i <= n; ++i) at(i) = output[i];
  }
  std::vector<Sample> y(n);
  for (int64_t i = 1; i <= n; ++i) {
    // What is left after the last average is the part below all the bands, and the mix starts from
    // it.
    double mix = std::clamp<double>(at(i), -f, f);
    // The bands are added from the lowest up, with rounding and clamping after each one, so
    // another order could give other samples.
    for (std::size_t b = 0; b < bands.size(); ++b) {
      mix =
          std::clamp(std::nearbyint(double{bands[b].Gain} * table[b][i] + mix), -1.0 * f, 1.0 * f);
    }
    y[i - 1] = static_cast<Sample>(mix);
  }
  return y;
}

TEST(EqualizerBands, FrequenciesSpreadEvenlyOnALogScale) {
  struct Case {
    std::vector<int32_t> Frequencies;
  };
  // Neighbouring bands differ by a constant factor: 10 for four bands between 20 and 20000, and
  // about 2.683 for eight, so the second of those is 20 * 2.683 = 53.7, shown as 54.
  for (const Case& c :
       {Case{.Frequencies = {20, 20000}}, Case{.Frequencies = {20, 200, 2000, 20000}},
        Case{.Frequencies = {20, 54, 144, 386, 1036, 2779, 7455, 20000}},
        Case{.Frequencies = {20, 43, 93, 200, 431, 928, 2000, 4309, 9283, 20000}}}) {
    const auto bands =
        Equalizer_Bands(Levels(std::vector<int32_t>(c.Frequencies.size(), 0)), 44100);
    std::vector<int32_t> frequencies;
    for (const EqualizerBand& band : bands) frequencies.push_back(band.Frequency);
    EXPECT_EQ(frequencies, c.Frequencies);
  }
}

TEST(EqualizerBands, HalfWindowsAreHalfAPeriodAtEachRate) {
  struct Case {
    int32_t Rate;
    std::vector<int32_t> HalfWindows;
  };
  // The half window is rate / (2 * frequency), rounded: 11025 / 40 = 275.6 gives 276. For 20000 at
  // the same rate it is 0.28, which gives 0 and leaves the band without a window.
  for (const Case& c : {Case{.Rate = 44100, .HalfWindows = {1102, 408, 153, 57, 21, 8, 3, 1}},
                        Case{.Rate = 22050, .HalfWindows = {551, 204, 77, 29, 11, 4, 1, 1}},
                        Case{.Rate = 11025, .HalfWindows = {276, 102, 38, 14, 5, 2, 1, 0}}}) {
    std::vector<int32_t> halves;
    for (const EqualizerBand& band : Equalizer_Bands(DefaultEqualizer(), c.Rate)) {
      halves.push_back(band.HalfWindow);
    }
    EXPECT_EQ(halves, c.HalfWindows) << c.Rate;
  }
}

TEST(EqualizerBands, DefaultLevelsGiveTheTabledGains) {
  // Level 0 means a gain of 1, and the others are powers of one step: 1.230 squared is 1.513 and
  // cubed 1.860.
  const std::vector<double> gains = {1.860, 1.513, 1.230, 1, 1, 1.230, 1.513, 1.860};
  const auto bands = Equalizer_Bands(DefaultEqualizer(), 44100);
  for (std::size_t b = 0; b < gains.size(); ++b) EXPECT_NEAR(bands[b].Gain, gains[b], 0.0005);
}

TEST(EffectEqualizer, AllLevelsZeroGiveTheInputBack) {
  struct Case {
    int BandCount;
    int32_t Rate;
    int Bits;
  };
  for (const Case& c : {Case{.BandCount = 2, .Rate = 44100, .Bits = 16},
                        Case{.BandCount = 8, .Rate = 11025, .Bits = 16},
                        Case{.BandCount = 50, .Rate = 22050, .Bits = 8}}) {
    const std::vector<Sample> noise = Noise(5000, c.Bits);
    std::vector<Sample> expected = noise;
    const Sample lowest = c.Bits == 8 ? -128 : -32768;
    // With gains of 1 the differences and the last average add up to the input exactly. Only the
    // most negative value moves, because the limits are symmetrical: -32768 comes out as -32767.
    std::replace(expected.begin(), expected.end(), lowest, static_cast<Sample>(lowest + 1));
    const WaveType result = Effect_Equalizer(MakeWave(noise, noise, c.Bits, c.Rate),
                                             Levels(std::vector<int32_t>(c.BandCount, 0)));
    EXPECT_EQ(SamplesOf(result.Left), expected) << c.BandCount << " bands";
    EXPECT_EQ(SamplesOf(result.Right), expected) << c.BandCount << " bands";
  }
}

TEST(EffectEqualizer, ConstantInputPassesWhateverTheLevels) {
  for (int n : {3, 100000}) {  // shorter and far longer than the widest window
    // Every average of a constant equals the constant, so the differences are 0 and no gain can
    // act on them. This also needs the padding at the ends to repeat the edge samples.
    const WaveType input = MakeWave(std::vector<Sample>(n, -1234));
    EXPECT_EQ(Effect_Equalizer(input, Levels({50, -50, 50, -50, 50})), input) << n;
  }
}

TEST(EffectEqualizer, ChunkedWorkMatchesTheWholeChannelBandTable) {
  // Long enough for several chunks, and for a wave shorter than one chunk.
  for (int n : {200003, 3000}) {
    const std::vector<Sample> noise = Noise(n, 16, 7);
    for (const EqualizerEffectType& effect :
         {DefaultEqualizer(), Levels({30, -20, 45, -50, 10, 0, 50, -35, 25, 5})}) {
      const auto bands = Equalizer_Bands(effect, 22050);
      const WaveType result = Effect_Equalizer(MakeWave(noise, {}, 16, 22050), effect);
      // The comparison is exact, so a single sample treated differently at a chunk border would
      // fail it.
      EXPECT_EQ(SamplesOf(result.Left), WholeChannelEqualizer(noise, bands, 32767)) << n;
    }
  }
}

TEST(EffectEqualizer, LoudHighBandIsHeldToFullScale) {
  struct Case {
    int Bits;
    Sample Top;
  };
  for (const Case& c : {Case{.Bits = 16, .Top = 32767}, Case{.Bits = 8, .Top = 127}}) {
    std::vector<Sample> square;
    // The sign changes with every sample, so a window of even length averages to 0 and the signal
    // lies in the highest band, the one that is boosted.
    for (int i = 0; i < 4000; ++i) square.push_back(i % 2 ? c.Top : static_cast<Sample>(-c.Top));
    std::vector<int32_t> levels(8, 0);
    levels.back() = 50;
    const WaveType result = Effect_Equalizer(MakeWave(square, {}, c.Bits), Levels(levels));
    const auto [low, high] = std::minmax_element(result.Left.begin() + 1, result.Left.end());
    // Both limits must be reached as well as kept, which shows that the boost really ran into
    // them.
    EXPECT_EQ(*high, c.Top);
    EXPECT_EQ(*low, -c.Top);
  }
}

TEST(EffectEqualizer, BandAboveHalfTheRateChangesNothing) {
  const std::vector<Sample> noise = Noise(3000);
  std::vector<int32_t> levels = {21, 14, 7, 0, 0, 7, 14, 21};
  const WaveType input = MakeWave(noise, {}, 16, 11025);
  const WaveType plain = Effect_Equalizer(input, Levels(levels));
  // At 11025 the top band lies above half the rate and has no window, so going from 21 to -50 must
  // not alter a sample.
  levels.back() = -50;
  EXPECT_EQ(Effect_Equalizer(input, Levels(levels)), plain);
}

TEST(EffectEqualizer, EmptyCompactedAndTooFewBands) {
  EXPECT_EQ(Effect_Equalizer(MakeWave({}), DefaultEqualizer()).Length, 0);

  WaveType compacted = MakeWave({0, 0, 0, 300, -200, 0, 0, 0, 0, 100, 0, 0});
  // Copied first, because Wave_Compact changes the wave it is given.
  const WaveType expanded = compacted;
  Wave_Compact(compacted);
  const WaveType result = Effect_Equalizer(compacted, DefaultEqualizer());
  EXPECT_FALSE(result.Compacted);
  EXPECT_EQ(SamplesOf(result.Left), SamplesOf(Effect_Equalizer(expanded, DefaultEqualizer()).Left));

  const WaveType input = MakeWave(Noise(100));
  // Fewer than two bands return the input, even with a level of 50.
  EXPECT_EQ(Effect_Equalizer(input, Levels({50})), input);
  EXPECT_EQ(Effect_Equalizer(input, Levels({})), input);
}

TEST(EffectEqualizer, BandsBeyondTheEditorOrMissingLevelsLeaveTheEffectOut) {
  RecordingMessageSink sink;
  const WaveType input = MakeWave(Noise(100));
  // 50 bands are accepted in an earlier test; 51 is the first count refused.
  EXPECT_EQ(Effect_Equalizer(input, Levels(std::vector<int32_t>(51, 10))), input);
  EqualizerEffectType short_levels = DefaultEqualizer();
  // The default has eight levels, so a ninth band would be read from beyond the end of the list.
  short_levels.BandCount = 9;
  EXPECT_EQ(Effect_Equalizer(input, short_levels), input);
  // One message for each of the two refused calls.
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_NE(sink.Messages[0].Text.find("equaliser"), std::string::npos);
}

TEST(EffectEqualizer, LevelsFarBeyondTheEditorStayWithinFullScale) {
  const WaveType result = Effect_Equalizer(MakeWave(Noise(2000)), Levels({4000, -4000, 4000}));
  // The limit is 32767 on both sides, so -32768 would fail here too.
  for (int64_t i = 1; i <= result.Length; ++i) ASSERT_LE(std::abs(result.Left[i]), 32767);
}

}  // namespace
