// The composer's equaliser: its bands, and the wave core's cascade held to the sample size's
// full scale.
#include "composer/engine/effect_equalizer.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "composer/engine/effect_run.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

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

WaveType Effect_Equalizer(const WaveType& wave, const EqualizerEffectType& effect,
                          RenderBudget* budget) {
  return Effect_Run("equaliser", wave, budget, [&](WaveType work) {
    if (effect.BandCount < 2 || work.Length == 0) return work;
    if (effect.BandCount > kEqualizerMaxBands) {
      Effect_Refuse("it has more bands than the equaliser editor allows");
    }
    const std::vector<EqualizerBand> bands = Equalizer_Bands(effect, work.SampleRate);
    const int32_t full_scale = work.Bits == 8 ? 127 : 32767;
    ChannelEqualizer equalizer(bands, CascadeRules{.FullScale = full_scale});
    // One channel's new samples beside the working copy.
    const WaveHold out_hold(budget, work.Length, 1, work.Bits);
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
