// Pitch shift by cubic Bezier resampling.
#include "wave_core/wave_pitch.h"

#include <cmath>

#include "wave_core/sample_range.h"

namespace wavecore {

namespace {

// Resamples one channel of n samples with step r (output positions per input sample) into
// out[1..capacity]; OutputLength gives the capacity that takes every output sample.
//
// The curve from sample i to i + 1 has the control points c_out = s(i) + (s(i+1) - s(i-1)) / 5
// leaving sample i and c_in = s(i+1) - (s(i+2) - s(i)) / 5 arriving at sample i + 1; the last
// curve arrives with half the last step instead, c_in = s(n) - (s(n) - s(n-1)) / 2. Position 0
// holds no sample: the first sample stands in for it.
void ResampleChannel(const Sample* samples, int32_t n, float r, SampleRange range, Sample* out,
                     int64_t capacity) {
  auto s = [samples](int32_t i) { return static_cast<double>(samples[i == 0 ? 1 : i]); };
  int64_t written = 0;
  double x = 1;
  double y = 1;
  for (int32_t i = 1; i < n; ++i) {
    const double c_out = s(i) + (s(i + 1) - s(i - 1)) / 5;
    const double c_in =
        i + 1 <= n - 1 ? s(i + 1) - (s(i + 2) - s(i)) / 5 : s(n) - (s(n) - s(n - 1)) / 2;
    const double xp = x;
    x = x + r;
    while (y < x && written < capacity) {
      const double u = 1 - (y - xp) / r;
      const double w = 1 - u;
      const double value = s(i) * (u * u * u) + c_out * 3 * (u * u) * w + c_in * 3 * u * (w * w) +
                           s(i + 1) * (w * w * w);
      out[++written] = RoundClip(value, range);
      y = y + 1;
    }
  }
}

// The output positions the curves of n samples cover with step r: the whole numbers y >= 1
// below 1 + (n - 1) x r, reached by the same additions as the resampling itself.
int64_t OutputLength(int32_t n, float r) {
  double x = 1;
  for (int32_t i = 1; i < n; ++i) x = x + r;
  return n < 2 ? 0 : static_cast<int64_t>(std::ceil(x - 1));
}

SampleArray ResampledArray(const SampleArray& channel, int32_t n, float r, SampleRange range,
                           int64_t length) {
  SampleArray out(length);
  ResampleChannel(channel.data(), n, r, range, out.data(), length);
  return out;
}

}  // namespace

WaveType Wave_PitchShift(const WaveType& wave, int32_t semitones, RenderBudget* budget) {
  RequireSamples(wave);
  const float r = static_cast<float>(std::pow(1.0594630943592953, -static_cast<double>(semitones)));
  const SampleRange range = SampleRangeOf(wave.Bits);

  const int64_t length = OutputLength(wave.Length, r);
  WaveHold hold(budget, length, wave.Channels, wave.Bits);
  WaveType result;
  result.Bits = wave.Bits;
  result.Channels = wave.Channels;
  result.SampleRate = wave.SampleRate;
  result.Length = static_cast<int32_t>(length);
  result.Left = ResampledArray(wave.Left, wave.Length, r, range, length);
  result.Right = wave.Channels == 2 ? ResampledArray(wave.Right, wave.Length, r, range, length)
                                    : SampleArray(0);
  hold.Keep(result);
  return result;
}

}  // namespace wavecore
