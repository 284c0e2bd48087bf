// The wave-on-wave effect.
#include "instrument_maker/wow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "instrument_maker/frequency_scale.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "wave_core/sample_range.h"

namespace warpwheel {

using namespace platform;

namespace {

// A phase past this (2 pi held as a Single) has completed a turn.
constexpr float kTurn = static_cast<float>(kTwoPi);

enum FreqStyle : int32_t {
  kSingle = 1,
  kRandomSteps,
  kRandomContinuous,
  kGraph,
  kSweep,
  kModulate,
  kInvModulate,
};

// The carrier's phase, a Single; true when a step completed a turn (one turn is taken off).
struct Phase {
  float Value = 0;
  bool Advance(double step) {
    Value = static_cast<float>(Value + step);
    if (Value <= kTurn) return false;
    Value = static_cast<float>(Value - kTwoPi);
    return true;
  }
};

// The carrier and the dry part are rounded apart, so at a full-scale sample with the sine near
// one their sum can land one step past the 16-bit range: that step is held to the range, as
// stored instruments have always made. A sum further out comes only from a volume curve above
// 100 %, which the editor never writes, and is an overflow.
Sample WowSample(double y) {
  const double r = RoundHalfEven(y);
  if (r < -32769 || r > 32768) throw AppError(ErrorNumber::Overflow);
  return static_cast<Sample>(std::clamp(r, -32768.0, 32767.0));
}

// One channel: x the samples (1..length), amp and dry its carrier amplitudes and dry part.
void Carry(const InstrumentWowEffectType& element, const std::array<int32_t, 201>& curve,
           SampleArray& channel, int32_t length, int32_t rate, const std::vector<int32_t>& amp,
           const std::vector<int32_t>& dry) {
  Sample* x = channel.data();
  Phase phase;
  auto output = [&](int32_t i) {
    return WowSample(amp[i] * std::sin(static_cast<double>(phase.Value)) + dry[i]);
  };
  const double per_hertz = kTwoPi / rate;
  std::vector<Sample> y(static_cast<std::size_t>(length) + 1);
  switch (element.FreqStyle) {
    case kSingle: {
      const float step = static_cast<float>(static_cast<double>(element.MinFreq) / rate * kTwoPi);
      for (int32_t i = 1; i <= length; ++i) {
        phase.Advance(step);
        y[i] = output(i);
      }
      break;
    }
    case kRandomSteps:
    case kRandomContinuous: {
      const double span = static_cast<double>(element.MaxFreq) - element.MinFreq;
      RandomGenerator& random = SharedRandom();
      random.Seed(-static_cast<double>(element.MaxFreq));
      auto draw = [&] { return CLng(random.Next() * span + element.MinFreq); };
      int32_t f = draw();
      for (int32_t i = 1; i <= length; ++i) {
        y[i] = output(i);
        const bool turned = phase.Advance(per_hertz * f);
        if (element.FreqStyle == kRandomSteps ? turned : i % 5 == 0) f = draw();
      }
      break;
    }
    case kGraph:
    case kSweep: {
      int32_t f = curve[1];
      for (int32_t i = 1; i <= length; ++i) {
        if (phase.Advance(per_hertz * f)) {
          f = curve[std::clamp(CLng(static_cast<double>(i) * 200 / length), 1, 200)];
        }
        y[i] = output(i);
      }
      break;
    }
    case kModulate:
    case kInvModulate: {
      const bool inverse = element.FreqStyle == kInvModulate;
      const double base = inverse ? element.MaxFreq : element.MinFreq;
      const double span = inverse ? static_cast<double>(element.MinFreq) - element.MaxFreq
                                  : static_cast<double>(element.MaxFreq) - element.MinFreq;
      int32_t peak = 1;
      for (int32_t i = 1; i <= length; ++i) peak = std::max<int32_t>(peak, x[i]);
      for (int32_t i = 1; i <= length; ++i) {
        const int32_t f = CLng(std::abs(int32_t{x[i]}) * span / peak + base);
        phase.Advance(per_hertz * f);
        y[i] = output(i);
      }
      break;
    }
    default:
      return;
  }
  for (int32_t i = 1; i <= length; ++i) x[i] = y[i];
}

}  // namespace

WaveType ApplyWow(MakeContext& /*context*/, WaveType Wave, InstrumentWowEffectType& Element,
                  const SoundSourceType& Source) {
  ExpandWave(Wave);
  RequireSamples(Wave);
  if (Element.FreqStyle < kSingle || Element.FreqStyle > kInvModulate) return Wave;
  const int32_t length = Wave.Length;
  const int32_t rate = Wave.SampleRate;
  const double d = Element.UsePercent / 100.0;
  const int32_t full_scale = CLng(std::pow(2.0, Wave.Bits) / 2 - 1);

  // The frequency at each time point for styles 4 and 5.
  std::array<int32_t, 201> curve{};
  if (Element.FreqStyle == kGraph || Element.FreqStyle == kSweep) {
    std::array<int32_t, 2> range{Element.MinFreq, Element.MaxFreq};
    double multiplier = 1;
    const FrequencyScale scale = BuildFrequencyScale(range, multiplier);
    Element.MinFreq = range[0];
    Element.MaxFreq = range[1];
    for (int p = 1; p <= 200; ++p) {
      curve[p] = scale.Step(Element.FreqStyle == kGraph ? Source.PitchCurve[p] : p);
    }
  }

  std::vector<int32_t> amp(static_cast<std::size_t>(length) + 1);
  std::vector<int32_t> dry(amp.size());
  auto channel_pass = [&](SampleArray& channel) {
    const Sample* x = channel.data();
    const int32_t s = CLng(d * full_scale);
    for (int32_t i = 1; i <= length; ++i) {
      dry[i] = CInt((1 - d) * x[i]);
      switch (Element.AmpStyle) {
        case 1: {
          const int32_t p = CLng(static_cast<double>(i) * 200 / length);
          const double g = Source.VolumeCurve[p == 0 ? 1 : p] / 100.0;
          amp[i] = CLng(g * s);
          break;
        }
        case 2:
          amp[i] = CLng(x[i] * d);
          break;
        case 3:
          amp[i] = CLng(d * (full_scale - std::abs(int32_t{x[i]})));
          break;
        default:
          amp[i] = 0;
      }
    }
    Carry(Element, curve, channel, length, rate, amp, dry);
  };
  channel_pass(Wave.Left);
  if (Wave.Channels == 2) channel_pass(Wave.Right);
  return Wave;
}

}  // namespace warpwheel
