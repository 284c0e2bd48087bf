// The noise generator.
#include "instrument_maker/noise_wave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "instrument_maker/equalizer.h"
#include "instrument_maker/frequency_scale.h"
#include "platform/numbers.h"
#include "wave_core/sample_range.h"
#include "wave_core/window_differences.h"

namespace warpwheel {

using namespace platform;

namespace {

constexpr float kTwoPiSingle = static_cast<float>(kTwoPi);
constexpr float kPiSingle = static_cast<float>(kTwoPi / 2);

// A table over the time points 0..200, element 201 repeating element 200 for the interpolation.
template <typename T>
using PointTable = std::array<T, 202>;

// Point c and fraction f of samples 1..total (see PositionRule). The place x is at least 1, so
// its whole part is cut off; every step is exact and the loop runs on several samples at once.
// Places rise with i: those past 200, at the end, are then held to 200.
SAMPLE_LOOP_CLONES void PlaceSamples(int32_t total, int32_t* point, float* fraction) {
  const double column_length = total / 200.0;
  for (int32_t i = 1; i <= total; ++i) {
    const float x = static_cast<float>(i / column_length + 1);
    point[i] = static_cast<int32_t>(x);
    fraction[i] = x - static_cast<float>(point[i]);
  }
  for (int32_t i = total; i >= 1 && (point[i] > 200 || (point[i] == 200 && fraction[i] > 0)); --i) {
    point[i] = 200;
    fraction[i] = 0;
  }
}

// The value at fraction f from a point's table value low towards the next point's, high.
inline double PointValue(double low, double high, float f) {
  return (1 - f) * low + f * high;
}

// The values at samples first..last, all between the same two points, rounded halves to even.
// The tables hold counts of samples, so every value lies far within the range the rounding step
// serves.
SAMPLE_LOOP_CLONES void RoundPoints(double low, double high, const float* fraction, int32_t first,
                                    int32_t last, int32_t* rounded) {
  for (int32_t i = first; i <= last; ++i) {
    rounded[i] = static_cast<int32_t>(RoundHalfEvenBounded(PointValue(low, high, fraction[i])));
  }
}

// Where each sample i lies among the time points: point c and the fraction f towards c + 1,
// worked out once for the several tables read at every sample.
class PositionRule {
 public:
  explicit PositionRule(int32_t total)
      : point_(static_cast<std::size_t>(total) + 1), fraction_(point_.size()) {
    PlaceSamples(total, point_.data(), fraction_.data());
    // The points rise with the samples, so each stretch ends where a greater point begins.
    const auto end = point_.begin() + total + 1;
    for (auto first = point_.begin() + 1; first != end;
         first = std::upper_bound(first, end, *first)) {
      starts_.push_back(static_cast<int32_t>(first - point_.begin()));
    }
    starts_.push_back(total + 1);
  }

  template <typename T>
  double At(const PointTable<T>& table, int32_t i) const {
    const int32_t c = point_[i];
    return PointValue(static_cast<double>(table[c]), static_cast<double>(table[c + 1]),
                      fraction_[i]);
  }

  // Calls run(first, last, c) for each stretch first..last of samples between points c and
  // c + 1, in order, so that loops over samples read the tables once a stretch.
  template <typename Run>
  void ForEachStretch(Run run) const {
    for (std::size_t k = 0; k + 1 < starts_.size(); ++k) {
      run(starts_[k], starts_[k + 1] - 1, point_[static_cast<std::size_t>(starts_[k])]);
    }
  }

  // At(table, i) rounded halves to even for every sample, element 0 unused.
  std::vector<int32_t> Rounded(const PointTable<int32_t>& table) const {
    std::vector<int32_t> rounded(point_.size());
    ForEachStretch([&](int32_t first, int32_t last, int32_t c) {
      RoundPoints(table[c], table[c + 1], fraction_.data(), first, last, rounded.data());
    });
    return rounded;
  }

  const float* Fractions() const { return fraction_.data(); }

 private:
  std::vector<int32_t> point_;
  std::vector<float> fraction_;
  std::vector<int32_t> starts_;  // the first sample of each stretch, then total + 1
};

// The raw signal, Long samples over lower..upper.
class Signal {
 public:
  Signal(int32_t lower, int32_t upper)
      : lower_(lower), values_(static_cast<std::size_t>(int64_t{upper} - lower + 1)) {}

  int32_t& operator[](int32_t i) {
    const int64_t k = int64_t{i} - lower_;
    if (k < 0 || k >= static_cast<int64_t>(values_.size())) {
      throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return values_[static_cast<std::size_t>(k)];
  }
  // Element i of the result is sample i, for loops that check their reach against
  // Lower()..Upper() themselves.
  int32_t* Origin() { return values_.data() - lower_; }
  int32_t Lower() const { return lower_; }
  int32_t Upper() const { return lower_ + static_cast<int32_t>(values_.size()) - 1; }

  // Samples below 1 take sample 1's value, samples above total take sample total's.
  void HoldEnds(int32_t total) {
    const int32_t first = (*this)[1];
    const int32_t last = (*this)[total];
    for (int32_t i = lower_; i <= 0; ++i) (*this)[i] = first;
    for (int32_t i = total + 1; i < lower_ + static_cast<int32_t>(values_.size()); ++i) {
      (*this)[i] = last;
    }
  }

 private:
  int32_t lower_;
  std::vector<int32_t> values_;
};

// The time-point tables of the band: half periods in samples at its lower and upper edge, at
// least 1 each, and the level.
struct BandTables {
  FrequencyScale Scale;
  PointTable<int32_t> LowHalf{};
  PointTable<int32_t> HighHalf{};
  PointTable<float> Amp{};
  int32_t MaxHalf = 0;
};

BandTables BandTablesOf(SoundSourceType& source, int32_t rate) {
  BandTables t;
  double multiplier = 1.0;
  t.Scale = BuildFrequencyScale(source.FrequencyRange, multiplier);
  source.PitchCurve[0] = source.PitchCurve[1];
  source.VolumeCurve[0] = source.VolumeCurve[1];
  auto half = [&](int64_t step) {
    return std::max(CLng(static_cast<double>(rate) / t.Scale.Step(step) / 2), 1);
  };
  for (int k = 0; k <= 200; ++k) {
    const int64_t pitch = source.PitchCurve[k];
    t.LowHalf[k] = half(std::max<int64_t>(pitch - source.NoiseWidth, 1));
    t.HighHalf[k] = half(std::min<int64_t>(pitch + source.NoiseWidth, 200));
    t.Amp[k] = static_cast<float>(source.VolumeCurve[k] / 100.0 * t.Scale.Level(pitch));
    t.MaxHalf = std::max(t.MaxHalf, t.LowHalf[k]);
  }
  t.LowHalf[201] = t.LowHalf[200];
  t.HighHalf[201] = t.HighHalf[200];
  t.Amp[201] = t.Amp[200];
  return t;
}

// Window sums taken one after another before their means are taken together.
constexpr int32_t kMeanBlock = 1024;

// Each window's sum over its 2h values, rounded halves to even. The sums are Longs, so their
// means are too.
SAMPLE_LOOP_CLONES void Means(const int32_t* sums, const int32_t* half, int32_t count,
                              int32_t* mean) {
  for (int32_t k = 0; k < count; ++k) {
    mean[k] =
        static_cast<int32_t>(RoundHalfEvenBounded(static_cast<double>(sums[k]) / (2.0 * half[k])));
  }
}

// For i = 1..total, the mean of In(i - h + 1)..In(i + h) with h = half[i], into mean[i]; the
// first window is that of the table's point 1, start_half. The window sum moves from sample to
// sample, taking in and giving up only the values that enter or leave it.
void WindowMeans(Signal& in, int32_t start_half, const int32_t* half, int32_t total,
                 int32_t* mean) {
  const int32_t* v = in.Origin();
  const int32_t lower = in.Lower();
  const int32_t upper = in.Upper();
  auto reach = [=](int32_t from, int32_t to) {
    if (from < lower || to > upper) throw AppError(ErrorNumber::SubscriptOutOfRange);
  };
  int32_t H = start_half;
  reach(1 - H, H);
  int64_t sum = 0;
  for (int32_t m = 1 - H; m <= H; ++m) sum += v[m];
  std::array<int32_t, kMeanBlock> sums;
  std::array<int64_t, kMeanBlock> steps;
  // The running sum is a Long.
  auto keep = [&](int32_t k) {
    if (sum > INT32_MAX || sum < INT32_MIN) throw AppError(ErrorNumber::Overflow);
    sums[static_cast<std::size_t>(k)] = static_cast<int32_t>(sum);
  };
  for (int32_t block = 1; block <= total; block += kMeanBlock) {
    const int32_t n = std::min(kMeanBlock, total - block + 1);
    for (int32_t k = 0; k < n;) {
      const int32_t i = block + k;
      const int32_t h = half[i];
      if (h == H && i - h >= lower && i + h <= upper) {
        // A run of windows of the width before, all inside: their steps are taken side by side.
        int32_t end = k + 1;
        while (end < n && half[block + end] == H && block + end + H <= upper) ++end;
        WindowDifferences(v + i + H, v + i - H, end - k, steps.data());
        for (int32_t j = 0; k < end; ++j, ++k) {
          sum += steps[static_cast<std::size_t>(j)];
          keep(k);
        }
        continue;
      }
      // With the window before inside, every value taken in or given up lies inside once this
      // window does.
      reach(i - h, i + h);
      if (h == H) {
        sum += int64_t{v[i + h]} - v[i - h];
      } else if (h < H) {
        for (int32_t m = h; m <= H; ++m) sum -= v[i - m];
        for (int32_t m = h + 1; m <= H - 1; ++m) sum -= v[i + m];
      } else {
        for (int32_t m = H + 1; m <= h - 1; ++m) sum += v[i - m];
        for (int32_t m = H; m <= h; ++m) sum += v[i + m];
      }
      keep(k);
      H = h;
      ++k;
    }
    Means(sums.data(), half + block, n, mean + block);
  }
}

// Kind 1: the walk, tilted towards the low frequencies, then a low pass at the band's upper edge
// and a high pass at its lower edge. Nothing when the make stops.
std::optional<Signal> FilteredWalk(MakeContext& context, const BandTables& t,
                                   const PositionRule& rule, int32_t total, int32_t seed,
                                   int32_t bits, int32_t rate, int32_t& PeakPercent) {
  WaveType work = EmptyWave();
  work.Bits = bits;
  work.Channels = 1;
  work.SampleRate = rate;
  work.Length = total;
  work.Left.Redim(total);
  work.Right.Redim(0);
  const WalkLimits limits = RandomWalkLimits(bits, PeakPercent);
  RandomGenerator& random = SharedRandom();
  random.Seed(seed);
  RandomWalk(random, limits, work.Left.data(), total);
  work = ApplyEqualizer(context, std::move(work), NoiseTilt());
  if (context.YieldStopped()) return std::nullopt;

  Signal p(-t.MaxHalf, total + t.MaxHalf);
  int32_t* walk = p.Origin();
  std::copy(work.Left.data() + 1, work.Left.data() + 1 + total, walk + 1);
  work.Left.Clear();
  p.HoldEnds(total);
  Signal q(-t.MaxHalf, total + t.MaxHalf);
  int32_t* low_passed = q.Origin();
  WindowMeans(p, t.HighHalf[1], rule.Rounded(t.HighHalf).data(), total, low_passed);
  q.HoldEnds(total);
  // The high pass: the low-passed signal less its means over the wider windows.
  WindowMeans(q, t.LowHalf[1], rule.Rounded(t.LowHalf).data(), total, walk);
  for (int32_t i = 1; i <= total; ++i) walk[i] = low_passed[i] - walk[i];
  return p;
}

// Kinds 2 to 5: NoiseLayers sine layers added into the signal, each sounding a period drawn
// between the band's edges: anew every sample (2), every cycle (3), every half cycle (4), or
// every cycle with only NoiseDensity percent of the cycles sounding (5). Phase, period and flags
// run on from one layer into the next.
Signal SineLayers(const SoundSourceType& source, const BandTables& t, const PositionRule& rule,
                  int32_t total, int32_t seed, int32_t bits, int32_t PeakPercent) {
  const double step = NoiseLayerStep(bits, PeakPercent, source.NoiseLayers);
  Signal p(0, total);
  RandomGenerator& random = SharedRandom();
  random.Seed(seed);
  float phase = 0;
  float delta = 0;
  const int kind = source.NoiseKind;
  // Kind 2 draws at every sample of every layer: its band edges are worked out once.
  std::vector<int32_t> low_at;
  std::vector<int32_t> high_at;
  if (kind == 2) {
    low_at = rule.Rounded(t.LowHalf);
    high_at = rule.Rounded(t.HighHalf);
  }
  auto choose = [&](int32_t i) {
    const int32_t lo = low_at.empty() ? RoundLong(rule.At(t.LowHalf, i)) : low_at[i];
    const int32_t hi = high_at.empty() ? RoundLong(rule.At(t.HighHalf, i)) : high_at[i];
    const double r = random.Next();
    const int32_t half = std::max(RoundLong(r * lo + (1 - r) * hi), 1);
    delta = static_cast<float>(kTwoPi / half);
  };
  auto wrap = [&] { phase = static_cast<float>(phase - kTwoPi); };
  auto add = [&](int32_t i) {
    p[i] = RoundLong(p[i] + std::sin(static_cast<double>(phase)) * step);
  };
  if (kind != 2) phase = static_cast<float>(kTwoPi + 0.0001);
  bool first_half = true;
  bool sounding = false;
  // Kinds 3 to 5 run up to Total itself, so without samples they do not run at all.
  for (int32_t layer = 1; layer <= source.NoiseLayers && total >= 1; ++layer) {
    for (int32_t i = 1; i <= total; ++i) {
      switch (kind) {
        case 2:
          add(i);
          choose(i);
          phase += delta;
          if (phase > kTwoPiSingle) wrap();
          break;
        case 3:
          add(i);
          if (phase > kTwoPiSingle) {
            wrap();
            choose(i);
          }
          phase += delta;
          break;
        case 4:
          add(i);
          if (first_half && phase > kPiSingle) {
            choose(i);
            first_half = false;
          }
          if (!first_half && phase > kTwoPiSingle) {
            wrap();
            choose(i);
            first_half = true;
          }
          phase += delta;
          break;
        default:
          if (sounding) add(i);
          if (phase >= kTwoPiSingle) {
            wrap();
            choose(i);
            sounding = random.Next() * 100.0 < source.NoiseDensity;
          }
          phase += delta;
          break;
      }
    }
  }
  return p;
}

// Samples first..last of the signal, all between the same two points of its level, at that
// level and times the gain: each rounded halves to even, then held to the range. False when a
// rounded value lies beyond a Long (or is not a number), which is "Overflow" for the caller. Below
// 2^51 the rounding step is exact; a value beyond it lies beyond a Long whatever the rounding.
SAMPLE_LOOP_CLONES bool LevelSamples(double low, double high, const float* fraction,
                                     const int32_t* signal, double gain, SampleRange range,
                                     int32_t first, int32_t last, Sample* out) {
  int32_t beyond = 0;
  for (int32_t i = first; i <= last; ++i) {
    const double a = static_cast<float>(PointValue(low, high, fraction[i]));
    const double r = RoundHalfEvenBounded(a * signal[i] * gain);
    beyond |= static_cast<int32_t>(r < -2147483648.0) | static_cast<int32_t>(r > 2147483647.0) |
              static_cast<int32_t>(r != r);
    // Not a number is held too, so that every lane converts; the caller refuses it.
    double held = r <= range.Max ? r : range.Max;
    held = held < range.Min ? range.Min : held;
    held = std::clamp(held, -32768.0, 32767.0);
    out[i] = static_cast<Sample>(static_cast<int32_t>(held));
  }
  return beyond == 0;
}

bool LevelInto(const PointTable<float>& amp, const PositionRule& rule, const int32_t* signal,
               double gain, SampleRange range, Sample* out) {
  bool fits = true;
  rule.ForEachStretch([&](int32_t first, int32_t last, int32_t c) {
    fits =
        LevelSamples(amp[c], amp[c + 1], rule.Fractions(), signal, gain, range, first, last, out) &&
        fits;
  });
  return fits;
}

// A linear fade over the quarter period of the scale step at each end, ending on 0, when the
// signal is longer than that.
void FadeEdges(Signal& p, const SoundSourceType& source, const FrequencyScale& scale, int32_t total,
               int32_t rate) {
  auto quarter = [&](int64_t step) {
    return CLng(static_cast<double>(rate) / scale.Step(step) / 4);
  };
  int32_t l = quarter(source.PitchCurve[1]);
  if (l < total) {
    const double b = p[1];
    for (int32_t m = 0; m < l; ++m) p[m + 1] = CLng(p[m + 1] - static_cast<double>(l - m) / l * b);
  }
  l = quarter(source.PitchCurve[200]);
  if (l < total) {
    const double b = p[total];
    for (int32_t m = 0; m < l; ++m) {
      p[total - m] = CLng(p[total - m] - static_cast<double>(l - m) / l * b);
    }
  }
}

}  // namespace

WalkLimits RandomWalkLimits(int32_t Bits, int32_t& PeakPercent) {
  if (PeakPercent < 1) PeakPercent = 60;
  if (PeakPercent > 100) PeakPercent = 100;
  if (Bits == 8) {
    return WalkLimits{.Step = 76,
                      .Top = CLng(PeakPercent / 100.0 * 127),
                      .Bottom = CLng(PeakPercent / 100.0 * -128)};
  }
  return WalkLimits{.Step = 19660,
                    .Top = CLng(PeakPercent / 100.0 * 32767),
                    .Bottom = CLng(PeakPercent / 100.0 * -32768)};
}

void RandomWalk(RandomGenerator& Random, const WalkLimits& Limits, Sample* Samples, int32_t Total) {
  // The walk is carried 1.5 x 2^52 up. A stride has at most 39 significant bits and a sample 16,
  // so there adding the stride is adding it exactly and then rounding halves to even, the rounded
  // value follows at once, and the bounds, whole numbers, hold it as they held the exact value.
  constexpr double kShift = 0x1.8p52;
  const double top = Limits.Top + kShift;
  const double bottom = Limits.Bottom + kShift;
  double walk = Samples[0] + kShift;
  for (int32_t i = 1; i <= Total; ++i) {
    const double v = walk + (Random.Next() - 0.5) * Limits.Step;
    walk = v > top ? top : (v < bottom ? bottom : v);
    const double sample = walk - kShift;
    if (!(sample >= -32768.0 && sample <= 32767.0)) throw AppError(ErrorNumber::Overflow);
    Samples[i] = static_cast<Sample>(sample);
  }
}

int32_t NoiseLayerStep(int32_t Bits, int32_t PeakPercent, int32_t Layers) {
  const float layer_factor = static_cast<float>(1 - 0.04 * Layers + 0.02);
  const double full = Bits == 8 ? 127 : 32767;
  return CLng(PeakPercent / 100.0 * full * layer_factor);
}

EqualizerEffectType NoiseTilt() {
  EqualizerEffectType tilt;
  tilt.BandCount = 16;
  tilt.Levels = NumberedArray<int32_t>(16);
  for (int32_t b = 1; b <= 16; ++b) tilt.Levels[b] = CLng((17 - b) / 16.0 * 100 - 50);
  return tilt;
}

WaveType MakeNoiseWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent) {
  const int32_t bits = OutBits;
  const int32_t channels = OutChannels;
  const int32_t rate = OutSampleRate;
  const SourceGains gains = SourceGainsOf(Source, Level, Side);
  const BandTables t = BandTablesOf(Source, rate);
  const int32_t total = CheckedFrameCount(
      context, std::floor(static_cast<double>(Source.Duration) * rate), channels + 4, 4);
  const PositionRule rule(total);

  int64_t seed = int64_t{total} + Source.NoiseWidth;
  if (Source.NoiseKind == 5) seed += Source.NoiseDensity;
  std::optional<Signal> p;
  if (Source.NoiseKind == 1) {
    p = FilteredWalk(context, t, rule, total, Narrow<int32_t>(seed), bits, rate, PeakPercent);
    if (!p) return EmptyWave();
  } else if (Source.NoiseKind >= 2 && Source.NoiseKind <= 5) {
    p = SineLayers(Source, t, rule, total, Narrow<int32_t>(seed), bits, PeakPercent);
  }
  if (context.YieldStopped()) return EmptyWave();
  // Any other kind made no signal: its first sample cannot be read.
  if (!p) {
    if (total >= 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
    p.emplace(0, 0);
  }
  Signal& signal = *p;
  FadeEdges(signal, Source, t.Scale, total, rate);

  WaveType wave = EmptyWave();
  const SampleRange range = SampleRangeOf(bits);
  wave.Length = total;
  wave.Left.Redim(total);
  if (channels == 2) wave.Right.Redim(total);
  const int32_t* values = signal.Origin();
  const bool fits = channels == 2
                        ? LevelInto(t.Amp, rule, values, gains.Left, range, wave.Left.data()) &&
                              LevelInto(t.Amp, rule, values, gains.Right, range, wave.Right.data())
                        : LevelInto(t.Amp, rule, values, gains.Mono, range, wave.Left.data());
  if (!fits) throw AppError(ErrorNumber::Overflow);
  if (context.YieldStopped()) return EmptyWave();
  return wave;
}

}  // namespace warpwheel
