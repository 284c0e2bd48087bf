// Rendering one track of the mixing server: its wave brought to the mixer's format and placed at
// every play position, with the position's and the track's volume and side, summed, clipped at
// the track's trim height, compacted and moved to sample positions of the whole song.
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>

#include "composer/engine/sample_range.h"
#include "composer/engine/wave_compact.h"
#include "composer/engine/wave_convert.h"
#include "composer/engine/wave_pan.h"
#include "mixer_server/busy_mark.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "platform/numbers.h"

namespace {

// What one render reads of the track and the format, taken at its start.
struct RenderInput {
  WaveType Source;
  int32_t Volume = 0;
  int32_t Side = 0;
  int32_t TrimHeight = 0;
  NumberedArray<MixBlockType> Blocks;
  int32_t BlockCount = 0;
  int32_t Bits = 0;
  int32_t Channels = 0;
  int32_t SampleRate = 0;
  int32_t Tempo = 0;
  float TickTime = 0;
};

// The song sample position of a tick, unrounded. The tick time already carries one factor
// 100 / tempo; the composer's play ranges apply the second one the same way, so both agree.
double TickSample(const RenderInput& in, int32_t ticks) {
  return static_cast<double>(in.TickTime) * ticks * in.SampleRate * (100.0 / in.Tempo);
}

// The source in the mixer's format: expanded, then the sample size and rate, then the channels.
void ToMixFormat(WaveType& source, const RenderInput& in) {
  if (source.Compacted) Wave_Expand(source);
  if (source.Bits != in.Bits || source.SampleRate != in.SampleRate) {
    int32_t rate = in.SampleRate;
    int32_t bits = in.Bits;
    source = Wave_ConvertFormat(source, rate, bits);
  }
  if (source.Channels != in.Channels) source = Wave_SetChannels(source, in.Channels);
}

// acc(i) = round(gain x samples(i) + acc(i)) for i = 1..n.
void AddPlacement(const Sample* samples, int32_t n, float gain, int32_t* acc) {
  const double g = gain;
  for (int32_t i = 1; i <= n; ++i) {
    acc[i] = static_cast<int32_t>(RoundHalfEven(g * samples[i] + acc[i]));
  }
}

// out(i) = acc(i) held to the bounds, for i = 1..n.
void ClipPlacement(const int32_t* acc, int32_t n, SampleRange bounds, Sample* out) {
  for (int32_t i = 1; i <= n; ++i) {
    int32_t v = acc[i];
    if (v > bounds.Max) v = bounds.Max;
    if (v < bounds.Min) v = bounds.Min;
    out[i] = static_cast<Sample>(std::clamp(v, -32768, 32767));
  }
}

// The clipping bounds of a trim height: a share of full scale, each bound rounded on its own.
SampleRange TrimBounds(int32_t bits, int32_t trim_height) {
  const SampleRange full = SampleRangeOf(bits);
  return {.Min = CLng(static_cast<double>(int64_t{trim_height} * full.Min) / 100),
          .Max = CLng(static_cast<double>(int64_t{trim_height} * full.Max) / 100)};
}

// The rendered track in song positions, or nothing when overtaken. Errors (positions or gains
// beyond the 32-bit range, memory) are the caller's.
std::optional<WaveType> RenderTrack(RenderInput& in, const std::function<bool()>& overtaken) {
  if (in.BlockCount == 0 || in.Source.Length == 0 || in.Bits == 0 || in.SampleRate == 0 ||
      in.Channels == 0) {
    return NewEmptyWave();
  }
  WaveType& source = in.Source;
  ToMixFormat(source, in);
  const int32_t n = source.Length;
  if (n < 1) return NewEmptyWave();
  RequireSamples(source);
  const bool stereo = in.Channels == 2;

  int32_t min_ticks = in.Blocks[1].PosTicks;
  int32_t max_ticks = 0;
  double gain_bound = 0;
  for (int32_t j = 1; j <= in.BlockCount; ++j) {
    min_ticks = std::min(min_ticks, in.Blocks[j].PosTicks);
    max_ticks = std::max(max_ticks, in.Blocks[j].PosTicks);
    if (!stereo) in.Blocks[j].Side = 0;
    gain_bound += std::fabs(in.Blocks[j].Volume / 100.0 * (in.Volume / 100.0)) * 32768 + 1;
  }
  // Sums that could leave 32 bits are refused before any is made.
  if (gain_bound > std::numeric_limits<int32_t>::max()) throw AppError(ErrorNumber::Overflow);
  const int32_t track_side = stereo ? in.Side : 0;

  // Play positions are 0 or more ticks: nothing may land before the song's first sample.
  const int32_t c = CLng(TickSample(in, min_ticks));
  if (c < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  NumberedArray<int32_t> offsets(in.BlockCount);
  int64_t w = CLng(TickSample(in, max_ticks) + n - c);
  for (int32_t j = 1; j <= in.BlockCount; ++j) {
    offsets[j] = CLng(TickSample(in, in.Blocks[j].PosTicks) - c);
    if (offsets[j] < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
    w = std::max(w, int64_t{offsets[j]} + n);
  }
  const int32_t width = Narrow<int32_t>(w);
  const int32_t song_length = Narrow<int32_t>(int64_t{c} + width);

  NumberedArray<int32_t> acc_left(width);
  NumberedArray<int32_t> acc_right(stereo ? width : 0);
  WaveType panned;
  int32_t panned_track_side = 0;
  int32_t panned_side = 0;
  for (int32_t j = 1; j <= in.BlockCount; ++j) {
    const MixBlockType& block = in.Blocks[j];
    const float gain = static_cast<float>((block.Volume / 100.0) * (in.Volume / 100.0));
    const WaveType* placed = &source;
    if (track_side != 0 || block.Side != 0) {
      if (track_side != panned_track_side || block.Side != panned_side) {
        if (track_side != 0) {
          panned = Wave_Pan(source, track_side);
          if (block.Side != 0) panned = Wave_Pan(panned, block.Side);
        } else {
          panned = Wave_Pan(source, block.Side);
        }
        panned_track_side = track_side;
        panned_side = block.Side;
      }
      placed = &panned;
    }
    AddPlacement(placed->Left.data(), n, gain, acc_left.data() + offsets[j]);
    if (stereo) AddPlacement(placed->Right.data(), n, gain, acc_right.data() + offsets[j]);
    if (overtaken()) return std::nullopt;
  }

  const SampleRange bounds = TrimBounds(in.Bits, in.TrimHeight);
  WaveType result;
  result.Left.Redim(width);
  result.Right.Redim(stereo ? width : 0);
  for (int32_t j = 1; j <= in.BlockCount; ++j) {
    ClipPlacement(acc_left.data() + offsets[j], n, bounds, result.Left.data() + offsets[j]);
    if (stereo) {
      ClipPlacement(acc_right.data() + offsets[j], n, bounds, result.Right.data() + offsets[j]);
    }
    if (overtaken()) return std::nullopt;
  }
  acc_left.Clear();
  acc_right.Clear();
  result.Length = width;
  result.Bits = in.Bits;
  result.SampleRate = in.SampleRate;
  result.Channels = in.Channels;
  result.Compacted = false;
  if (overtaken()) return std::nullopt;
  Wave_Compact(result);

  result.Length = song_length;
  for (int32_t r = 1; r <= result.LeftSegCount; ++r) {
    result.LeftSegs[r].SrcStart += c;
    result.LeftSegs[r].SrcEnd += c;
  }
  if (stereo) {
    for (int32_t r = 1; r <= result.RightSegCount; ++r) {
      result.RightSegs[r].SrcStart += c;
      result.RightSegs[r].SrcEnd += c;
    }
  }
  return result;
}

}  // namespace

void MixerClass::Track_Render(int32_t k) {
  RenderInput in;
  {
    BusyMark table(TableBusy);
    const MixTrackType& track = Tracks[k];
    in = {.Source = track.SourceWave,
          .Volume = track.Volume,
          .Side = track.Side,
          .TrimHeight = track.TrimHeight,
          .Blocks = track.Blocks,
          .BlockCount = track.BlockCount,
          .Bits = MixBits,
          .Channels = MixChannels,
          .SampleRate = MixSampleRate,
          .Tempo = MixTempo,
          .TickTime = MixTickTime};
  }
  if (Overtaken(k)) return;
  std::optional<WaveType> result;
  try {
    result = RenderTrack(in, [this, k] { return Overtaken(k); });
  } catch (const std::exception&) {
    // A track that cannot be rendered (a position or gain beyond the sums' range, or no memory
    // for them) sounds as nothing, so the mixer still comes to rest.
    result = NewEmptyWave();
  }
  if (!result || Overtaken(k)) return;
  BusyMark table(TableBusy);
  MixTrackType& track = Tracks[k];
  track.MixedWave = std::move(*result);
  track.MixedVersion = track.DataVersion;
}
