// The equaliser cascade: running-sum moving averages, mixed back band by band.
#include "wave_core/equalizer_cascade.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/app_error.h"
#include "wave_core/sample_range.h"

namespace wavecore {

namespace {

// Output positions per chunk, and the most band values a chunk's table holds.
constexpr int64_t kLongestChunk = 1 << 16;
constexpr int64_t kShortestChunk = 1 << 10;
constexpr int64_t kTableValues = 1 << 22;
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

// What each of count windows gains as it moves on by one: the value it takes in less the one it
// gives up.
SAMPLE_LOOP_CLONES void Differences(const int32_t* taken, const int32_t* given, int64_t count,
                                    int64_t* difference) {
  for (int64_t k = 0; k < count; ++k) difference[k] = int64_t{taken[k]} - given[k];
}

// The averages of count windows from their running sums: each the sum over the window rounded to
// the nearest whole number (halves to even), the band the input less it. The divisions are
// exact, so working them side by side changes no result.
SAMPLE_LOOP_CLONES void Averages(const int64_t* sums, int64_t count, double window,
                                 const int32_t* in, int32_t* band, int32_t* out) {
  for (int64_t k = 0; k < count; ++k) {
    const auto average = static_cast<int32_t>(RoundHalfEvenBounded(ExactDouble(sums[k]) / window));
    band[k] = in[k] - average;
    out[k] = average;
  }
}

// Adds a band times its gain into the mix, each sum rounded (halves to even) and held to
// +-limit, a whole number: held first and rounded then, as rounding keeps the order of values,
// and the held values round exactly. True when a rounded sum would lie beyond a Long, for the
// caller that refuses those: from 2^31 - 0.5 up (that half goes to the even 2^31), or below
// -2^31 - 0.5.
SAMPLE_LOOP_CLONES bool AddBand(const int32_t* band, int64_t count, double gain, double limit,
                                int32_t* mix) {
  int64_t beyond = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double value = gain * band[i] + mix[i];
    beyond |=
        static_cast<int64_t>(value >= 2147483647.5) | static_cast<int64_t>(value < -2147483648.5);
    mix[i] = static_cast<int32_t>(RoundHalfEvenBounded(std::clamp(value, -limit, limit)));
  }
  return beyond != 0;
}

}  // namespace

ChannelEqualizer::ChannelEqualizer(const std::vector<EqualizerBand>& bands, CascadeRules rules)
    : rules_(rules) {
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    if (band->HalfWindow > 0) stages_.push_back(*band);
  }
  for (const EqualizerBand& band : stages_) {
    reach_ += band.HalfWindow;
    widest_ = std::max<int64_t>(widest_, band.HalfWindow);
  }
  // Many bands take shorter chunks, so the table stays within its size.
  chunk_ = std::clamp<int64_t>(kTableValues / std::max<int64_t>(1, int64_t(stages_.size())),
                               kShortestChunk, kLongestChunk);
  carried_.assign(stages_.size(), 0);
}

void ChannelEqualizer::Run(const Sample* x, Sample* y, int64_t length) {
  const int64_t chunk = std::min(chunk_, length);
  const std::size_t span = static_cast<std::size_t>(chunk + 2 * reach_);
  input_.assign(span + 2 * static_cast<std::size_t>(widest_), 0);
  output_.assign(input_.size(), 0);
  if (span != table_stride_) {
    table_ = std::make_unique_for_overwrite<int32_t[]>(span * stages_.size());
    table_stride_ = span;
  }
  mix_.assign(kSumBlock, 0);
  sums_.assign(kSumBlock, 0);
  for (int64_t first = 1; first <= length; first += chunk_) {
    RunChunk(x, y, length, first, std::min(length, first + chunk_ - 1));
  }
}

// Output positions first..last; reads the input from first - reach to last + reach.
void ChannelEqualizer::RunChunk(const Sample* x, Sample* y, int64_t length, int64_t first,
                                int64_t last) {
  int64_t lo = std::max<int64_t>(1, first - reach_);
  int64_t hi = std::min(length, last + reach_);
  const int64_t table_base = lo;
  base_ = lo - widest_;
  for (int64_t p = lo; p <= hi; ++p) In(p) = x[p];

  for (std::size_t s = 0; s < stages_.size(); ++s) {
    const int64_t h = stages_[s].HalfWindow;
    if (lo == 1) std::fill(&In(1 - h), &In(0) + 1, In(1));
    if (hi == length) std::fill(&In(length + 1), &In(length + h) + 1, In(length));
    // The first chunk holds the band's input at its half window (or the end's repeat of it).
    if (rules_.CarryFirstSum && lo == 1) carried_[s] = int64_t{In(1)} - In(h);
    // Away from the wave's ends the window must lie wholly inside what is valid.
    const int64_t out_lo = lo == 1 ? 1 : lo + h;
    const int64_t out_hi = hi == length ? length : hi - h;
    const double window = static_cast<double>(2 * h);
    int64_t sum = carried_[s];
    for (int64_t p = out_lo - h; p <= out_lo + h - 1; ++p) sum += In(p);
    int32_t* band = table_.get() + s * table_stride_ - table_base;
    const int32_t* in = input_.data() - base_;
    int32_t* out = output_.data() - base_;
    // The sums follow one from another; their averages do not, and are taken a block at a time.
    for (int64_t block = out_lo; block <= out_hi; block += kSumBlock) {
      const int64_t n = std::min(kSumBlock, out_hi - block + 1);
      int64_t* sums = sums_.data();
      Differences(in + block + h, in + block - h, n, sums);
#pragma GCC unroll 8
      for (int64_t k = 0; k < n; ++k) {
        sum += sums[k];
        sums[k] = sum;
      }
      Averages(sums_.data(), n, window, in + block, band + block, out + block);
    }
    std::swap(input_, output_);
    lo = out_lo;
    hi = out_hi;
  }

  // What is left below the lowest band, then the bands from the lowest up, each limited; a block
  // of positions at a time, so the mix stays at hand while every band goes into it.
  const int32_t full_scale = rules_.FullScale;
  const double limit = full_scale;
  int32_t* mix = mix_.data();
  for (int64_t at = first; at <= last; at += kSumBlock) {
    const int64_t n = std::min(kSumBlock, last - at + 1);
    for (int64_t k = 0; k < n; ++k)
      mix[k] = std::clamp<int32_t>(In(at + k), -full_scale, full_scale);
    for (std::size_t s = stages_.size(); s-- > 0;) {
      const int32_t* band = table_.get() + s * table_stride_ + (at - table_base);
      const bool beyond_a_long = AddBand(band, n, stages_[s].Gain, limit, mix);
      if (rules_.LongOverflowIsError && beyond_a_long) {
        throw platform::AppError(platform::ErrorNumber::Overflow);
      }
    }
    for (int64_t k = 0; k < n; ++k) y[at + k] = static_cast<Sample>(mix[k]);
  }
}

}  // namespace wavecore
