// Wave builders for tests.
#include "tests/common/wave_test_util.h"

#include <cmath>

namespace {

// Positions count from 1: samples[0] goes to array[1], and the last of n samples to array[n].
SampleArray ArrayOf(const std::vector<Sample>& samples) {
  SampleArray array(static_cast<int64_t>(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) array[static_cast<int64_t>(i) + 1] = samples[i];
  return array;
}

}  // namespace

WaveType MakeWave(const std::vector<Sample>& left, const std::vector<Sample>& right, int32_t bits,
                  int32_t rate) {
  WaveType wave;
  wave.Bits = bits;
  wave.SampleRate = rate;
  wave.Channels = right.empty() ? 1 : 2;
  // The length comes from the left list alone, so a stereo wave needs a right list of the same
  // length.
  wave.Length = static_cast<int32_t>(left.size());
  wave.Left = ArrayOf(left);
  wave.Right = right.empty() ? SampleArray(0) : ArrayOf(right);
  return wave;
}

// A step of pi/2 with amplitude 100 gives 0, 100, 0, -100. The amplitude has to fit a Sample,
// since the rounded value is cast to it.
std::vector<Sample> SineSamples(int count, double step, double amplitude) {
  std::vector<Sample> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    samples[static_cast<std::size_t>(i)] =
        static_cast<Sample>(std::lround(std::sin(i * step) * amplitude));
  return samples;
}

// An array whose Upper is 0 gives an empty list.
std::vector<Sample> SamplesOf(const SampleArray& channel) {
  std::vector<Sample> samples;
  for (int64_t i = 1; i <= channel.Upper(); ++i) samples.push_back(channel[i]);
  return samples;
}
