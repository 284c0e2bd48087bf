// Volume and trim height of one wave.
#include "wave_core/wave_volume_trim.h"

#include "wave_core/sample_range.h"

namespace wavecore {

WaveType Wave_VolumeTrim(const WaveType& wave, int32_t volume, int32_t trim_height) {
  RequireSamples(wave);
  const float v = static_cast<float>(volume) / 100.0f;
  float t = static_cast<float>(trim_height) / 100.0f;
  if (t == 0) t = 1;
  const SampleRange full = SampleRangeOf(wave.Bits);
  // Below 0 the bounds would cross, which would turn every sample into one constant offset.
  const SampleRange range =
      t < 0 ? SampleRange{.Min = 0, .Max = 0}
            : SampleRange{.Min = static_cast<int32_t>(std::nearbyint(double{t} * full.Min)),
                          .Max = static_cast<int32_t>(std::nearbyint(double{t} * full.Max))};

  WaveType result;
  result.Bits = wave.Bits;
  result.Channels = wave.Channels;
  result.SampleRate = wave.SampleRate;
  result.Length = wave.Length;
  auto scale = [&](const SampleArray& in, SampleArray& out) {
    out.Redim(wave.Length);
    const Sample* s = in.data();
    Sample* o = out.data();
    for (int32_t i = 1; i <= wave.Length; ++i) o[i] = RoundClip(s[i] * double{v}, range);
  };
  scale(wave.Left, result.Left);
  if (wave.Channels == 2) {
    scale(wave.Right, result.Right);
  } else {
    result.Right.Redim(0);
  }
  return result;
}

}  // namespace wavecore
