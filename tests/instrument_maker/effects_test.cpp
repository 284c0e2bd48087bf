// The echo, reverse and wave-on-wave effects, and the effect chain of a source.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "instrument_maker/echo.h"
#include "instrument_maker/equalizer.h"
#include "instrument_maker/gain_and_trim.h"
#include "instrument_maker/graph_wave.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/mix_waves.h"
#include "instrument_maker/reverse.h"
#include "instrument_maker/wow.h"
#include "platform/random.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"
#include "wave_core/wave_compact.h"

namespace {

// Moves the entries from a vector that counts from 0 to an array that counts from 1. OrderNo is
// not set here, so a test of the effect chain has to set it.
EchoEffectType Echo(int16_t active, std::vector<EchoEntryType> entries) {
  EchoEffectType element;
  element.Active = active;
  element.EntryCount = static_cast<int32_t>(entries.size());
  element.Entries = NumberedArray<EchoEntryType>(element.EntryCount);
  for (std::size_t e = 0; e < entries.size(); ++e) element.Entries[e + 1] = entries[e];
  return element;
}

// The echo as one mix of the dry sound and every repeat, each repeat made first.
WaveType EchoAsOneMix(MakeContext& context, const WaveType& wave, const EchoEffectType& element) {
  // The dry sound is wave 1. A WaveNo counts from 1, so wave k sits at index k - 1 until the lists
  // are copied below.
  std::vector<WaveType> waves{wave};
  std::vector<MixEntryType> entries;
  // The dry sound joins the mix at Active 1 alone; with -1 or 2, both used by the tests, the
  // result is repeats only.
  if (element.Active == 1) entries.push_back({.AddWeight = 1.0f, .WaveNo = 1});
  for (int32_t e = 1; e <= element.EntryCount; ++e) {
    const EchoEntryType& entry = element.Entries[e];
    // Seeding per entry makes the variation depend on the entry's own values, so the same element
    // gives the same echo however far the shared generator has run.
    platform::SharedRandom().Seed(static_cast<double>(entry.NextDelay) + entry.VaryPercent);
    float level = 1.0f;
    // The wave that the next repeat is filtered from. It starts at the dry sound for each entry,
    // so one entry's filtering does not leak into the next.
    int32_t previous = 1;
    for (int32_t r = 1; r <= entry.Nos; ++r) {
      int32_t number = 1;
      if (entry.HiFiVolPercent != 100) {
        // Maps the percentage to an equaliser level: 130 gives 30 / 6 = 5, 90 gives 45 - 50 = -5
        // and 60 gives 30 - 50 = -20. Exactly 100 skips the filter, and the repeats then share
        // wave 1.
        const int32_t s = CLng(entry.HiFiVolPercent > 99 ? (entry.HiFiVolPercent - 100) / 6.0
                                                         : entry.HiFiVolPercent / 2.0 - 50);
        EqualizerEffectType shift;
        shift.BandCount = 4;
        // The first 0 is the unused element 0. The lowest band stays level and the shift grows
        // towards the top: for s = -20 the four bands get 0, -5, -10 and -20.
        shift.Levels = {0, 0, CLng(s / 4.0), CLng(s / 2.0), s};
        // The filtered wave is complete before push_back can move the vector's storage, so the
        // reference into waves stays valid for as long as ApplyEqualizer uses it.
        waves.push_back(
            ApplyEqualizer(context, waves[static_cast<std::size_t>(previous - 1)], shift));
        // The next repeat starts from this filtered wave, so the filtering adds up: repeat 3 has
        // been through the equaliser three times.
        number = previous = static_cast<int32_t>(waves.size());
      }
      // Worked in double but narrowed to float at each repeat. The results are compared for
      // equality, so the rounding has to happen at the same steps as in ApplyEcho.
      level = static_cast<float>(static_cast<double>(level) * entry.VolPercent / 100);
      float start = entry.FirstDelay;
      // The first repeat starts exactly at FirstDelay and draws no random numbers; drawing here
      // would shift the sequence for the later repeats.
      if (r > 1) {
        const double base = entry.FirstDelay + static_cast<double>(entry.NextDelay) * (r - 1);
        // The first draw picks the direction and the second the distance. They are separate
        // statements because their order decides the result.
        const float u1 = platform::SharedRandom().Next();
        const float u2 = platform::SharedRandom().Next();
        const double sign = u1 > 0.5f ? 1 : (u1 < 0.5f ? -1 : 0);
        // The shift is at most VaryPercent of NextDelay: 40 % of 0.003 s moves a start by up to
        // 0.0012 s either way. A start before the beginning is held at 0.
        start = static_cast<float>(
            std::max(0.0, base + sign * u2 * (entry.VaryPercent / 100.0) * entry.NextDelay));
      }
      entries.push_back({.StartSeconds = start, .AddWeight = level, .WaveNo = number});
    }
  }
  NumberedArray<WaveType> wave_list(static_cast<int64_t>(waves.size()));
  for (std::size_t k = 0; k < waves.size(); ++k) wave_list[k + 1] = waves[k];
  NumberedArray<MixEntryType> entry_list(static_cast<int64_t>(entries.size()));
  for (std::size_t k = 0; k < entries.size(); ++k) entry_list[k + 1] = entries[k];
  return MixWaves(context, wave_list, entry_list, false, 100, false, false);
}

// Needs a length of at least 1, since the first sample is written unconditionally. With two
// channels both carry the same impulse.
WaveType Impulse(int32_t length, Sample height, int32_t channels = 1) {
  std::vector<Sample> samples(static_cast<std::size_t>(length));
  samples[0] = height;
  return MakeWave(samples, channels == 2 ? samples : std::vector<Sample>{});
}

TEST(Echo, RepeatsOfAnImpulse) {
  RecordingContext context;
  const EchoEffectType element = Echo(1, {{.FirstDelay = 0.01f,
                                           .NextDelay = 0.005f,
                                           .Nos = 5,
                                           .VolPercent = 80,
                                           .VaryPercent = 0,
                                           .HiFiVolPercent = 100}});
  const WaveType out = ApplyEcho(context, Impulse(100, 10000), element);
  // The last repeat starts at 0.01 + 4 x 0.005 = 0.03 s, which is 1323 samples, and the 100
  // samples of the source follow: 1423.
  EXPECT_EQ(out.Length, CLng(static_cast<float>(0.01f + 0.005 * 4) * 44100.0) + 100);
  EXPECT_EQ(out.Left[1], 10000);
  // Each repeat a single sample where its start falls (to the nearest sample), the running
  // Single product of 0.8 high.
  float level = 1.0f;
  int32_t found = 1;
  for (int32_t r = 1; r <= 5; ++r) {
    // The running level gives heights of 8000, 6400, 5120, 4096 and 3277 for the five repeats.
    level = static_cast<float>(static_cast<double>(level) * 80 / 100);
    const double start = 0.01 + 0.005 * (r - 1);
    // Steps on before testing, so the search leaves the sample it last found; the first pass
    // starts behind the dry impulse at sample 1. The length check ends the search if a repeat is
    // absent.
    do {
      ++found;
    } while (found < out.Length && out.Left[found] == 0);
    EXPECT_NEAR(found - 1, start * 44100, 1) << r;
    EXPECT_EQ(out.Left[found], CLng(10000 * static_cast<double>(level))) << r;
  }
}

TEST(Echo, TheExampleEchoRepeatsItselfAndGrowsDuller) {
  RecordingContext context;
  const EchoEntryType example{.FirstDelay = 0.1f,
                              .NextDelay = 0.05f,
                              .Nos = 8,
                              .VolPercent = 80,
                              .VaryPercent = 10,
                              .HiFiVolPercent = 90};
  // Samples that alternate in sign hold the highest frequency the rate allows, so a loss of treble
  // shows up strongly.
  std::vector<Sample> burst(200);
  for (std::size_t i = 0; i < burst.size(); ++i) burst[i] = i % 2 == 0 ? 12000 : -12000;
  const WaveType wave = MakeWave(burst);
  const WaveType first = ApplyEcho(context, wave, Echo(1, {example}));
  // The first call has already moved the shared generator on, so equality here also shows that the
  // echo seeds it again.
  EXPECT_EQ(ApplyEcho(context, wave, Echo(1, {example})), first);
  EXPECT_EQ(first, EchoAsOneMix(context, wave, Echo(1, {example})));
  // Starts within 10 % of NextDelay of their base: the loudest sample of each repeat's window.
  double previous_treble = 1e30;
  float level = 1.0f;
  for (int32_t r = 1; r <= 8; ++r) {
    level *= 0.8f;
    const double base = 0.1 + 0.05 * (r - 1);
    // The window covers 0.005 s either side of the base, which is 10 % of NextDelay, plus the 200
    // samples of the burst. Bases are 0.05 s apart, so a neighbouring repeat does not reach into
    // it.
    const int32_t from = CLng((base - 0.005) * 44100);
    const int32_t to = CLng((base + 0.005) * 44100) + 200;
    double treble = 0;
    int32_t sounding = 0;
    for (int32_t i = from + 1; i <= std::min(to, first.Length); ++i) {
      const double step = first.Left[i] - first.Left[i - 1];
      // The sum of squared steps between neighbouring samples weighs fast changes most, which
      // makes it a simple measure of treble.
      treble += step * step;
      // A silent window would measure as zero treble and pass as duller, so the test also needs
      // some sound in it.
      if (first.Left[i] != 0) ++sounding;
    }
    EXPECT_GT(sounding, 0) << "repeat " << r << " outside its window";
    // Squared steps shrink with the square of the level. Dividing by it leaves the change in tone
    // without the fall in volume.
    treble /= static_cast<double>(level) * level;
    EXPECT_LT(treble, previous_treble) << "repeat " << r;
    previous_treble = treble;
  }
}

TEST(Echo, WithoutTheDrySoundAndBoundedEqualsOneMix) {
  RecordingContext context(16, 2);
  const WaveType wave = Impulse(50, 20000, 2);
  const EchoEffectType wet = Echo(-1, {{.FirstDelay = 0.001f,
                                        .NextDelay = 0.001f,
                                        .Nos = 3,
                                        .VolPercent = 50,
                                        .VaryPercent = 0,
                                        .HiFiVolPercent = 100}});
  const WaveType out = ApplyEcho(context, wave, wet);
  // The first repeat starts at 0.001 s, or 44 samples in, so sample 1 would be non-zero only if
  // the dry sound were mixed in. Sample 45 is half of 20000.
  EXPECT_EQ(out.Left[1], 0);
  EXPECT_EQ(out.Left[CLng(0.001f * 44100.0) + 1], 10000);
  // With neither dry sound nor repeats there is nothing to mix, and the result is an empty wave,
  // not an error.
  EXPECT_EQ(ApplyEcho(context, wave, Echo(-1, {{.Nos = 0}, {.Nos = 0}})).Length, 0);
  // Varied elements: the bounded form gives the one mix.
  for (const EchoEffectType& element : {Echo(1, {{.FirstDelay = 0.002f,
                                                .NextDelay = 0.003f,
                                                .Nos = 6,
                                                .VolPercent = 120,
                                                .VaryPercent = 40,
                                                .HiFiVolPercent = 130},
                                                 {.FirstDelay = 0,
                                                 .NextDelay = 0.001f,
                                                 .Nos = 4,
                                                 .VolPercent = 70,
                                                 .VaryPercent = 100,
                                                 .HiFiVolPercent = 60}}),
                                        Echo(2, {{.FirstDelay = 0.004f,
                                                .NextDelay = 0.0005f,
                                                .Nos = 9,
                                                .VolPercent = 95,
                                                .VaryPercent = 5,
                                                .HiFiVolPercent = 100}})}) {
    // The repeats lie closer together than the 50 samples of the wave, so they overlap, and at 120
    // % the level of the sixth reaches about 2.99. Equality therefore covers overlapping and
    // rising sums as well.
    EXPECT_EQ(ApplyEcho(context, wave, element), EchoAsOneMix(context, wave, element));
  }
}

TEST(Reverse, RangesInEitherOrder) {
  RecordingContext context(16, 2);
  const WaveType wave =
      MakeWave({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  auto reversed = [&](float from, float to) {
    ReverseEffectType element;
    element.Range = {from, to};
    return ApplyReverse(context, wave, element);
  };
  EXPECT_EQ(SamplesOf(reversed(0, 100).Left), (std::vector<Sample>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(reversed(30, 30), wave);
  EXPECT_EQ(reversed(60, 20), reversed(20, 60));
  // The range is in percent of the length: 20 to 60 of ten samples is samples 3 to 6, so 30, 40,
  // 50, 60 turn round and the rest stay.
  EXPECT_EQ(SamplesOf(reversed(20, 60).Right),
            (std::vector<Sample>{10, 20, 60, 50, 40, 30, 70, 80, 90, 100}));
}

InstrumentWowEffectType Wow(int32_t use, int32_t freq_style, int32_t amp_style, int32_t min,
                            int32_t max) {
  InstrumentWowEffectType element;
  element.Active = 1;
  element.UsePercent = use;
  element.FreqStyle = freq_style;
  element.AmpStyle = amp_style;
  element.MinFreq = min;
  element.MaxFreq = max;
  return element;
}

// Climbs by 997 a sample and wraps about every 20, within -10000 to 9999, so neighbouring samples
// differ and a shifted or swapped one is noticed.
std::vector<Sample> Ramp(int32_t length) {
  std::vector<Sample> samples;
  for (int32_t i = 1; i <= length; ++i)
    samples.push_back(static_cast<Sample>((i * 997) % 20000 - 10000));
  return samples;
}

TEST(Wow, UseShareAndStyles) {
  RecordingContext context(16, 2);
  SoundSourceType source = GraphSource();
  // No use share: the wave unchanged, a compacted one expanded.
  WaveType compacted = MakeWave({0, 0, 0, 500, 0, 0, 0});
  Wave_Compact(compacted);
  InstrumentWowEffectType none = Wow(0, 2, 3, 100, 900);
  const WaveType unchanged = ApplyWow(context, compacted, none, source);
  EXPECT_FALSE(unchanged.Compacted);
  EXPECT_EQ(SamplesOf(unchanged.Left), (std::vector<Sample>{0, 0, 0, 500, 0, 0, 0}));

  // The sound replaced by a 441 Hz sine following the volume curve.
  for (int p = 0; p <= 200; ++p) source.VolumeCurve[p] = static_cast<uint8_t>(p / 2);
  InstrumentWowEffectType single = Wow(100, 1, 1, 441, 0);
  const int32_t n = 300;  // the Single phase drifts from the exact one turn by turn
  const WaveType sine = ApplyWow(context, MakeWave(Ramp(n), Ramp(n)), single, source);
  for (int32_t i = 1; i <= n; ++i) {
    // Stretches the curve's points 0 to 200 over the wave: sample 150 of 300 reads point 100,
    // which holds 50, so the sine is at half height there.
    const double g = source.VolumeCurve[CLng(i * 200.0 / n)] / 100.0;
    const double expected = CLng(g * 32767) * std::sin(i * 2 * std::numbers::pi / 100);
    ASSERT_NEAR(sine.Left[i], expected, 1.000001) << i;
  }
  EXPECT_EQ(sine.Left, sine.Right);

  // Half used, amplitude from the sample: a tremolo x (0.5 + 0.5 sin).
  InstrumentWowEffectType tremolo = Wow(50, 1, 2, 441, 0);
  const WaveType trembling = ApplyWow(context, MakeWave(Ramp(n)), tremolo, source);
  for (int32_t i = 1; i <= n; ++i) {
    // At 441 Hz a turn takes 100 samples. Sample 25 is at the top of the sine and keeps its full
    // value; sample 75 is at the bottom, where the dry and modulated halves cancel to 0.
    const double x = Ramp(n)[static_cast<std::size_t>(i - 1)];
    ASSERT_NEAR(trembling.Left[i], x * (0.5 + 0.5 * std::sin(i * 2 * std::numbers::pi / 100)), 1.5)
        << i;
  }
}

TEST(Wow, RandomStylesRepeatAcrossCallsAndChannels) {
  RecordingContext context(16, 2);
  const SoundSourceType source = GraphSource();
  for (int32_t style : {2, 3}) {
    InstrumentWowEffectType element = Wow(70, style, 3, 80, 3000);
    const WaveType a = ApplyWow(context, MakeWave(Ramp(3000), Ramp(3000)), element, source);
    // Puts the shared generator in a different state between the calls; a result that depended on
    // what ran before would now differ.
    platform::SharedRandom().Seed(12345);
    const WaveType b = ApplyWow(context, MakeWave(Ramp(3000), Ramp(3000)), element, source);
    EXPECT_EQ(a, b) << style;
    EXPECT_EQ(a.Left, a.Right) << style;
  }
}

TEST(Wow, SweepCorrectsTheElementAndModulationRestsAtMinFreq) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  InstrumentWowEffectType sweep = Wow(100, 5, 1, 0, 0);
  const int32_t n = 44100;
  // The input is one second of silence. At full use and amplitude style 1 the height comes from
  // the volume curve, so the sweep still sounds. The call also writes the corrected frequencies
  // back into sweep.
  const WaveType swept = ApplyWow(context, MakeWave(std::vector<Sample>(n)), sweep, source);
  EXPECT_EQ(sweep.MinFreq, 60);
  EXPECT_EQ(sweep.MaxFreq, 7500);
  auto crossings = [](const WaveType& w, int32_t from, int32_t to) {
    int32_t count = 0;
    // Counts upward passes through zero, one for each turn of the wave, so a higher count over an
    // equal stretch means a higher frequency.
    for (int32_t i = from + 1; i <= to; ++i) count += w.Left[i - 1] < 0 && w.Left[i] >= 0;
    return count;
  };
  // Compares the first and last tenth of a second: the sweep has to rise.
  EXPECT_LT(crossings(swept, 1, 4410), crossings(swept, n - 4410, n));
  // Style 6 on silence: the carrier at MinFreq.
  InstrumentWowEffectType modulate = Wow(100, 6, 1, 441, 5000);
  const WaveType modulated = ApplyWow(context, MakeWave(std::vector<Sample>(n)), modulate, source);
  EXPECT_NEAR(RisingCrossingsPerSecond(modulated), 441, 2);
  // Style 4 reads the pitch curve through the scale: a value past it is an error.
  source.PitchCurve[7] = 201;
  // Even a wave of three samples must raise the error for the damaged curve point.
  InstrumentWowEffectType graph = Wow(100, 4, 1, 100, 1000);
  EXPECT_THROW(ApplyWow(context, MakeWave({1, 2, 3}), graph, source), platform::AppError);
}

TEST(Wow, ASumPastSixteenBits) {
  RecordingContext context;
  // 11025 Hz at 44100: the first step is a quarter turn, so the first sample carries the whole
  // carrier. Half used at full scale: dry 16384 plus carrier 16384 x VolumeCurve / 100.
  struct Case {
    const char* what;
    uint8_t volume;
    bool overflow;
    Sample first;
  };
  // At volume 100 the sum is 16384 + 16384 = 32768, one past the limit, and is held at 32767. At
  // 101 the carrier is about 16548 and the sum 32932, too far past to be a rounding step.
  const Case cases[] = {
      {.what = "one rounding step past: held", .volume = 100, .overflow = false, .first = 32767},
      {.what = "a damaged curve: overflow", .volume = 101, .overflow = true, .first = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundSourceType source = GraphSource();
    // The whole curve gets one value, so the height does not depend on which point a sample reads.
    source.VolumeCurve.fill(c.volume);
    InstrumentWowEffectType element = Wow(50, 1, 1, 11025, 0);
    const WaveType wave = MakeWave({32767, 32767, 32767});
    if (c.overflow) {
      // Caught by hand and not with EXPECT_THROW, because the error number matters too: an index
      // error would have the same type.
      try {
        ApplyWow(context, wave, element, source);
        ADD_FAILURE() << "no error";
      } catch (const platform::AppError& error) {
        EXPECT_EQ(error.Number, static_cast<int32_t>(platform::ErrorNumber::Overflow));
      }
      continue;
    }
    const WaveType made = ApplyWow(context, wave, element, source);
    EXPECT_EQ(made.Left[1], c.first);
    EXPECT_EQ(made.Left[2], 16384);  // half a turn: the carrier at sin(pi), the dry part alone
  }
}

TEST(EffectChain, ElementsApplyInTheirOrder) {
  RecordingContext context;
  SoundSourceType plain = GraphSource();
  int32_t peak = 100;
  // The bare wave, made from a source without effects, is the starting point for working the chain
  // by hand below.
  const WaveType generated = MakeGraphWave(context, plain, 1.0, 0, peak);

  SoundSourceType source = GraphSource();
  ReverseEffectType reverse;
  reverse.Active = 1;
  reverse.OrderNo = 1;
  reverse.Range = {0, 40};
  // If it were applied by mistake, it would turn the first 40 % round again after the equaliser
  // and the comparison would fail.
  ReverseEffectType idle_reverse = reverse;
  idle_reverse.Active = -1;  // only 1 is active for a reverse
  idle_reverse.OrderNo = 4;
  EqualizerEffectType equalizer;
  equalizer.Active = 1;
  equalizer.OrderNo = 3;
  equalizer.BandCount = 3;
  equalizer.Levels = {0, 5, -5, 20};
  EchoEffectType echo = Echo(-1, {{.FirstDelay = 0.01f,
                                   .NextDelay = 0.01f,
                                   .Nos = 2,
                                   .VolPercent = 60,
                                   .VaryPercent = 0,
                                   .HiFiVolPercent = 100}});
  echo.OrderNo = 2;  // any Active but 0 is active for an echo
  // Element 0 is a filler, as the counts run from 1. The effects sit in one array per kind, so
  // their common order can come only from OrderNo: reverse 1, echo 2, equaliser 3.
  source.Reverses = {ReverseEffectType{}, reverse, idle_reverse};
  source.ReverseCount = 2;
  source.Equalizers = {EqualizerEffectType{}, equalizer};
  source.EqualizerCount = 1;
  source.Echos = {EchoEffectType{}, echo};
  source.EchoCount = 1;

  // The order changes the result: an echo made before the reverse would have its repeats turned
  // round too.
  WaveType expected = ApplyReverse(context, generated, reverse);
  expected = ApplyEcho(context, expected, echo);
  expected = ApplyEqualizer(context, expected, equalizer);
  // Gain and trim come after the effects, with the same 1.0 and 80 that MakeSoundSource is given.
  expected = ApplyGainAndTrim(context, expected, 1.0, 80);
  EXPECT_EQ(MakeSoundSource(context, source, 100, 100, 1.0, 0, 80, false), expected);
}

}  // namespace
