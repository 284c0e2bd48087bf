// The echo: a chain of scaled and filtered repeats, summed as they are made.
//
// Only the repeat being made and the one before it are held: each repeat is brought into the
// mix's format by the wave mixer on its own (exactly as one mix of all repeats would prepare
// it), or taken as it is when it already has that format, and added at once into the running
// sums, which are held to full scale at the end.
#include "composer/engine/effect_echo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "composer/engine/effect_equalizer.h"
#include "composer/engine/effect_run.h"
#include "composer/engine/output_format.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "wave_core/sample_range.h"
#include "wave_core/wave_mix.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// The furthest start the echo editor can set: a first delay of 100 s, 99 next delays of 100 s
// and the largest jitter of 100 s.
constexpr float kFurthestStart = 10100;
// Sums of this many full-scale repeats still fit the 32-bit running sums.
constexpr int64_t kMostRepeats = std::numeric_limits<int32_t>::max() / 32768;

// Every sample of the copy times v (a 32-bit product), held to the sample size's range: the
// next repeat, made in place of the one before it.
void MakeQuieter(WaveType& copy, float v) {
  const SampleRange range = SampleRangeOf(copy.Bits);
  auto scale = [&](SampleArray& channel) {
    Sample* s = channel.data();
    for (int32_t i = 1; i <= copy.Length; ++i) {
      s[i] = RoundClip(static_cast<float>(s[i]) * v, range);
    }
  };
  scale(copy.Left);
  if (copy.Channels == 2) scale(copy.Right);
}

// The wave as the mix holds it: the mixer alone on one placement at 0 gives exactly the
// prepared copy (volume 100 % adds each sample unchanged; the samples lie within full scale).
// With a budget, the copy is taken from it and counts as held there.
WaveType Prepared(const WaveType& copy, RenderBudget* budget = nullptr) {
  WaveRefs waves(1);
  waves[1] = &copy;
  NumberedArray<WavePlaceType> places(1);
  places[1] = {.Start = 0, .WaveNo = 1};
  WaveType out;
  Wave_MixRefs(waves, places, 100, 0, 100, out, budget);
  return out;
}

// The running sums of the mix, one per channel.
class EchoSum {
 public:
  EchoSum(const WaveType& format, int64_t length) : format_(format), length_(length) {
    left_.assign(static_cast<std::size_t>(length) + 1, 0);
    if (format.Channels == 2) right_.assign(left_.size(), 0);
  }

  void Add(const WaveType& prepared, int32_t start) {
    auto add = [&](std::vector<int32_t>& sums, const SampleArray& channel) {
      const Sample* s = channel.data();
      int32_t* d = sums.data() + start;
      for (int32_t k = 1; k <= prepared.Length; ++k) d[k] += s[k];
    };
    if (prepared.Length <= 0) return;
    add(left_, prepared.Left);
    if (format_.Channels == 2) add(right_, prepared.Right);
  }

  WaveType Result() const {
    const SampleRange range = SampleRangeOf(OutBits);
    auto store = [&](const std::vector<int32_t>& sums) {
      SampleArray channel(length_);
      for (int64_t k = 1; k <= length_; ++k) channel[k] = RoundClip(sums[k], range);
      return channel;
    };
    WaveType out;
    out.Bits = format_.Bits;
    out.Channels = format_.Channels;
    out.SampleRate = format_.SampleRate;
    out.Length = static_cast<int32_t>(length_);
    out.Left = store(left_);
    out.Right = format_.Channels == 2 ? store(right_) : SampleArray(0);
    return out;
  }

 private:
  WaveType format_;
  int64_t length_;
  std::vector<int32_t> left_;
  std::vector<int32_t> right_;
};

}  // namespace

EqualizerEffectType Echo_HiFiSetting(int32_t hifi_vol_percent) {
  const double h = hifi_vol_percent;
  const int32_t top = CLng(h < 100 ? h / 2 - 50 : (h - 100) / 6);
  EqualizerEffectType setting;
  setting.Active = 1;
  setting.BandCount = 4;
  setting.Levels = {0, 0, CLng(top / 4.0), CLng(top / 2.0), top};
  return setting;
}

std::vector<int32_t> Echo_RepeatStarts(const EchoEffectType& effect, int32_t sample_rate) {
  std::vector<int32_t> starts;
  int64_t repeats = 0;
  for (int32_t e = 1; e <= effect.EntryCount; ++e) repeats += std::max(0, effect.Entries[e].Nos);
  if (repeats > kMostRepeats) Effect_Refuse("it makes more repeats than can be mixed");
  RandomGenerator& random = SharedRandom();
  for (int32_t e = 1; e <= effect.EntryCount; ++e) {
    const EchoEntryType& entry = effect.Entries[e];
    // Seconds and percent added as plain numbers.
    random.Seed(static_cast<double>(entry.NextDelay) + entry.VaryPercent);
    for (int32_t r = 1; r <= entry.Nos; ++r) {
      float t = entry.FirstDelay;
      if (r > 1) {
        const float u1 = random.Next();
        const float u2 = random.Next();
        const double sign = u1 > 0.5f ? 1 : (u1 < 0.5f ? -1 : 0);
        const double jitter = sign * u2 * entry.VaryPercent / 100 * entry.NextDelay;
        t = static_cast<float>(static_cast<double>(entry.FirstDelay) +
                               static_cast<double>(entry.NextDelay) * (r - 1) + jitter);
      }
      if (t < 0) t = 0;
      if (!(t <= kFurthestStart))
        Effect_Refuse("its delays reach further than the echo editor allows");
      starts.push_back(CLng(static_cast<double>(t) * sample_rate));
    }
  }
  return starts;
}

WaveType Effect_Echo(const WaveType& wave, const EchoEffectType& effect, RenderBudget* budget) {
  return Effect_Run("echo", wave, budget, [&](WaveType work) {
    const std::vector<int32_t> starts = Echo_RepeatStarts(effect, work.SampleRate);
    struct Counted {
      RenderBudget* Budget;
      WaveType Wave;
      ~Counted() {
        if (Budget != nullptr) Budget->LetGo(Wave);
      }
    } const held_first{.Budget = budget, .Wave = Prepared(work, budget)};
    const WaveType& first = held_first.Wave;
    int64_t length = first.Length;
    if (first.Length > 0) {
      for (int32_t start : starts)
        length = std::max<int64_t>(length, int64_t{start} + first.Length);
    }
    if (length > std::numeric_limits<int32_t>::max()) throw AppError(ErrorNumber::Overflow);
    // The running sums and the result made from them are held together; each repeat is made
    // again beside the working copy, through the equaliser (a copy and one channel's new samples)
    // and the mix's preparing (a copy and the mix).
    const WaveHold sums_hold(budget, length, first.Channels, first.Bits,
                             sizeof(int32_t) + sizeof(Sample));
    const WaveHold repeat_hold(budget, first.Length, first.Channels, first.Bits,
                               4 * sizeof(Sample));
    EchoSum sum(first, length);
    sum.Add(first, 0);

    // Every repeat has the input's format; when the mixer leaves that format alone, the
    // repeats go into the sums as they are.
    const bool as_made = work.Bits == first.Bits && work.Channels == first.Channels &&
                         work.SampleRate == first.SampleRate && work.Length == first.Length;
    WaveType copy = std::move(work);
    std::size_t made = 0;
    for (int32_t e = 1; e <= effect.EntryCount; ++e) {
      const EchoEntryType& entry = effect.Entries[e];
      const float v = static_cast<float>(entry.VolPercent / 100.0);
      for (int32_t r = 1; r <= entry.Nos; ++r) {
        MakeQuieter(copy, v);
        if (entry.HiFiVolPercent != 100) {
          copy = Effect_Equalizer(copy, Echo_HiFiSetting(entry.HiFiVolPercent));
        }
        sum.Add(as_made ? copy : Prepared(copy), starts[made++]);
      }
    }
    return sum.Result();
  });
}

}  // namespace songloom
