// The sound source's equaliser, against the whole-channel algorithm as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "instrument_maker/equalizer.h"
#include "instrument_maker/make_sound_source.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// Levels count from 1 and BandCount follows from the list. OrderNo is left alone, so a test that
// goes through the chain sets it.
EqualizerEffectType Element(std::vector<int32_t> levels) {
  EqualizerEffectType element;
  element.Active = 1;
  element.BandCount = static_cast<int32_t>(levels.size());
  element.Levels = NumberedArray<int32_t>(element.BandCount);
  for (std::size_t j = 0; j < levels.size(); ++j) element.Levels[j + 1] = levels[j];
  return element;
}

// The channel worked whole: padded copies, the first sum as written, the full Detail table.
std::vector<Sample> WholeChannel(const std::vector<Sample>& x, const EqualizerEffectType& element,
                                 int32_t rate) {
  // The bands come from the code under test, so this function checks the filtering but not the
  // choice of frequencies, which has its own test below.
  const std::vector<EqualizerBand> bands = EqualizerBands(element, rate);
  const int64_t n = static_cast<int64_t>(bands.size());
  const int64_t l = static_cast<int64_t>(x.size());
  const int64_t d1 = bands[0].HalfWindow;
  // Positions run from -d1 to l + d1 and are shifted to indexes from 0. The first band has the
  // widest window, so its padding is enough for the others.
  auto at = [&](int64_t t) { return static_cast<std::size_t>(t + d1); };
  std::vector<int64_t> in(static_cast<std::size_t>(l + 2 * d1 + 1));
  std::vector<int64_t> tmp(in.size());
  // Starts at zero, so a band that is skipped for lack of a window adds nothing in the final sum.
  std::vector<std::vector<int64_t>> detail(static_cast<std::size_t>(n + 1),
                                           std::vector<int64_t>(static_cast<std::size_t>(l + 1)));
  for (int64_t i = 1; i <= l; ++i) in[at(i)] = x[static_cast<std::size_t>(i - 1)];
  // Goes from the highest band, with the narrowest window, down to the lowest; each band smooths
  // what the one before it left.
  for (int64_t j = n; j >= 1; --j) {
    const int64_t d = bands[static_cast<std::size_t>(j - 1)].HalfWindow;
    if (d <= 0) continue;
    // The edges repeat the end samples. This is redone for each band, because the copy from tmp
    // below overwrites the padding.
    for (int64_t t = -d; t <= 0; ++t) in[at(t)] = in[at(1)];
    for (int64_t t = l + 1; t <= l + d; ++t) in[at(t)] = in[at(l)];
    // Starts with 2d terms: d times the first sample for positions -d to -1, then positions 0 to d
    // - 1. After that a step costs one subtraction and one addition, however wide the window.
    int64_t s = d * in[at(1)];
    for (int64_t t = 0; t <= d - 1; ++t) s += in[at(t)];
    for (int64_t i = 1; i <= l; ++i) {
      s = s - in[at(i - d)] + in[at(i + d)];
      const int64_t a = static_cast<int64_t>(std::nearbyint(static_cast<double>(s) / (2 * d)));
      // Keeps what the smoothing took away. The average goes to tmp, since later steps still need
      // the old values of in.
      detail[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = in[at(i)] - a;
      tmp[at(i)] = a;
    }
    in = tmp;
  }
  std::vector<Sample> out;
  for (int64_t i = 1; i <= l; ++i) {
    double o = std::clamp<double>(static_cast<double>(tmp[at(i)]), -32767, 32767);
    for (int64_t j = 1; j <= n; ++j) {
      const double gain = bands[static_cast<std::size_t>(j - 1)].Gain;
      // Adds the bands back from the lowest up. Rounding and clipping follow each band, so the
      // order of the bands can change the result. At a gain of 1 the details restore the sample.
      o = std::nearbyint(
          o + gain * static_cast<double>(
                         detail[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]));
      o = std::clamp(o, -32767.0, 32767.0);
    }
    out.push_back(static_cast<Sample>(o));
  }
  return out;
}

std::vector<Sample> Equalize(const std::vector<Sample>& x, const EqualizerEffectType& element,
                             int32_t rate = 44100, int32_t bits = 16) {
  RecordingContext context;
  return SamplesOf(ApplyEqualizer(context, MakeWave(x, {}, bits, rate), element).Left);
}

TEST(Equalizer, TinyChannelsWorkedByHand) {
  struct Case {
    std::vector<Sample> in;
    std::vector<int32_t> levels;
    std::vector<Sample> out;
  };
  // Two bands at 44100: half windows 1102 (20 Hz) and 1 (20000 Hz). For 100, 0, 0, 0 the
  // 20 Hz band's first sum is 1102 x 50 + 50 + 50, which keeps its averages at 25.
  for (const Case& c :
       {Case{.in = {100, 0, 0, 0}, .levels = {0, 10}, .out = {117, 0, 0, 0}},
        Case{.in = {100, 0, 0, 0}, .levels = {10, 0}, .out = {109, -9, -9, -9}},
        Case{.in = {0, 0, 0, 0, 0, 1000}, .levels = {0, 0}, .out = {0, 0, 0, 0, 0, 1000}}}) {
    EXPECT_EQ(Equalize(c.in, Element(c.levels)), c.out);
    // Holds the reference function to the hand-worked values too, before the next test relies on
    // it.
    EXPECT_EQ(WholeChannel(c.in, Element(c.levels), 44100), c.out);
  }
}

TEST(Equalizer, ChunksGiveTheWholeChannelResult) {
  std::mt19937 random(32);
  for (int32_t bands : {2, 3, 8, 16}) {
    std::vector<Sample> x(150000);
    int32_t walk = 0;
    for (Sample& s : x) {
      // A random walk moves slowly as well as quickly, so the wide windows of the low bands have
      // something to work on across the whole length.
      walk =
          std::clamp<int32_t>(walk + static_cast<int32_t>(random() % 4001) - 2000, -30000, 30000);
      s = static_cast<Sample>(walk);
    }
    std::vector<int32_t> levels;
    for (int32_t j = 0; j < bands; ++j) levels.push_back(static_cast<int32_t>(random() % 41) - 20);
    const std::vector<Sample> chunked = Equalize(x, Element(levels), 22050);
    const std::vector<Sample> whole = WholeChannel(x, Element(levels), 22050);
    // Stops on a length mismatch, because the loop indexes both results by one count.
    ASSERT_EQ(chunked.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
      ASSERT_EQ(chunked[i], whole[i]) << bands << " bands, sample " << i + 1;
    }
  }
}

TEST(Equalizer, BandsAndTheirEffects) {
  struct Case {
    int32_t count;
    std::vector<int32_t> hertz;
  };
  // The frequencies rise from 20 to 20000 by a constant factor: 10 with four bands and about 2.68
  // with eight, so 53.7 becomes 54.
  for (const Case& c : {Case{.count = 4, .hertz = {20, 200, 2000, 20000}},
                        Case{.count = 8, .hertz = {20, 54, 144, 386, 1036, 2779, 7455, 20000}}}) {
    std::vector<int32_t> hertz;
    for (const EqualizerBand& band :
         EqualizerBands(Element(std::vector<int32_t>(c.count)), 44100)) {
      hertz.push_back(band.Frequency);
    }
    EXPECT_EQ(hertz, c.hertz);
  }
  // All levels 0: unchanged, but for -32768, which the first clip makes -32767.
  EXPECT_EQ(Equalize({5, -32768, 32767, 7, 0}, Element({0, 0, 0})),
            (std::vector<Sample>{5, -32767, 32767, 7, 0}));
  // A constant is unchanged at any levels.
  EXPECT_EQ(Equalize(std::vector<Sample>(50, 1234), Element({30, -20, 10})),
            std::vector<Sample>(50, 1234));
  // At 11025 the 20000 Hz band has no window.
  const std::vector<Sample> burst{0, 900, -900, 900, -900, 0, 0, 300};
  EXPECT_EQ(Equalize(burst, Element({0, 0, 0, 40}), 11025),
            Equalize(burst, Element({0, 0, 0, 0}), 11025));
  // The clip is +-32767 whatever the sample size: a boosted 8-bit band leaves -128..127.
  const std::vector<Sample> eight =
      Equalize({0, 100, -100, 100, -100, 100, 0}, Element({0, 40}), 22050, 8);
  EXPECT_GT(*std::max_element(eight.begin(), eight.end()), 127);
}

TEST(Equalizer, FewerThanTwoBandsReachTheCaller) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  // Element 0 is a filler; the equaliser with a single band is element 1. Its error has to pass
  // through MakeSoundSource and not be swallowed there.
  source.Equalizers = {EqualizerEffectType{}, Element({5})};
  source.Equalizers[1].OrderNo = 1;
  source.EqualizerCount = 1;
  EXPECT_THROW(MakeSoundSource(context, source, 100, 100, 1.0, 0, 80, false), platform::AppError);
}

}  // namespace
