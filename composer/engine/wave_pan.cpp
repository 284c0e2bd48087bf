// Panning and the pan gain table.
#include "composer/engine/wave_pan.h"

#include "composer/engine/sample_range.h"
#include "composer/engine/wave_convert.h"

// Moves a wave sideways by mixing part of one channel into the other, and fills a table with the
// same shares. Wave_Pan works out its share itself and does not read the table, which holds zeros
// until GainTable_Build has run.
std::array<float, 201> GainTable{};

void GainTable_Build() {
  for (int32_t side = -100; side <= 100; ++side) {
    GainTable[static_cast<size_t>(side + 100)] = static_cast<float>(side) / 100.0f;
  }
}

WaveType Wave_Pan(WaveType& wave, int32_t side) {
  if (wave.Channels == 1) wave = Wave_SetChannels(wave, 2);
  RequireSamples(wave);

  // new left = a x left + b x right; new right = c x right + d x left.
  const float s = static_cast<float>(side) / 100.0f;
  float a = 1, b = 0, c = 1, d = 0;
  if (side > 0) {
    a = 1 - s;
    d = s;
  } else if (side < 0) {
    b = -s;
    c = 1 - -s;
  }
  const SampleRange range = SampleRangeOf(wave.Bits);

  WaveType result;
  result.Bits = wave.Bits;
  result.Channels = 2;
  result.SampleRate = wave.SampleRate;
  result.Length = wave.Length;
  result.Left.Redim(wave.Length);
  result.Right.Redim(wave.Length);
  const Sample* left = wave.Left.data();
  const Sample* right = wave.Right.data();
  Sample* out_left = result.Left.data();
  Sample* out_right = result.Right.data();
  for (int32_t i = 1; i <= wave.Length; ++i) {
    // The near channel gains without giving anything up, so its sum can pass full scale: at 16
    // bits, side 50 and 30000 in both channels, the right becomes 30000 + 15000 and is clipped.
    out_left[i] = RoundClip(double{a} * left[i] + double{b} * right[i], range);
    out_right[i] = RoundClip(double{c} * right[i] + double{d} * left[i], range);
  }
  return result;
}
