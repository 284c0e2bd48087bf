// Rendering one track of the mixing server: its wave brought to the mixer's format and placed at
// every play position, with the position's and the track's volume and side, summed, clipped at
// the track's trim height, compacted and moved to sample positions of the whole song.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "mixer_server/busy_mark.h"
#include "mixer_server/held_wave.h"
#include "mixer_server/kept_runs.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"
#include "wave_core/render_budget.h"
#include "wave_core/sample_range.h"
#include "wave_core/sample_sums.h"
#include "wave_core/wave_budget.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_pack.h"
#include "wave_core/wave_pan.h"

namespace blendrick {

using namespace platform;
using namespace wavecore;

namespace {

// What one render reads of the track and the format, taken at its start. The source is read
// where it lies: no task or other call runs inside a render (the server serves one at a time),
// so it cannot change under the render, and the render never changes it.
struct RenderInput {
  const WaveType* Source = nullptr;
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

double TickSample(const RenderInput& in, int32_t ticks) {
  return Tick_ToSample(in.TickTime, ticks, in.SampleRate, in.Tempo);
}

// The source in the mixer's format: the source itself when its sample size, rate and channels
// are the mixer's (the mixer reads a compacted source along its runs), else a copy expanded and
// brought to the sample size and rate, then the channels.
const WaveType& ToMixFormat(const WaveType& source, const RenderInput& in, WaveType& converted) {
  const bool format = source.Bits != in.Bits || source.SampleRate != in.SampleRate;
  if (!format && source.Channels == in.Channels) return source;
  converted = source;
  if (converted.Compacted) Wave_Expand(converted);
  if (format) {
    int32_t rate = in.SampleRate;
    int32_t bits = in.Bits;
    converted = Wave_ConvertFormat(converted, rate, bits, MixFormat());
  }
  if (converted.Channels != in.Channels) converted = Wave_SetChannels(converted, in.Channels);
  return converted;
}

// The clipping bounds of a trim height: a share of full scale, each bound rounded on its own.
SampleRange TrimBounds(int32_t bits, int32_t trim_height) {
  const SampleRange full = SampleRangeOf(bits);
  return {.Min = CLng(static_cast<double>(int64_t{trim_height} * full.Min) / 100),
          .Max = CLng(static_cast<double>(int64_t{trim_height} * full.Max) / 100)};
}

// One placement of the working source: sample i lands at position Offset + i of the render.
struct Placement {
  int32_t Offset = 0;
  float Gain = 0;
  int32_t TrackSide = 0;  // the pair the placement is panned by; (0, 0) = not panned
  int32_t Side = 0;
};

// Render positions From..To.
struct Positions {
  int64_t From = 0;
  int64_t To = 0;
};

// The positions some placement covers, as ascending disjoint ranges: only they are clipped, the
// rest stay 0 whatever the bounds.
std::vector<Positions> CoveredRanges(const NumberedArray<Placement>& places, int32_t n) {
  std::vector<Positions> ranges;
  for (int64_t j = 1; j <= places.Upper(); ++j) {
    ranges.push_back({.From = int64_t{places[j].Offset} + 1, .To = int64_t{places[j].Offset} + n});
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const Positions& a, const Positions& b) { return a.From < b.From; });
  std::vector<Positions> merged;
  for (const Positions& r : ranges) {
    if (!merged.empty() && r.From <= merged.back().To + 1) {
      merged.back().To = std::max(merged.back().To, r.To);
    } else {
      merged.push_back(r);
    }
  }
  return merged;
}

// Sums, clips and compacts the placements of the working source one stretch of positions at a
// time, so the 32-bit sums, the panned samples and the clipped samples take a few hundred
// kilobytes however long the track is, and only the kept samples are ever stored whole. Every
// position still receives its additions in the order of the placements, each rounded as it is
// made, so the result is the same as summing the whole track at once.
class StretchMixer {
 public:
  static constexpr int64_t kStretch = 1 << 15;

  // covered: CoveredRanges of the placements.
  StretchMixer(const WaveType& source, const NumberedArray<Placement>& places,
               std::vector<Positions> covered, int32_t width, SampleRange bounds)
      : source_(source),
        places_(places),
        stereo_(source.Channels == 2),
        covered_(std::move(covered)),
        bounds_(bounds),
        scratch_(static_cast<size_t>(std::min<int64_t>(width, kStretch))) {
    for (int c = 0; c < (stereo_ ? 2 : 1); ++c) {
      acc_[c].resize(scratch_);
      out_[c].resize(scratch_);
    }
    if (stereo_) {
      for (auto& p : panned_) p.resize(scratch_);
    }
    if (source_.Compacted) {
      for (int c = 0; c < (stereo_ ? 2 : 1); ++c) expanded_[c].resize(scratch_);
    }
  }

  // The samples of the stretch s into the compactors, left then right.
  void Mix(Positions s, ChannelCompactor& left, ChannelCompactor* right) {
    const auto len = static_cast<size_t>(s.To - s.From + 1);
    for (auto& a : acc_) std::fill_n(a.begin(), std::min(len, a.size()), 0);
    for (int64_t j = 1; j <= places_.Upper(); ++j) Add(places_[j], s);
    // Covered positions clipped, the gaps between them 0.
    int64_t next = s.From;
    for (const Positions& r : covered_) {
      const int64_t from = std::max(r.From, s.From), to = std::min(r.To, s.To);
      if (to < from) continue;
      for (int c = 0; c < (stereo_ ? 2 : 1); ++c) {
        std::fill(out_[c].data() + (next - s.From), out_[c].data() + (from - s.From), Sample{0});
        Sums_Clip(acc_[c].data() + (from - s.From), to - from + 1, bounds_,
                  out_[c].data() + (from - s.From));
      }
      next = to + 1;
    }
    for (int c = 0; c < (stereo_ ? 2 : 1); ++c) {
      std::fill(out_[c].data() + (next - s.From), out_[c].data() + len, Sample{0});
    }
    left.Feed(out_[0].data(), static_cast<int64_t>(len));
    if (right) right->Feed(out_[1].data(), static_cast<int64_t>(len));
  }

 private:
  // The part of placement p that lands in the stretch.
  void Add(const Placement& p, Positions s) {
    const int64_t first = std::max<int64_t>(1, s.From - p.Offset);
    const int64_t last = std::min<int64_t>(source_.Length, s.To - p.Offset);
    if (last < first) return;
    const int64_t count = last - first + 1;
    const int64_t at = p.Offset + first - s.From;
    const Sample* left = nullptr;
    const Sample* right = nullptr;
    if (source_.Compacted) {
      left =
          Expanded(source_.Left, source_.LeftSegs, source_.LeftSegCount, first, last, expanded_[0]);
      if (stereo_) {
        right = Expanded(source_.Right, source_.RightSegs, source_.RightSegCount, first, last,
                         expanded_[1]);
      }
    } else {
      left = source_.Left.data() + first;
      if (stereo_) right = source_.Right.data() + first;
    }
    if (p.TrackSide != 0 || p.Side != 0) {
      // The track's side first, then the position's, each as a pan of its own.
      const int32_t side = p.TrackSide != 0 ? p.TrackSide : p.Side;
      const int32_t next_side = p.TrackSide != 0 ? p.Side : 0;
      PanSamples(left, right, count, side, next_side, SampleRangeOf(source_.Bits),
                 panned_[0].data(), panned_[1].data());
      left = panned_[0].data();
      right = panned_[1].data();
    }
    Sums_AddScaled(left, count, p.Gain, acc_[0].data() + at);
    if (stereo_) Sums_AddScaled(right, count, p.Gain, acc_[1].data() + at);
  }

  // Source positions first..last of a compacted channel, silence and all: where one run holds
  // them all, its kept samples themselves, else a copy in into.
  static const Sample* Expanded(const SampleArray& kept, const NumberedArray<WaveSegType>& runs,
                                int32_t run_count, int64_t first, int64_t last,
                                std::vector<Sample>& into) {
    const Sample* whole = nullptr;
    int64_t written = first;  // positions before this one are in into
    ForKeptIn(kept, runs, run_count, first, last,
              [&](int64_t position, const Sample* samples, int32_t count) {
                if (position == first && position + count - 1 == last) {
                  whole = samples;
                  return;
                }
                std::fill(into.begin() + (written - first), into.begin() + (position - first),
                          Sample{0});
                std::copy_n(samples, count, into.begin() + (position - first));
                written = position + count;
              });
    if (whole) return whole;
    std::fill(into.begin() + (written - first), into.begin() + (last - first + 1), Sample{0});
    return into.data();
  }

  const WaveType& source_;
  const NumberedArray<Placement>& places_;
  const bool stereo_;
  const std::vector<Positions> covered_;
  const SampleRange bounds_;
  const size_t scratch_;
  std::array<std::vector<int32_t>, 2> acc_;
  std::array<std::vector<Sample>, 2> out_;
  std::array<std::vector<Sample>, 2> panned_;
  std::array<std::vector<Sample>, 2> expanded_;  // a compacted source's part, as positions
};

// The channel ready for positions 0..upper, in the memory of recycled when that holds them and
// is not more than twice as large, else in new memory. Element 0 is 0; the others hold what was
// left there, or nothing written yet: memory the compactor never reaches is never touched.
SampleArray ChannelIn(SampleArray& recycled, int64_t upper) {
  SampleArray channel = std::move(recycled);
  const auto need = static_cast<std::size_t>(upper + 1);
  if (channel.Capacity() < need || channel.Capacity() > 2 * need) channel = SampleArray();
  channel.RedimUnfilled(upper);
  channel[0] = 0;
  return channel;
}

// The rendered track in song positions, or nothing when overtaken. recycled: a wave whose sample
// memory the result may take; budget: what the mixer holds besides; wanted: set to the bytes the
// render holds once it knows them. Errors (positions or gains beyond the 32-bit range, a render
// beyond the budget, memory) are the caller's.
std::optional<WaveType> RenderTrack(const RenderInput& in, WaveType& recycled, RenderBudget& budget,
                                    uint64_t& wanted, const std::function<bool()>& overtaken) {
  if (in.BlockCount == 0 || in.Source->Length == 0 || in.Bits == 0 || in.SampleRate == 0 ||
      in.Channels == 0) {
    return NewEmptyWave();
  }
  WaveType converted;
  const WaveType& source = ToMixFormat(*in.Source, in, converted);
  const int32_t n = source.Length;
  if (n < 1) return NewEmptyWave();
  // A compacted source is the compactor's own (Source_Held), read only along its runs.
  if (!source.Compacted) RequireSamples(source);
  const bool stereo = in.Channels == 2;

  int32_t min_ticks = in.Blocks[1].PosTicks;
  int32_t max_ticks = 0;
  double gain_bound = 0;
  for (int32_t j = 1; j <= in.BlockCount; ++j) {
    min_ticks = std::min(min_ticks, in.Blocks[j].PosTicks);
    max_ticks = std::max(max_ticks, in.Blocks[j].PosTicks);
    gain_bound += Sums_PlacementBound(in.Blocks[j].Volume / 100.0 * (in.Volume / 100.0));
  }
  // Sums that could leave 32 bits are refused before any is made.
  if (gain_bound > std::numeric_limits<int32_t>::max()) throw AppError(ErrorNumber::Overflow);

  // Play positions are 0 or more ticks: nothing may land before the song's first sample.
  const int32_t c = CLng(TickSample(in, min_ticks));
  if (c < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  NumberedArray<Placement> places(in.BlockCount);
  int64_t w = CLng(TickSample(in, max_ticks) + n - c);
  for (int32_t j = 1; j <= in.BlockCount; ++j) {
    const MixBlockType& block = in.Blocks[j];
    Placement& p = places[j];
    p.Offset = CLng(TickSample(in, block.PosTicks) - c);
    if (p.Offset < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
    w = std::max(w, int64_t{p.Offset} + n);
    p.Gain = static_cast<float>((block.Volume / 100.0) * (in.Volume / 100.0));
    // In mono every side is taken as 0.
    p.TrackSide = stereo ? in.Side : 0;
    p.Side = stereo ? block.Side : 0;
  }
  const int32_t width = Narrow<int32_t>(w);
  const int32_t song_length = Narrow<int32_t>(int64_t{c} + width);
  // The render is held to the budget of the whole track it could make.
  wanted = Wave_CountedBytes(width, in.Channels);
  Wave_RequireBudget(width, in.Channels, in.Bits);

  // Kept samples are positions some placement covers and the first zero after each covered
  // range, never more than the width.
  std::vector<Positions> covered = CoveredRanges(places, n);
  int64_t most_kept = 0;
  for (const Positions& r : covered) most_kept += r.To - r.From + 2;
  most_kept = std::min<int64_t>(most_kept, width);
  // What the render keeps is held beside every other wave the mixer holds.
  wanted = Wave_CountedBytes(most_kept, in.Channels);
  budget.Take(most_kept, in.Channels, in.Bits);
  WaveType result;
  result.Left = ChannelIn(recycled.Left, most_kept);
  result.Right = ChannelIn(recycled.Right, stereo ? most_kept : 0);
  ChannelCompactor left(result.Left);
  ChannelCompactor right(result.Right);
  StretchMixer mixer(source, places, std::move(covered), width, TrimBounds(in.Bits, in.TrimHeight));
  for (int64_t from = 1; from <= width; from += StretchMixer::kStretch) {
    mixer.Mix({.From = from, .To = std::min<int64_t>(width, from + StretchMixer::kStretch - 1)},
              left, stereo ? &right : nullptr);
    if (overtaken()) return std::nullopt;
  }
  Channel_KeepOnly(result.Left, left.Kept());
  left.TakeRuns(result.LeftSegs, result.LeftSegCount);
  if (stereo) {
    Channel_KeepOnly(result.Right, right.Kept());
    right.TakeRuns(result.RightSegs, result.RightSegCount);
  }
  result.Bits = in.Bits;
  result.SampleRate = in.SampleRate;
  result.Channels = in.Channels;
  result.Compacted = true;

  // Into song positions.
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

// "Much" is more than an eighth: a render's channel is made for the most it could keep.
void Channel_KeepOnly(SampleArray& channel, int64_t kept) {
  const auto need = static_cast<std::size_t>(kept + 1);
  if (channel.Capacity() - need <= channel.Capacity() / 8) {
    channel.RedimPreserve(kept);
    return;
  }
  SampleArray fitted;
  fitted.RedimUnfilled(kept);
  std::copy_n(channel.data(), need, fitted.data());
  channel = std::move(fitted);
}

WaveType Source_Held(const LongLst& list) {
  if (list.Upper() < 1 || list[0] == 0) return NewEmptyWave();
  WaveType wave = Wave_FromLongLstHeld(list, MixFormat());
  // A list that came compacted is compacted again in the memory it was read into.
  if (wave.Compacted) {
    Channel_KeepOnly(wave.Left, wave.Left.Upper());
    if (wave.Channels == 2) Channel_KeepOnly(wave.Right, wave.Right.Upper());
  }
  return wave;
}

void MixerClass::Track_Render(int32_t k) {
  RenderInput in;
  {
    BusyMark table(TableBusy);
    const MixTrackType& track = Tracks[k];
    in = {.Source = &track.SourceWave,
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
  WaveType recycled;
  {
    // The track's last render is out of date, and nothing reads an out-of-date render
    // (extraction and the total wait for a current one), so the new render may be made in its
    // memory: a re-render that keeps about as much takes no fresh pages. An overtaken render
    // leaves the track the empty mixer wave in its place.
    BusyMark table(TableBusy);
    recycled = std::exchange(Tracks[k].MixedWave, NewEmptyWave());
  }
  std::optional<WaveType> result;
  int32_t error = 0;
  uint64_t wanted = 0;
  try {
    RenderBudget budget = HeldBudget();
    result = RenderTrack(in, recycled, budget, wanted, [this, k] { return Overtaken(k); });
  } catch (const std::exception& failure) {
    // A track that cannot be rendered (a position or gain beyond the sums' range, a render
    // beyond the budget, or no memory) sounds as nothing, so the mixer still comes to rest, and
    // keeps why for the extractions that would lack it.
    result = NewEmptyWave();
    error = MixErrorOf(failure);
  }
  if (!result || Overtaken(k)) return;
  BusyMark table(TableBusy);
  MixTrackType& track = Tracks[k];
  track.MixedWave = std::move(*result);
  track.MixedVersion = track.DataVersion;
  Track_KeepFailure(k, error, wanted);
}

}  // namespace blendrick
