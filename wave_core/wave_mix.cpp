// Mixing placed waves.
#include "wave_core/wave_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "wave_core/sample_range.h"
#include "wave_core/sample_sums.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_pan.h"

namespace wavecore {

namespace {

bool HasSamples(const WaveType* wave) {
  return wave != nullptr && wave->Length > 0;
}

int32_t MixChannels(const WaveRefs& waves, int32_t side, const WaveFormat& format,
                    MixChannelRule rule) {
  if (rule == MixChannelRule::AlwaysStereo) return 2;
  if (format.Channels != 2) return 1;
  if (side != 0) return 2;
  for (int64_t w = 1; w <= waves.Upper(); ++w) {
    if (HasSamples(waves[w]) && waves[w]->Channels == 2) return 2;
  }
  return 1;
}

// With a budget, which counts the wave, each step's wave is taken from it before it is sized and
// the wave it replaces let go of.
void Prepare(WaveType& wave, int32_t channels, int32_t side, const WaveFormat& format,
             RenderBudget* budget = nullptr) {
  const auto replace = [&](WaveType made) {
    if (budget != nullptr) budget->LetGo(wave);
    wave = std::move(made);
  };
  if (wave.Compacted) {
    WaveHold hold(budget, wave.Length, wave.Channels, wave.Bits);
    const uint64_t compacted = Wave_HeldBytes(wave);
    Wave_Expand(wave);
    hold.Keep(wave);
    if (budget != nullptr) budget->Release(compacted);
  }
  if (wave.Channels != channels) replace(Wave_SetChannels(wave, channels, budget));
  if (wave.Bits != format.Bits || wave.SampleRate != format.SampleRate) {
    int32_t rate = 0, bits = 0;
    replace(Wave_ConvertFormat(wave, rate, bits, format, budget));
  }
  if (side != 0) replace(Wave_Pan(wave, side, budget));
  RequireSamples(wave);
}

// The double sums of a mix whose placements could leave 32 bits (a volume far beyond what the
// editors give): v x source[0..count-1] added into dest, each addition rounded as it is made.
// The sums hold whole numbers, exact far beyond any real sum.
void AddScaled(const Sample* source, int64_t count, float v, double* dest) {
  if (v == 1.0f) {
    // v x sample is already whole: the rounding would change nothing.
    for (int64_t k = 0; k < count; ++k) dest[k] += source[k];
  } else {
    const double factor = v;
    for (int64_t k = 0; k < count; ++k) dest[k] = RoundHalfEven(factor * source[k] + dest[k]);
  }
}

void AddScaled(const Sample* source, int64_t count, float v, int32_t* dest) {
  Sums_AddScaled(source, count, v, dest);
}

void Clip(const double* sums, int64_t count, SampleRange range, Sample* out) {
  for (int64_t k = 0; k < count; ++k) out[k] = RoundClip(sums[k], range);
}

void Clip(const int32_t* sums, int64_t count, SampleRange range, Sample* out) {
  Sums_Clip(sums, count, range, out);
}

// Adds v x the samples of places that land on positions from..to into left and right, whose
// element 0 is position from; sample i of a placed wave lands at position shift + Start + i.
template <typename Sum>
void AddPlaces(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places, int64_t shift,
               int64_t from, int64_t to, int32_t channels, float v, Sum* left, Sum* right) {
  for (int64_t p = 1; p <= places.Upper(); ++p) {
    const WaveType* placed = waves[places[p].WaveNo];
    if (!HasSamples(placed)) continue;
    const WaveType& wave = *placed;
    const int64_t start = shift + places[p].Start;
    // Keep the samples inside from..to.
    const int64_t first = std::max<int64_t>(1, from - start);
    const int64_t last = std::min<int64_t>(wave.Length, to - start);
    if (last < first) continue;
    const int64_t at = start + first - from;
    AddScaled(wave.Left.data() + first, last - first + 1, v, left + at);
    if (channels == 2) {
      const SampleArray& own_right = wave.Channels == 2 ? wave.Right : wave.Left;
      AddScaled(own_right.data() + first, last - first + 1, v, right + at);
    }
  }
}

// A group as the mix holds it: its length (that of its own mix) and its limits.
struct ReadyGroup {
  const WaveGroupType* Group;
  int64_t Length;
  SampleRange Range;
};

SampleRange TrimRange(int32_t trim_height, const WaveFormat& format) {
  const double full_max = format.Bits == 8 ? 127 : 32767;
  const double full_min = format.Bits == 8 ? -128 : -32768;
  return {.Min = static_cast<int32_t>(std::nearbyint(trim_height * full_min / 100)),
          .Max = static_cast<int32_t>(std::nearbyint(trim_height * full_max / 100))};
}

// Sums every placement into out's positions 1..length and clips them, one stretch of positions
// at a time, so the sums stay small and warm in the cache however long the mix is; every
// position still receives its additions in the order of the places. A group is mixed and
// limited for the same stretch of its own positions and then added as one wave placed after
// the places. Sum: int32_t when the placements' bounds keep the sums within 32 bits, else
// double.
template <typename Sum>
void MixStretches(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places,
                  const std::vector<ReadyGroup>& groups, int32_t channels, int64_t length, float v,
                  SampleRange range, WaveType& out) {
  constexpr int64_t kStretch = 1 << 15;
  const auto size = static_cast<size_t>(std::min(length, kStretch));
  std::vector<Sum> left(size);
  std::vector<Sum> right(channels == 2 ? size : 0);
  std::vector<Sum> group_left(groups.empty() ? 0 : left.size());
  std::vector<Sum> group_right(groups.empty() ? 0 : right.size());
  std::vector<Sample> group_out_left(group_left.size());
  std::vector<Sample> group_out_right(group_right.size());
  for (int64_t from = 1; from <= length; from += kStretch) {
    const int64_t to = std::min(length, from + kStretch - 1);
    const auto count = static_cast<size_t>(to - from + 1);
    std::fill_n(left.begin(), count, Sum{0});
    std::fill_n(right.begin(), channels == 2 ? count : 0, Sum{0});
    AddPlaces(waves, places, 0, from, to, channels, v, left.data(), right.data());
    for (const ReadyGroup& ready : groups) {
      const int64_t start = ready.Group->Start;
      // The group's samples 1..Length land at start + 1..start + Length.
      const int64_t first = std::max(from, start + 1);
      const int64_t last = std::min(to, start + ready.Length);
      if (last < first) continue;
      const int64_t n = last - first + 1;
      std::fill_n(group_left.begin(), n, Sum{0});
      std::fill_n(group_right.begin(), channels == 2 ? n : 0, Sum{0});
      AddPlaces(waves, ready.Group->Places, start, first, last, channels, 1.0f, group_left.data(),
                group_right.data());
      Clip(group_left.data(), n, ready.Range, group_out_left.data());
      AddScaled(group_out_left.data(), n, v, left.data() + (first - from));
      if (channels == 2) {
        Clip(group_right.data(), n, ready.Range, group_out_right.data());
        AddScaled(group_out_right.data(), n, v, right.data() + (first - from));
      }
    }
    Clip(left.data(), to - from + 1, range, out.Left.data() + from);
    if (channels == 2) Clip(right.data(), to - from + 1, range, out.Right.data() + from);
  }
}

// The length of the mix of places, after checking that every placed wave holds the samples the
// mix reads; the bound of its sums (Sums_PlacementBound) is added to bound.
int64_t PlacesLength(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places,
                     int32_t channels, float v, double& bound) {
  int64_t length = 0;
  for (int64_t p = 1; p <= places.Upper(); ++p) {
    const WaveType* wave = waves[places[p].WaveNo];
    if (!HasSamples(wave)) continue;
    // Element 0 is placed as the caller made it: it must hold every sample the mix reads.
    if (wave->Left.Upper() < wave->Length ||
        (channels == 2 && wave->Channels == 2 && wave->Right.Upper() < wave->Length)) {
      throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    length = std::max(length, int64_t{places[p].Start} + wave->Length);
    bound += Sums_PlacementBound(v);
  }
  return length;
}

// The mix of waves that are ready: expanded, in the mix's channels and the format, panned.
void MixReady(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places,
              const std::vector<WaveGroupType>& groups, int32_t channels, int32_t volume,
              int32_t trim_height, WaveType& out, const WaveFormat& format, RenderBudget* budget) {
  const float v = static_cast<float>(volume) / 100.0f;
  double bound = 0;
  int64_t length = PlacesLength(waves, places, channels, v, bound);
  std::vector<ReadyGroup> ready;
  double group_bound = 0;
  for (const WaveGroupType& group : groups) {
    double own_bound = 0;
    const int64_t own_length = PlacesLength(waves, group.Places, channels, 1.0f, own_bound);
    if (own_length < 1) continue;
    if (own_length > std::numeric_limits<int32_t>::max()) throw AppError(ErrorNumber::Overflow);
    ready.push_back(
        {.Group = &group, .Length = own_length, .Range = TrimRange(group.TrimHeight, format)});
    length = std::max(length, group.Start + own_length);
    bound += Sums_PlacementBound(v);
    group_bound = std::max(group_bound, own_bound);
  }

  if (length > std::numeric_limits<int32_t>::max()) throw AppError(ErrorNumber::Overflow);

  // The mix is held to the render budget before any of it is made.
  WaveHold hold(budget, length, channels, format.Bits);

  const SampleRange range = TrimRange(trim_height, format);
  // Every position is written below: the arrays are not filled first.
  out.Left.RedimUnfilled(length);
  out.Left[0] = 0;
  out.Right.RedimUnfilled(channels == 2 ? length : 0);
  out.Right[0] = 0;

  if (std::max(bound, group_bound) <= std::numeric_limits<int32_t>::max()) {
    MixStretches<int32_t>(waves, places, ready, channels, length, v, range, out);
  } else {
    MixStretches<double>(waves, places, ready, channels, length, v, range, out);
  }
  out.Length = static_cast<int32_t>(length);
  out.Bits = format.Bits;
  out.Channels = channels;
  out.SampleRate = format.SampleRate;
  out.Compacted = false;
  hold.Keep(out);
}

}  // namespace

// A mono wave in a stereo mix is read as it lies, its one channel added to both sides, as the
// stereo copy the mix would otherwise make holds that channel twice.
bool Wave_MixPrepares(const WaveType& wave, int32_t channels, int32_t side,
                      const WaveFormat& format) {
  return wave.Compacted || (wave.Channels != channels && wave.Channels != 1) ||
         wave.Bits != format.Bits || wave.SampleRate != format.SampleRate || side != 0;
}

void Wave_Mix(NumberedArray<WaveType>& waves, const NumberedArray<WavePlaceType>& places,
              int32_t volume, int32_t side, int32_t trim_height, WaveType& out,
              const WaveFormat& format) {
  WaveRefs refs(waves.Upper());
  for (int64_t w = 0; w <= waves.Upper(); ++w) refs[w] = &waves[w];
  const int32_t channels = MixChannels(refs, side, format, MixChannelRule::FromWaves);
  if (format.Channels != 2) side = 0;
  for (int64_t w = 1; w <= waves.Upper(); ++w) {
    if (waves[w].Length > 0) Prepare(waves[w], channels, side, format);
  }
  MixReady(refs, places, {}, channels, volume, trim_height, out, format, nullptr);
}

void Wave_MixRefs(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places, int32_t volume,
                  int32_t side, int32_t trim_height, WaveType& out, const WaveFormat& format,
                  MixChannelRule rule, RenderBudget* budget) {
  Wave_MixRefsGrouped(waves, places, {}, volume, side, trim_height, out, format, rule, budget);
}

void Wave_MixRefsGrouped(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places,
                         const std::vector<WaveGroupType>& groups, int32_t volume, int32_t side,
                         int32_t trim_height, WaveType& out, const WaveFormat& format,
                         MixChannelRule rule, RenderBudget* budget) {
  const int32_t channels = MixChannels(waves, side, format, rule);
  if (format.Channels != 2) side = 0;
  // Copies of the waves that need preparing, made while the mix is made; the rest are read
  // where they lie.
  int64_t to_prepare = 0;
  for (int64_t w = 1; w <= waves.Upper(); ++w) {
    if (HasSamples(waves[w]) && Wave_MixPrepares(*waves[w], channels, side, format)) ++to_prepare;
  }
  // With a budget, the copies count as held while they last and are let go of when the mix is
  // made or fails.
  struct Prepared {
    RenderBudget* Budget;
    std::vector<WaveType> Waves;
    ~Prepared() {
      if (Budget == nullptr) return;
      for (WaveType& wave : Waves) Budget->LetGo(wave);
    }
  } prepared{.Budget = budget, .Waves = {}};
  prepared.Waves.reserve(static_cast<size_t>(to_prepare));
  WaveRefs ready = waves;
  for (int64_t w = 1; w <= waves.Upper(); ++w) {
    if (!HasSamples(waves[w]) || !Wave_MixPrepares(*waves[w], channels, side, format)) continue;
    {
      WaveHold hold(budget, waves[w]->Length, waves[w]->Channels, waves[w]->Bits);
      prepared.Waves.push_back(*waves[w]);
      hold.Keep(prepared.Waves.back());
    }
    Prepare(prepared.Waves.back(), channels, side, format, budget);
    ready[w] = &prepared.Waves.back();
  }
  MixReady(ready, places, groups, channels, volume, trim_height, out, format, budget);
}

}  // namespace wavecore
