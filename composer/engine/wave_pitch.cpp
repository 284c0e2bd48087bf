// Pitch shift by cubic Bezier resampling.
#include "composer/engine/wave_pitch.h"

#include <cmath>
#include <vector>

#include "composer/engine/sample_range.h"

namespace {

// One channel of n samples resampled with step r (output positions per input sample).
std::vector<Sample> ResampleChannel(const Sample* samples, int32_t n, float r, SampleRange range) {
  std::vector<Sample> out;
  if (n < 2) return out;
  // Position 0 holds no sample; the first sample stands in for it as the curve's left
  // neighbour.
  std::vector<double> s(samples, samples + n + 1);
  s[0] = s[1];

  // c_out[i] leaves sample i towards i + 1; c_in[i] arrives at sample i + 1 from i.
  std::vector<double> c_out(static_cast<size_t>(n) + 1);
  std::vector<double> c_in(static_cast<size_t>(n) + 1);
  for (int32_t i = 1; i <= n - 1; ++i) {
    const double d = (s[i + 1] - s[i - 1]) / 5.0;
    c_out[i] = s[i] + d;
    c_in[i - 1] = s[i] - d;
  }
  const double d = s[n] - s[n - 1];
  c_out[n] = s[n] + d / 2;
  c_in[n - 1] = s[n] - d / 2;

  out.reserve(static_cast<size_t>(std::ceil((n - 1) * double{r})) + 2);
  double x = 1;
  double y = 1;
  for (int32_t i = 1; i < n; ++i) {
    const double xp = x;
    x = x + r;
    while (y < x) {
      const double u = 1 - (y - xp) / r;
      const double w = 1 - u;
      const double value = s[i] * (u * u * u) + c_out[i] * 3 * (u * u) * w +
                           c_in[i] * 3 * u * (w * w) + s[i + 1] * (w * w * w);
      out.push_back(RoundClip(value, range));
      y = y + 1;
    }
  }
  return out;
}

SampleArray ArrayOf(const std::vector<Sample>& samples) {
  SampleArray array(static_cast<int64_t>(samples.size()));
  std::copy(samples.begin(), samples.end(), array.data() + 1);
  return array;
}

}  // namespace

WaveType Wave_PitchShift(const WaveType& wave, int32_t semitones) {
  RequireSamples(wave);
  const float r = static_cast<float>(std::pow(1.0594630943592953, -static_cast<double>(semitones)));
  const SampleRange range = SampleRangeOf(wave.Bits);

  WaveType result;
  result.Bits = wave.Bits;
  result.Channels = wave.Channels;
  result.SampleRate = wave.SampleRate;
  const std::vector<Sample> left = ResampleChannel(wave.Left.data(), wave.Length, r, range);
  result.Left = ArrayOf(left);
  result.Right = wave.Channels == 2
                     ? ArrayOf(ResampleChannel(wave.Right.data(), wave.Length, r, range))
                     : SampleArray(0);
  result.Length = static_cast<int32_t>(left.size());
  return result;
}
