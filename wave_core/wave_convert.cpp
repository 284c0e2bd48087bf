// Sample size, sample rate and channel conversion.
#include "wave_core/wave_convert.h"

#include <optional>

#include "wave_core/sample_range.h"
#include "wave_core/wave_zero_record.h"

namespace wavecore {

namespace {

// Each old sample k moves to 2k (and the first also to 0); every odd position gets the middle
// of a cubic Bezier curve between its even neighbours, whose control points lie a fifth of the
// neighbours' slope away. Odd positions are written only after the even ones they read.
void DoubleChannel(SampleArray& channel, int32_t length, SampleRange range) {
  const int64_t m = length;
  channel.RedimPreserve(2 * m);
  Sample* s = channel.data();
  s[0] = s[1];
  for (int64_t k = m; k >= 1; --k) s[2 * k] = s[k];
  for (int64_t i = 0; i <= 2 * m - 2; i += 2) {
    const double p0 = s[i];
    const double p3 = s[i + 2];
    const int32_t d1 = i == 0 ? s[i + 2] - s[i] : s[i + 2] - s[i - 2];
    const int32_t d2 = i == 2 * m - 2 ? s[i + 2] - s[i] : s[i + 4] - s[i];
    const double p1 = p0 + d1 / 5.0;
    const double p2 = p3 - d2 / 5.0;
    s[i + 1] = RoundClip(0.125 * p0 + 0.375 * p1 + 0.375 * p2 + 0.125 * p3, range);
  }
}

// Keeps the samples at even positions; nothing is averaged.
void HalveChannel(SampleArray& channel, int32_t new_length) {
  Sample* s = channel.data();
  for (int64_t i = 1; i <= new_length; ++i) s[i] = s[2 * i];
  channel.RedimPreserve(new_length);
}

// The doubled arrays are held (hold) before they are sized; the hold lasts as long as the
// caller's, so a second doubling counts the first one's arrays too.
void DoubleRate(WaveType& wave, SampleRange range, RenderBudget* budget,
                std::optional<WaveHold>& hold) {
  hold.emplace(budget, 2 * int64_t{wave.Length}, wave.Channels, wave.Bits);
  DoubleChannel(wave.Left, wave.Length, range);
  if (wave.Channels == 2) DoubleChannel(wave.Right, wave.Length, range);
  wave.Length *= 2;
  wave.SampleRate *= 2;
}

void HalveRate(WaveType& wave) {
  const int32_t new_length = wave.Length / 2;
  HalveChannel(wave.Left, new_length);
  if (wave.Channels == 2) HalveChannel(wave.Right, new_length);
  wave.Length = new_length;
  wave.SampleRate /= 2;
}

// Applies f to every sample of the wave's channels.
template <typename F>
void ForEachSample(WaveType& wave, F f) {
  auto apply = [&](SampleArray& channel) {
    Sample* s = channel.data();
    for (int32_t i = 1; i <= wave.Length; ++i) s[i] = f(s[i]);
  };
  apply(wave.Left);
  if (wave.Channels == 2) apply(wave.Right);
}

void ConvertBits(WaveType& wave, int32_t bits, SampleRange range) {
  if (wave.Bits == 8 && bits == 16) {
    wave.Bits = 16;
    ForEachSample(wave, [range](Sample s) { return RoundClip(s * 256.0, range); });
  } else if (wave.Bits == 16 && bits == 8) {
    wave.Bits = 8;
    ForEachSample(wave, [range](Sample s) { return RoundClip(s / 256.0, range); });
  }
}

// How Wave_ConvertFormat changes rate into sample_rate: the number of doublings (1 or 2) or of
// halvings (-1 or -2); 0 when the rates are no factor 2 or 4 apart.
int RateSteps(int32_t rate, int32_t sample_rate) {
  const double source_rate = rate;
  if (source_rate * 2 == sample_rate) return 1;
  if (source_rate * 4 == sample_rate) return 2;
  if (source_rate / 2 == sample_rate) return -1;
  if (source_rate / 4 == sample_rate) return -2;
  return 0;
}

}  // namespace

int64_t Wave_ConvertedLength(int64_t length, int32_t rate, int32_t sample_rate) {
  const int steps = RateSteps(rate, sample_rate);
  for (int s = 0; s < steps; ++s) length *= 2;
  for (int s = 0; s > steps; --s) length /= 2;
  return length;
}

WaveType Wave_ConvertFormat(const WaveType& wave, int32_t& sample_rate, int32_t& bits,
                            const WaveFormat& format, RenderBudget* budget) {
  if (wave.Length == 0) return Wave_ZeroRecord();
  RequireSamples(wave);
  if (sample_rate == 0) sample_rate = format.SampleRate;
  if (bits == 0) bits = format.Bits;
  const SampleRange range = SampleRangeOf(bits);

  WaveHold copy(budget, wave.Length, wave.Channels, wave.Bits);
  WaveType result = wave;
  if (wave.Bits == bits && wave.SampleRate == sample_rate) {
    copy.Keep(result);
    return result;
  }
  ConvertBits(result, bits, range);

  const int steps = RateSteps(wave.SampleRate, sample_rate);
  // A second doubling is counted beside the first one's arrays.
  std::optional<WaveHold> doubled[2];
  for (int s = 0; s < steps; ++s) DoubleRate(result, range, budget, doubled[s]);
  for (int s = 0; s > steps; --s) HalveRate(result);
  copy.Keep(result);
  return result;
}

WaveType Wave_SetChannels(const WaveType& wave, int32_t channels, const WaveFormat& format) {
  return Wave_SetChannels(wave, channels == 0 ? format.Channels : channels);
}

WaveType Wave_SetChannels(const WaveType& wave, int32_t channels, RenderBudget* budget) {
  if (wave.Channels == 1 && channels == 2) {
    WaveHold hold(budget, wave.Length, 2, wave.Bits);
    WaveType result = wave;
    result.Channels = 2;
    result.Right = wave.Left;
    hold.Keep(result);
    return result;
  }
  if (wave.Channels == 2 && channels == 1) {
    RequireSamples(wave);
    WaveHold hold(budget, wave.Length, 1, wave.Bits);
    const SampleRange range = SampleRangeOf(wave.Bits);
    WaveType result;
    result.Bits = wave.Bits;
    result.SampleRate = wave.SampleRate;
    result.Length = wave.Length;
    result.Channels = 1;
    result.Left.Redim(wave.Length);
    result.Right.Redim(0);
    const Sample* left = wave.Left.data();
    const Sample* right = wave.Right.data();
    Sample* out = result.Left.data();
    for (int32_t i = 1; i <= wave.Length; ++i) {
      out[i] = RoundClip((left[i] + right[i]) * 0.75, range);
    }
    hold.Keep(result);
    return result;
  }
  WaveHold hold(budget, wave.Length, wave.Channels, wave.Bits);
  WaveType result = wave;
  hold.Keep(result);
  return result;
}

}  // namespace wavecore
