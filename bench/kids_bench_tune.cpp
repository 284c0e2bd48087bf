// A child's own beat and the long tune's steps.
#include "bench/kids_bench_tune.h"

#include <cmath>

#include "kids/engine/wave_records.h"

namespace totloom {

// Fills a stereo wave and tune steps from fixed formulas, so that repeated runs work on equal
// data.
WaveType VoiceBeat(int32_t seconds) {
  const int32_t length = seconds * 44100;
  WaveType wave = NewWave();
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    const double swell = std::sin(i * 3.1e-4);
    wave.Left[i] = static_cast<Sample>(std::sin(i * 0.031) * swell * 12000);
    wave.Right[i] = static_cast<Sample>(std::sin(i * 0.047) * swell * 9000);
  }
  return wave;
}

void SetLongTuneStep(KidsStepType& step, int32_t s) {
  step.PitchShift = s * 5 % 25 - 12;
  // As 151 is prime, steps 1 to 64 all get different durations; step 5 gets 50 + 185 % 151 = 84.
  step.Duration = 50 + s * 37 % 151;
  step.Volume = 20 + s * 13 % 81;
}

}  // namespace totloom
