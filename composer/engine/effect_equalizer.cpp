// The equaliser: a cascade of running-sum moving averages, mixed back band by band.
//
// The channel is worked through in chunks. Every band's average at a position depends only on
// the samples within the sum of all half windows around it, so a chunk plus that much on each
// side gives exactly the values that the whole channel at once would give, in memory that does
// not grow with the wave's length. At the wave's two ends each band repeats its first and last
// input value outward.
#include "composer/engine/effect_equalizer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "composer/engine/effect_run.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Output positions per chunk.
constexpr int64_t kChunk = 1 << 16;

// RoundEven for the hot loops, where every value that is kept lies far below 2^51 (larger ones
// only come from gains far beyond the editor's and end at the full-scale limit): adding and taking
// away 1.5 x 2^52 lets the sum's last place round halves to even in the default rounding mode,
// without a call into the maths library.
inline double RoundEvenSmall(double x) {
  constexpr double kShift = 6755399441055744.0;
  return (x + kShift) - kShift;
}

// Works one channel of length samples (positions 1..length of x) into y.
class ChannelEqualizer {
 public:
  ChannelEqualizer(const std::vector<EqualizerBand>& bands, int32_t full_scale)
      : full_scale_(full_scale) {
    // Produced from the highest band down; bands without a window are left out.
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
      if (band->HalfWindow > 0) stages_.push_back(*band);
    }
    for (const EqualizerBand& band : stages_) {
      reach_ += band.HalfWindow;
      widest_ = std::max<int64_t>(widest_, band.HalfWindow);
    }
  }

  void Run(const Sample* x, Sample* y, int64_t length) {
    const std::size_t span = static_cast<std::size_t>(std::min(kChunk, length) + 2 * reach_);
    input_.assign(span + 2 * static_cast<std::size_t>(widest_), 0);
    output_.assign(input_.size(), 0);
    table_.assign(span * stages_.size(), 0);
    mix_.assign(static_cast<std::size_t>(std::min(kChunk, length)), 0);
    for (int64_t first = 1; first <= length; first += kChunk) {
      RunChunk(x, y, length, first, std::min(length, first + kChunk - 1));
    }
  }

 private:
  // Output positions first..last; reads the input from first - reach to last + reach.
  void RunChunk(const Sample* x, Sample* y, int64_t length, int64_t first, int64_t last) {
    int64_t lo = std::max<int64_t>(1, first - reach_);
    int64_t hi = std::min(length, last + reach_);
    const int64_t table_base = lo;
    base_ = lo - widest_;
    for (int64_t p = lo; p <= hi; ++p) In(p) = x[p];

    for (std::size_t s = 0; s < stages_.size(); ++s) {
      const int64_t h = stages_[s].HalfWindow;
      if (lo == 1) std::fill(&In(1 - h), &In(0) + 1, In(1));
      if (hi == length) std::fill(&In(length + 1), &In(length + h) + 1, In(length));
      // Away from the wave's ends the window must lie wholly inside what is valid.
      const int64_t out_lo = lo == 1 ? 1 : lo + h;
      const int64_t out_hi = hi == length ? length : hi - h;
      const double window = static_cast<double>(2 * h);
      int64_t sum = 0;
      for (int64_t p = out_lo - h; p <= out_lo + h - 1; ++p) sum += In(p);
      int32_t* band = table_.data() + s * (table_.size() / stages_.size()) - table_base;
      const int32_t* in = input_.data() - base_;
      int32_t* out = output_.data() - base_;
      for (int64_t i = out_lo; i <= out_hi; ++i) {
        sum += in[i + h] - in[i - h];
        const auto average =
            static_cast<int32_t>(RoundEvenSmall(static_cast<double>(sum) / window));
        band[i] = in[i] - average;
        out[i] = average;
      }
      std::swap(input_, output_);
      lo = out_lo;
      hi = out_hi;
    }

    // What is left below the lowest band, then the bands from the lowest up, each limited.
    const int64_t count = last - first + 1;
    const double limit = full_scale_;
    for (int64_t i = 0; i < count; ++i) {
      mix_[i] = std::clamp<int32_t>(In(first + i), -full_scale_, full_scale_);
    }
    for (std::size_t s = stages_.size(); s-- > 0;) {
      const double gain = stages_[s].Gain;
      const int32_t* band =
          table_.data() + s * (table_.size() / stages_.size()) + (first - table_base);
      for (int64_t i = 0; i < count; ++i) {
        const double value = RoundEvenSmall(gain * band[i] + mix_[i]);
        mix_[i] = static_cast<int32_t>(std::clamp(value, -limit, limit));
      }
    }
    for (int64_t i = 0; i < count; ++i) y[first + i] = static_cast<Sample>(mix_[i]);
  }

  int32_t& In(int64_t position) { return input_[static_cast<std::size_t>(position - base_)]; }

  std::vector<EqualizerBand> stages_;
  int32_t full_scale_;
  int64_t reach_ = 0;   // sum of the half windows: how far a chunk's values look to each side
  int64_t widest_ = 0;  // the largest half window: room for the margins at the wave's ends
  int64_t base_ = 0;    // position held at element 0 of the buffers
  std::vector<int32_t> input_;
  std::vector<int32_t> output_;
  std::vector<int32_t> table_;  // per stage, the band's values over the chunk and its reach
  std::vector<int32_t> mix_;
};

}  // namespace

std::vector<EqualizerBand> Equalizer_Bands(const EqualizerEffectType& effect, int32_t sample_rate) {
  const int32_t n = effect.BandCount;
  const double ratio = std::pow(1000.0, 1.0 / (n - 1));
  std::vector<EqualizerBand> bands;
  // The frequency before rounding is carried from band to band.
  double frequency = 20;
  for (int32_t b = 1; b <= n; ++b) {
    EqualizerBand band;
    band.Frequency = CLng(frequency);
    band.HalfWindow = CLng(static_cast<double>(sample_rate) / band.Frequency / 2);
    float gain = static_cast<float>(std::pow(1.03, effect.Levels[b]));
    // A level far beyond the editor's range is held at the largest gain, never infinity, so
    // that a band of silence stays silence.
    band.Gain = std::isinf(gain) ? FLT_MAX : gain;
    bands.push_back(band);
    frequency *= ratio;
  }
  return bands;
}

WaveType Effect_Equalizer(const WaveType& wave, const EqualizerEffectType& effect) {
  return Effect_Run("equaliser", wave, [&](WaveType work) {
    if (effect.BandCount < 2 || work.Length == 0) return work;
    if (effect.BandCount > kEqualizerMaxBands) {
      Effect_Refuse("it has more bands than the equaliser editor allows");
    }
    const std::vector<EqualizerBand> bands = Equalizer_Bands(effect, work.SampleRate);
    const int32_t full_scale = work.Bits == 8 ? 127 : 32767;
    ChannelEqualizer equalizer(bands, full_scale);
    SampleArray out(work.Length);
    equalizer.Run(work.Left.data(), out.data(), work.Length);
    std::swap(work.Left, out);
    if (work.Channels == 2) {
      out.Redim(work.Length);
      equalizer.Run(work.Right.data(), out.data(), work.Length);
      std::swap(work.Right, out);
    }
    return work;
  });
}

}  // namespace songloom
