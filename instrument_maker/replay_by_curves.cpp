// Replay of a stored wave along a pitch curve.
#include "instrument_maker/replay_by_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// Replays a stored wave by walking its left channel one sample at a time while a fractional output
// position moves by a step taken from the pitch curve. ReplayByCurves expands a copy and hands it
// to Replay, which lays the samples down, applies the volume curve in a second pass and then
// copies the result to the right channel of a stereo wave. An AppError or a failed allocation
// drops the partial wave.
WaveType Replay(MakeContext& context, const WaveType& sample, const SourceCurve& pitch,
                const SourceCurve& volume, double speed, float duration, bool loop) {
  // The step of the running position per output sample at each time point, as 32-bit floats.
  std::array<float, kTimePointTop + 1> step{};
  for (int k = 1; k <= kTimePointTop; ++k) {
    // Pitch 100 at speed 1 gives a step of 1. Pitch 135 gives about 0.5, so roughly two source
    // samples share each output position and the sound rises about an octave.
    step[k] = static_cast<float>(1 / (std::pow(1.02, pitch[k] - 100) * speed));
  }
  step[0] = step[1];

  const int32_t n =
      CheckedFrameCount(context, RoundEven(static_cast<double>(duration) * sample.SampleRate), 1);
  WaveType out;
  out.Bits = sample.Bits;
  out.Channels = sample.Channels;
  out.SampleRate = sample.SampleRate;
  out.Length = n;
  out.Left.Redim(n);
  out.Right.Redim(0);
  const SampleArray& src = sample.Left;
  SampleArray& dst = out.Left;

  dst[1] = src[1];
  int32_t p = 1;
  float x = 1.0f;
  int32_t j = 1;
  int32_t i = 2;
  for (;;) {
    const auto k = static_cast<size_t>(RoundLong(p * 200.0 / n));
    const float moved = x + step[k];
    // A step too small to move a 32-bit position would never end a looping replay.
    if (moved == x) break;
    x = moved;
    const int32_t q = RoundLong(x);
    if (q > n) break;
    if (q == p + 1) {
      dst[q] = src[i];
    } else if (q == p) {
      dst[q] = RoundInteger(src[j] / 2.0 + src[i] / 2.0);
    } else {
      const double from = src[j];
      const double to = src[i];
      // The gap is filled linearly up to the new sample: from 0 to 300 with p at 4 and q at 7,
      // positions 5, 6 and 7 get 100, 200 and 300.
      for (int32_t m = 1; m <= q - p; ++m) {
        dst[p + m] = RoundInteger(from + (static_cast<double>(m) / (q - p)) * (to - from));
      }
    }
    p = q;
    // j keeps the last sample when i wraps to 1, so the join between repeats is bridged like any
    // other step.
    j = i;
    if (++i > sample.Length) {
      if (!loop) break;
      i = 1;
    }
  }

  for (int32_t m = 1; m <= n; ++m) {
    const int32_t k = std::clamp(RoundLong(static_cast<double>(m) / n * 200), 1, kTimePointTop);
    dst[m] = RoundInteger(volume[static_cast<size_t>(k)] / 100.0 * dst[m]);
  }
  if (sample.Channels == 2) out.Right = out.Left;
  return out;
}

}  // namespace

WaveType ReplayByCurves(MakeContext& context, const WaveType& Sample, const SourceCurve& Pitch,
                        const SourceCurve& Volume, double& Speed, float& Duration, bool Loop) {
  if (Speed == 0) Speed = 1;
  try {
    WaveType sample = Sample;
    ExpandWave(sample);
    return Replay(context, sample, Pitch, Volume, Speed, Duration, Loop);
  } catch (const AppError&) {
  } catch (const std::bad_alloc&) {
  }
  return EmptyWave();
}

}  // namespace warpwheel
