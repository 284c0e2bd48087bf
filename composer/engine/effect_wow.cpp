// The wave-on-wave effect: dry part plus a sine of styled frequency and amplitude.
#include "composer/engine/effect_wow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "composer/engine/effect_run.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "wave_core/sample_range.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// A phase past this (2 pi held as a 32-bit float) has completed a turn.
constexpr float kTurn = static_cast<float>(kTwoPi);
constexpr int kPoints = WowEffectType::GraphUpper;  // graph points and table entries 1..200

// The numbers are the values stored in the effect's FreqStyle; the range test in Effect_Wow relies
// on kSingle being first and kInvModulate last.
enum FreqStyle : int32_t {
  kSingle = 1,
  kRandomSteps,
  kRandomContinuous,
  kGraph,
  kSweep,
  kModulate,
  kInvModulate,
};
enum AmpStyle : int32_t { kAmpGraph = 1, kAmpModulate, kAmpInvModulate };

// The graph point or table entry (0..200) for sample i of length.
int32_t PointOf(int64_t i, int32_t length) {
  // The index is 64-bit because i * 200 leaves the 32-bit range beyond about 10.7 million samples.
  // With length 1000, i = 2 gives 0.4 and so 0, i = 3 gives 1 and i = 1000 gives 200. Callers must
  // cope with the 0 at the start.
  return static_cast<int32_t>(RoundEven(static_cast<double>(i * kPoints) / length));
}

// One channel's pass: the sine's phase in radians and the output rule.
class SinePass {
 public:
  // Keeps references to dry and amplitude, so both must outlive the pass. The phase starts at 0
  // for each new object.
  SinePass(Sample* samples, const std::vector<Sample>& dry, const std::vector<Sample>& amplitude,
           SampleRange range)
      : samples_(samples), dry_(dry), amplitude_(amplitude), range_(range) {}

  // Moves the phase on by step radians (formed in double precision, held as a 32-bit float) and
  // takes at most one turn off; true when it took one.
  bool Advance(double step) {
    phase_ = static_cast<float>(phase_ + step);
    if (phase_ <= kTurn) return false;
    // kTurn lies a hair above the double kTwoPi, so the remainder stays positive.
    phase_ = static_cast<float>(phase_ - kTwoPi);
    return true;
  }
  // Style 1 advances by a 32-bit step.
  bool Advance(float step) { return Advance(static_cast<double>(step)); }

  // Overwrites the input sample in place, so a style that follows the loudness has to read x[i]
  // before calling this.
  void Output(int64_t i) {
    samples_[i] =
        RoundClip(amplitude_[i] * std::sin(static_cast<double>(phase_)) + dry_[i], range_);
  }

 private:
  Sample* samples_;
  const std::vector<Sample>& dry_;
  const std::vector<Sample>& amplitude_;
  SampleRange range_;
  float phase_ = 0;
};

// The whole frequencies that styles 4 and 5 take at graph points 1..200 (element 0 unused).
std::vector<int32_t> PointFrequencies(const WowEffectType& effect) {
  const WowFreqTable table =
      Wow_FreqTable(effect.Freq[WowEffectType::MinFreq], effect.Freq[WowEffectType::MaxFreq]);
  std::vector<int32_t> frequencies(kPoints + 1);
  for (int j = 1; j <= kPoints; ++j) {
    // A sweep walks the table in order; a graph uses each point's height as the table index. From
    // 100 to 400 Hz, a height of 101 picks 200 Hz.
    int32_t entry = j;
    if (effect.FreqStyle == kGraph) {
      entry = effect.Graph[j];
      // Checked for all 200 points before the channel's first output, even if a short wave would
      // never reach some of them.
      if (entry < 0 || entry > kPoints) throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    frequencies[j] = table[entry];
  }
  return frequencies;
}

// Runs the frequency style over positions 1..length of one channel.
void SweepChannel(const WowEffectType& effect, Sample* x, int32_t length, int32_t sample_rate,
                  SinePass& pass) {
  const int64_t min_freq = effect.Freq[WowEffectType::MinFreq];
  const int64_t max_freq = effect.Freq[WowEffectType::MaxFreq];
  const float k = static_cast<float>(kTwoPi / sample_rate);  // radians per sample at 1 Hz
  switch (effect.FreqStyle) {
    case kSingle: {
      // 441 Hz at a sample rate of 44100 gives about 0.0628 radians, a turn every 100 samples.
      const float omega = static_cast<float>(static_cast<double>(min_freq) / sample_rate * kTwoPi);
      for (int32_t i = 1; i <= length; ++i) {
        pass.Advance(omega);
        pass.Output(i);
      }
      break;
    }
    case kRandomSteps:
    case kRandomContinuous: {
      RandomGenerator& random = SharedRandom();
      // Seeding here, once per channel, gives left and right the same run of frequencies.
      random.Seed(static_cast<double>(max_freq));
      const int64_t spread = max_freq - min_freq;
      auto draw = [&] { return CLng(random.Next() * static_cast<double>(spread) + min_freq); };
      int32_t f = draw();
      for (int32_t i = 1; i <= length; ++i) {
        pass.Output(i);
        const bool turned = pass.Advance(static_cast<double>(k) * f);
        // Random steps hold a frequency until the sine completes a turn; the continuous style
        // draws anew every fifth sample. The phase carries over in both, so the sine itself does
        // not jump.
        if (effect.FreqStyle == kRandomSteps ? turned : i % 5 == 0) f = draw();
      }
      break;
    }
    case kGraph:
    case kSweep: {
      const std::vector<int32_t> frequencies = PointFrequencies(effect);
      int32_t f = frequencies[1];
      for (int32_t i = 1; i <= length; ++i) {
        if (pass.Advance(static_cast<double>(k) * f)) {
          // PointOf gives 0 for the first samples, but element 0 holds no frequency, hence the
          // clamp to 1. The new frequency is taken only when a turn ends, for the position reached
          // by then.
          f = frequencies[std::clamp(PointOf(i, length), 1, kPoints)];
        }
        pass.Output(i);
      }
      break;
    }
    case kModulate:
    case kInvModulate: {
      const bool inverse = effect.FreqStyle == kInvModulate;
      // The inverse style starts at the maximum and has a negative spread. With limits 100 and
      // 500, peak 1000 and a sample of 250, style 6 gives 200 Hz and style 7 gives 400 Hz.
      const int64_t spread = inverse ? min_freq - max_freq : max_freq - min_freq;
      const int64_t bottom = inverse ? max_freq : min_freq;
      // The largest signed value, not the largest magnitude.
      int32_t peak = 1;
      // Needs a loop of its own, since the next one overwrites the samples. Starting from 1 keeps
      // the division below valid for silence.
      for (int32_t i = 1; i <= length; ++i) peak = std::max<int32_t>(peak, x[i]);
      for (int32_t i = 1; i <= length; ++i) {
        if (x[i] == -32768) x[i] = -32767;
        const double share = static_cast<double>(spread * std::abs(x[i])) / peak;
        const int32_t f = CLng(share + static_cast<double>(bottom));
        pass.Advance(static_cast<double>(k) * f);
        pass.Output(i);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

WowFreqTable Wow_FreqTable(int32_t min_freq, int32_t max_freq) {
  min_freq = std::max(min_freq, 1);
  max_freq = std::max(max_freq, 1);
  WowFreqTable table;
  // Equal limits skip both branches and keep this constant table.
  table.fill(min_freq);
  if (max_freq > min_freq) {
    const double growth = std::pow(static_cast<double>(max_freq) / min_freq, 1.0 / kPoints);
    double v = min_freq;
    for (int j = 1; j <= kPoints; ++j) {
      // Stored before growing, so entry 1 still equals the minimum and entry 200 falls one step
      // short until the end points are set below.
      table[j] = CLng(v);
      v *= growth;
    }
  } else if (max_freq < min_freq) {
    // A falling table is built backwards from entry 200, so the growth factor is above 1 here too.
    const double growth = std::pow(static_cast<double>(min_freq) / max_freq, 1.0 / kPoints);
    double v = max_freq;
    for (int j = kPoints; j >= 1; --j) {
      table[j] = CLng(v);
      v *= growth;
    }
  }
  table[0] = min_freq;
  table[kPoints] = max_freq;
  return table;
}

// The dry parts and amplitudes of both channels are computed first, because the sine passes then
// overwrite the samples they derive from.
WaveType Effect_Wow(const WaveType& wave, const WowEffectType& effect, RenderBudget* budget) {
  return Effect_Run("wave-on-wave", wave, budget, [&](WaveType work) {
    const int32_t length = work.Length;
    const float p = static_cast<float>(effect.UsePercent / 100.0);
    const float q = 1 - p;
    // 32767 for 16 bits, 127 for 8 bits.
    const int32_t full_scale = CLng(std::pow(2.0, work.Bits) / 2 - 1);
    const int channels = work.Channels == 2 ? 2 : 1;
    Sample* const data[2] = {work.Left.data(), work.Right.data()};

    // The dry part and the amplitude of every channel beside the working copy.
    const WaveHold parts_hold(budget, length, channels, work.Bits, 2 * sizeof(Sample));
    std::vector<Sample> dry[2];
    for (int c = 0; c < channels; ++c) {
      dry[c].resize(static_cast<std::size_t>(length) + 1);
      for (int32_t i = 1; i <= length; ++i) dry[c][i] = CInt(static_cast<double>(q) * data[c][i]);
    }

    std::vector<Sample> amplitude[2];
    for (int c = 0; c < channels; ++c) {
      std::vector<Sample>& a = amplitude[c];
      Sample* x = data[c];
      // The zeros silence the sine when no amplitude style matches.
      a.assign(static_cast<std::size_t>(length) + 1, 0);
      switch (effect.AmpStyle) {
        case kAmpGraph: {
          if (c == 1) {
            a = amplitude[0];  // both channels swell and fade together
            break;
          }
          // The sine's height at graph value 100. A 25 percent share at 16 bits gives 8192, and a
          // graph value of 50 then gives an amplitude of 4096.
          const int32_t top = CLng(static_cast<double>(p) * full_scale);
          std::array<float, kPoints + 1> graph;
          for (int j = 1; j <= kPoints; ++j) graph[j] = static_cast<float>(effect.Graph[j] / 100.0);
          // PointOf's 0 at the start of the wave reads the first graph point.
          graph[0] = graph[1];
          for (int32_t i = 1; i <= length; ++i) {
            a[i] = CInt(static_cast<double>(graph[PointOf(i, length)]) * top);
          }
          break;
        }
        case kAmpModulate:
          // The amplitude keeps the sample's sign, so a negative sample inverts the sine.
          for (int32_t i = 1; i <= length; ++i) a[i] = CInt(x[i] * static_cast<double>(p));
          break;
        case kAmpInvModulate:
          for (int32_t i = 1; i <= length; ++i) {
            if (x[i] == -32768) x[i] = -32767;
            // Silence gets the sine's full share, and a full-scale sample gets none.
            a[i] = CInt(static_cast<double>(p) * (full_scale - std::abs(x[i])));
          }
          break;
        default:
          break;
      }
    }

    if (effect.FreqStyle >= kSingle && effect.FreqStyle <= kInvModulate) {
      for (int c = 0; c < channels; ++c) {
        // A fresh pass per channel starts both sines at phase 0.
        SinePass pass(data[c], dry[c], amplitude[c], SampleRangeOf(work.Bits));
        SweepChannel(effect, data[c], length, work.SampleRate, pass);
      }
    }
    return work;
  });
}

}  // namespace songloom
