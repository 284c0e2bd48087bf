// Volume and trim height of one wave.
#include "wave_core/wave_volume_trim.h"

#include <algorithm>

#include "wave_core/sample_range.h"

namespace wavecore {

namespace {

// out[i] = round(v x in[i]) held to range, for i = 1..length. A 32-bit volume keeps v x a sample
// far inside 2^51, so the rounding needs no library call and the loop vectorises: scaling the
// steps of a tune, one wave per volume, is otherwise a good part of a render.
SAMPLE_LOOP_CLONES void ScaleSamples(const Sample* in, int32_t length, double v, SampleRange range,
                                     Sample* out) {
  const double high = std::min(range.Max, 32767);
  const double low = std::max(range.Min, -32768);
  for (int32_t i = 1; i <= length; ++i) {
    double r = RoundHalfEvenBounded(in[i] * v);
    r = r > high ? high : r;
    r = r < low ? low : r;
    out[i] = static_cast<Sample>(r);
  }
}

// The wave's samples scaled and clipped into result's arrays, which may be the wave's own.
void ScaleInto(const WaveType& wave, int32_t volume, int32_t trim_height, WaveType& result) {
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
  const int32_t length = wave.Length;
  auto scale = [&](const SampleArray& in, SampleArray& out) {
    // Every position is written: a new array is not filled first.
    if (&out != &in) out.RedimUnfilled(length);
    out[0] = 0;
    ScaleSamples(in.data(), length, double{v}, range, out.data());
  };
  scale(wave.Left, result.Left);
  if (wave.Channels == 2) {
    scale(wave.Right, result.Right);
  } else {
    result.Right.Redim(0);
  }
  result.Bits = wave.Bits;
  result.Channels = wave.Channels;
  result.SampleRate = wave.SampleRate;
  result.Length = length;
  result.Compacted = false;
}

}  // namespace

WaveType Wave_VolumeTrim(const WaveType& wave, int32_t volume, int32_t trim_height,
                         RenderBudget* budget) {
  WaveHold hold(budget, wave.Length, wave.Channels, wave.Bits);
  WaveType result;
  ScaleInto(wave, volume, trim_height, result);
  hold.Keep(result);
  return result;
}

void Wave_VolumeTrimInPlace(WaveType& wave, int32_t volume, int32_t trim_height) {
  ScaleInto(wave, volume, trim_height, wave);
}

}  // namespace wavecore
