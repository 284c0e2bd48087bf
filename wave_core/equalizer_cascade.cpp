// The equaliser cascade: running-sum moving averages, mixed back band by band.
#include "wave_core/equalizer_cascade.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/app_error.h"
#include "wave_core/sample_range.h"
#include "wave_core/window_differences.h"

namespace wavecore {

namespace {

// Positions of the channel taken in at each step of the stream.
constexpr int64_t kStretch = 2048;
// Positions worked as one block: running sums one after another before their averages are taken
// together, and the mix of the bands.
constexpr int64_t kSumBlock = 1024;

// The exact value of a whole number within +-2^51 as a double: its bits added to those of
// 1.5 x 2^52 are the bits of that double plus the number, so the subtraction leaves it. Unlike a
// conversion, this runs on several numbers at once without AVX-512.
inline double ExactDouble(int64_t value) {
  constexpr double kShift = 0x1.8p52;
  return std::bit_cast<double>(value + std::bit_cast<int64_t>(kShift)) - kShift;
}

// The averages of count windows from their running sums: each the sum over the window rounded to
// the nearest whole number (halves to even). The divisions are exact, so working them side by
// side changes no result.
SAMPLE_LOOP_CLONES void Averages(const int64_t* sums, int64_t count, double window,
                                 int32_t* average) {
  for (int64_t k = 0; k < count; ++k) {
    average[k] = static_cast<int32_t>(RoundHalfEvenBounded(ExactDouble(sums[k]) / window));
  }
}

// Adds a band, a stage's input less its averages, times its gain into the mix, each sum rounded
// (halves to even) and held to +-limit, a whole number: held first and rounded then, as rounding
// keeps the order of values, and the held values round exactly. True when a rounded sum would
// lie beyond a Long, for the caller that refuses those: from 2^31 - 0.5 up (that half goes to
// the even 2^31), or below -2^31 - 0.5.
SAMPLE_LOOP_CLONES bool AddBand(const int32_t* input, const int32_t* average, int64_t count,
                                double gain, double limit, double* mix) {
  int64_t beyond = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double value = gain * (input[i] - average[i]) + mix[i];
    beyond |=
        static_cast<int64_t>(value >= 2147483647.5) | static_cast<int64_t>(value < -2147483648.5);
    mix[i] = RoundHalfEvenBounded(std::clamp(value, -limit, limit));
  }
  return beyond != 0;
}

}  // namespace

ChannelEqualizer::ChannelEqualizer(const std::vector<EqualizerBand>& bands, CascadeRules rules)
    : rules_(rules) {
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    if (band->HalfWindow > 0) stages_.push_back(*band);
  }
  int64_t reach = 0;
  for (const EqualizerBand& band : stages_) {
    reach += band.HalfWindow;
    widest_ = std::max<int64_t>(widest_, band.HalfWindow);
  }
  // What a signal keeps reaches back at most the sum of the half windows and two of the widest
  // from what a step writes; the rest is room for several steps between slides.
  room_ = 2 * (reach + 2 * widest_) + 5 * kStretch;
}

int64_t ChannelEqualizer::Repeat(std::size_t signal) const {
  return signal < stages_.size() ? stages_[signal].HalfWindow : 0;
}

void ChannelEqualizer::Run(const Sample* x, Sample* y, int64_t length) {
  signals_.assign(stages_.size() + 1, Held{});
  for (Held& signal : signals_) {
    signal.values.resize(static_cast<std::size_t>(room_));
    signal.base = -widest_;
  }
  next_.assign(stages_.size(), 1);
  sum_.assign(stages_.size(), 0);
  mix_.assign(kSumBlock, 0);
  sums_.assign(kSumBlock, 0);
  int64_t mixed = 0;
  for (int64_t fed = 0; mixed < length;) {
    const int64_t last = std::min(length, fed + kStretch);
    Slide(last + widest_, mixed);
    Held& channel = signals_.front();
    for (int64_t p = fed + 1; p <= last; ++p) *channel.At(p) = x[p];
    Written(0, fed + 1, last, length);
    fed = last;
    for (std::size_t s = 0; s < stages_.size(); ++s) Advance(s, length);
    mixed = Mix(y, mixed, length);
  }
}

// Makes room in every signal up to position highest, keeping what its stage and the mix have yet
// to read.
void ChannelEqualizer::Slide(int64_t highest, int64_t mixed) {
  for (std::size_t s = 0; s < signals_.size(); ++s) {
    Held& held = signals_[s];
    if (highest - held.base < static_cast<int64_t>(held.values.size())) continue;
    int64_t keep = mixed + 1;
    if (s < stages_.size()) keep = std::min(keep, next_[s] - stages_[s].HalfWindow);
    std::copy(held.At(keep), held.At(held.top) + 1, held.values.begin());
    held.base = keep;
    if (highest - held.base >= static_cast<int64_t>(held.values.size())) {
      held.values.resize(static_cast<std::size_t>(highest - held.base + 1 + kStretch));
    }
  }
}

// Positions first..last of a signal are written: its repeats at the channel's ends follow.
void ChannelEqualizer::Written(std::size_t signal, int64_t first, int64_t last, int64_t length) {
  Held& held = signals_[signal];
  const int64_t repeat = Repeat(signal);
  if (first == 1) std::fill(held.At(1 - repeat), held.At(1), *held.At(1));
  held.top = last;
  if (last == length) {
    std::fill(held.At(length + 1), held.At(length + repeat + 1), *held.At(length));
    held.top = length + repeat;
    held.complete = true;
  }
}

// Stage s averages every position whose window its input now holds.
void ChannelEqualizer::Advance(std::size_t s, int64_t length) {
  Held& in = signals_[s];
  const int64_t h = stages_[s].HalfWindow;
  const int64_t first = next_[s];
  const int64_t last = in.complete ? length : std::min(length, in.top - h);
  if (last < first) return;
  int64_t sum = sum_[s];
  if (first == 1) {
    // The band's input at its half window (or the end's repeat of it) is taken from its first.
    sum = rules_.CarryFirstSum ? int64_t{*in.At(1)} - *in.At(h) : 0;
    for (int64_t p = 1 - h; p <= h; ++p) sum += *in.At(p);
  }
  Held& out = signals_[s + 1];
  const double window = static_cast<double>(2 * h);
  // The sums follow one from another; their averages do not, and are taken a block at a time.
  for (int64_t block = first; block <= last; block += kSumBlock) {
    const int64_t n = std::min(kSumBlock, last - block + 1);
    int64_t* sums = sums_.data();
    WindowDifferences(in.At(block + h), in.At(block - h), n, sums);
#pragma GCC unroll 8
    for (int64_t k = 0; k < n; ++k) {
      sum += sums[k];
      sums[k] = sum;
    }
    Averages(sums, n, window, out.At(block));
  }
  sum_[s] = sum;
  next_[s] = last + 1;
  Written(s + 1, first, last, length);
}

// What is left below the lowest band, then the bands from the lowest up, each limited, at every
// position all the stages have reached; a block of positions at a time, so the mix stays at hand
// while every band goes into it. Returns the last position mixed.
int64_t ChannelEqualizer::Mix(Sample* y, int64_t mixed, int64_t length) {
  Held& rest = signals_.back();
  const int64_t last = rest.complete ? length : rest.top;
  const int32_t full_scale = rules_.FullScale;
  const double limit = full_scale;
  double* mix = mix_.data();
  for (int64_t at = mixed + 1; at <= last; at += kSumBlock) {
    const int64_t n = std::min(kSumBlock, last - at + 1);
    const int32_t* remainder = rest.At(at);
    for (int64_t k = 0; k < n; ++k) mix[k] = std::clamp(remainder[k], -full_scale, full_scale);
    for (std::size_t s = stages_.size(); s-- > 0;) {
      const bool beyond_a_long =
          AddBand(signals_[s].At(at), signals_[s + 1].At(at), n, stages_[s].Gain, limit, mix);
      if (rules_.LongOverflowIsError && beyond_a_long) {
        throw platform::AppError(platform::ErrorNumber::Overflow);
      }
    }
    for (int64_t k = 0; k < n; ++k) y[at + k] = static_cast<Sample>(mix[k]);
  }
  return std::max(mixed, last);
}

}  // namespace wavecore
