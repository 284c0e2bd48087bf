// Panning and the pan gain table.
#include "wave_core/wave_pan.h"

#include <algorithm>
#include <utility>

#include "wave_core/sample_range.h"
#include "wave_core/wave_convert.h"

namespace wavecore {

std::array<float, 201> GainTable{};

void GainTable_Build() {
  for (int32_t side = -100; side <= 100; ++side) {
    GainTable[static_cast<size_t>(side + 100)] = static_cast<float>(side) / 100.0f;
  }
}

namespace {

// new left = A x left + B x right; new right = C x right + D x left, each rounded and held to
// the range. For any 32-bit side the sums stay far inside 2^51, so the bounded rounding holds.
struct PanWeights {
  double A = 1, B = 0, C = 1, D = 0;
  double Min = 0, Max = 0;

  PanWeights(int32_t side, SampleRange range) : Min(range.Min), Max(range.Max) {
    const float s = static_cast<float>(side) / 100.0f;
    if (side > 0) {
      A = 1 - s;
      D = s;
    } else if (side < 0) {
      B = -s;
      C = 1 - -s;
    }
  }

  // The pair panned, as whole numbers in range; upper bound first, as RoundClip holds them.
  void Apply(double& left, double& right) const {
    const double l = left, r = right;
    left = std::max(std::min(RoundHalfEvenBounded(A * l + B * r), Max), Min);
    right = std::max(std::min(RoundHalfEvenBounded(C * r + D * l), Max), Min);
  }
};

}  // namespace

SAMPLE_LOOP_CLONES void PanSamples(const Sample* left, const Sample* right, int64_t count,
                                   int32_t side, int32_t next_side, SampleRange range,
                                   Sample* out_left, Sample* out_right) {
  const PanWeights first(side, range);
  const PanWeights second(next_side, range);
  // Two loops, so each is a plain one the compiler vectorises.
  if (next_side == 0) {
    for (int64_t i = 0; i < count; ++i) {
      double l = left[i], r = right[i];
      first.Apply(l, r);
      out_left[i] = static_cast<Sample>(l);
      out_right[i] = static_cast<Sample>(r);
    }
  } else {
    for (int64_t i = 0; i < count; ++i) {
      double l = left[i], r = right[i];
      first.Apply(l, r);
      second.Apply(l, r);
      out_left[i] = static_cast<Sample>(l);
      out_right[i] = static_cast<Sample>(r);
    }
  }
}

WaveType Wave_Pan(WaveType& wave, int32_t side, RenderBudget* budget) {
  if (wave.Channels == 1) {
    WaveType stereo = Wave_SetChannels(wave, 2, budget);
    if (budget != nullptr) budget->LetGo(wave);
    wave = std::move(stereo);
  }
  RequireSamples(wave);
  WaveHold hold(budget, wave.Length, 2, wave.Bits);

  WaveType result;
  result.Bits = wave.Bits;
  result.Channels = 2;
  result.SampleRate = wave.SampleRate;
  result.Length = wave.Length;
  result.Left.Redim(wave.Length);
  result.Right.Redim(wave.Length);
  PanSamples(wave.Left.data() + 1, wave.Right.data() + 1, wave.Length, side, 0,
             SampleRangeOf(wave.Bits), result.Left.data() + 1, result.Right.data() + 1);
  hold.Keep(result);
  return result;
}

}  // namespace wavecore
