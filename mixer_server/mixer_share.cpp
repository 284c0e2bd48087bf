// A track's share of the song's total: which render sounds in it, and the total's sums made from
// the shares along the kept runs of their compacted waves, so silence costs nothing.
#include <algorithm>
#include <exception>

#include "mixer_server/busy_mark.h"
#include "mixer_server/kept_runs.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "platform/localserver/wire_format.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

namespace blendrick {

using namespace wavecore;

namespace {

// True when the runs of one channel are as the compactor makes them: in order, apart, from
// position 1 on, each run's kept samples following the last one's, all of them in kept.
bool RunsInOrder(const SampleArray& kept, const NumberedArray<WaveSegType>& runs,
                 int32_t run_count) {
  if (run_count < 0 || run_count > runs.Upper()) return false;
  int64_t next_kept = 1;
  int64_t past = 0;  // the last run's end
  for (int32_t r = 1; r <= run_count; ++r) {
    const WaveSegType& run = runs[r];
    if (run.SrcStart <= past || run.SrcEnd < run.SrcStart || run.DestIndex != next_kept) {
      return false;
    }
    next_kept += int64_t{run.SrcEnd} - run.SrcStart + 1;
    past = run.SrcEnd;
  }
  return next_kept - 1 <= kept.Upper();
}

int32_t LastRunEnd(const NumberedArray<WaveSegType>& runs, int32_t run_count) {
  return run_count > 0 ? runs[run_count].SrcEnd : 0;
}

// Adds the kept samples of one channel at positions from..to into sums[0..to - from].
void AddRuns(const SampleArray& kept, const NumberedArray<WaveSegType>& runs, int32_t run_count,
             int32_t from, int32_t to, int32_t* sums) {
  ForKeptIn(kept, runs, run_count, from, to,
            [sums, from](int64_t position, const Sample* samples, int32_t count) {
              int32_t* into = sums + (position - from);
              for (int32_t i = 0; i < count; ++i) into[i] += samples[i];
            });
}

// The record of a share: the render's format and length, none of its samples.
WaveType ShareRecord(const WaveType& wave) {
  WaveType share = NewEmptyWave();
  share.Bits = wave.Bits;
  share.Channels = wave.Channels;
  share.SampleRate = wave.SampleRate;
  share.Length = wave.Length;
  return share;
}

}  // namespace

void MixerClass::Track_UpdateShare(int32_t k) {
  BusyMark totals(TotalsBusy);
  MixTrackType& track = Tracks[k];
  // A share is made only from a render of the track's present data: a copy taken while a newer
  // render is pending waits for that render instead of putting stale sound into the total.
  bool adds =
      track.Active == 1 && track.MixedWave.Length > 0 && track.MixedVersion == track.DataVersion;
  if (adds) {
    try {
      if (!track.MixedWave.Compacted) Wave_Compact(track.MixedWave);
      Total_Reserve(track.MixedWave);
    } catch (const std::exception& error) {
      const uint64_t wanted = Wave_HeldBytes(track.MixedWave);
      // A share the total cannot hold (beyond the render budget or a frame, runs not in the
      // compactor's order, or no memory to compact it) sounds as nothing, as a track that cannot
      // be rendered does, so the mixer still comes to rest, and the total says why when it is
      // asked for; the track's next change renders it again, and so do the other tracks holding
      // less when it was for want of memory.
      track.MixedWave = NewEmptyWave();
      Track_KeepFailure(k, MixErrorOf(error), wanted);
      adds = false;
    }
  }
  // The old share leaves the total with its record; the new one is the render the track holds.
  track.AddedWave = adds ? ShareRecord(track.MixedWave) : NewEmptyWave();
  track.AddedVersion = track.MixedVersion;
}

void MixerClass::Total_Reserve(const WaveType& wave) {
  const bool right = MixChannels == 2 && wave.Channels == 2;
  if (!RunsInOrder(wave.Left, wave.LeftSegs, wave.LeftSegCount) ||
      (right && !RunsInOrder(wave.Right, wave.RightSegs, wave.RightSegCount))) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  int32_t end = LastRunEnd(wave.LeftSegs, wave.LeftSegCount);
  if (right) end = std::max(end, LastRunEnd(wave.RightSegs, wave.RightSegCount));
  if (end <= TotalLength_) return;
  // The total goes to the client whole, in one reply.
  const int64_t packed_values = Wave_PackedLast(MixChannels, end) + 1;
  if (packed_values * int64_t{sizeof(int32_t)} > FrameArrayRoom(ProcessFrameLimit())) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
  // Handing the total out holds it twice in the output format, beside the tracks' waves: the
  // packed wave and the copy that carries it to the client.
  HeldBudget().Take(end, MixChannels, MixBits, 2 * sizeof(Sample));
  TotalLength_ = end;
}

RenderBudget MixerClass::HeldBudget() const {
  RenderBudget budget;
  budget.Keep(Tracks_HeldBytes());
  return budget;
}

uint64_t MixerClass::Track_HeldBytes(int32_t k) const {
  return Wave_HeldBytes(Tracks[k].SourceWave) + Wave_HeldBytes(Tracks[k].MixedWave);
}

uint64_t MixerClass::Tracks_HeldBytes() const {
  uint64_t held = 0;
  for (int32_t k = 1; k <= TrackCount_; ++k) held += Track_HeldBytes(k);
  return held;
}

uint64_t MixerClass::Others_CountedBytes(int32_t k) const {
  uint64_t counted = 0;
  for (int32_t j = 1; j <= TrackCount_; ++j) {
    if (j == k) continue;
    counted += Track_HeldBytes(j) + Tracks[j].RefusedWant;
  }
  return counted;
}

void MixerClass::Track_KeepFailure(int32_t k, int32_t error, uint64_t wanted) {
  MixTrackType& track = Tracks[k];
  track.MixError = error;
  const bool refused = error == static_cast<int32_t>(ErrorNumber::OutOfMemory);
  track.RefusedBeside = refused ? Others_CountedBytes(k) : 0;
  track.RefusedWant = refused ? wanted : 0;
}

void MixerClass::Tracks_RetryRefused() {
  for (int32_t k = 1; k <= TrackCount_; ++k) {
    MixTrackType& track = Tracks[k];
    if (track.RefusedBeside > Others_CountedBytes(k)) {
      track.RefusedBeside = 0;
      ++track.DataVersion;
    }
  }
}

void MixerClass::Track_RaiseFailure(int32_t k) const {
  if (const int32_t error = Tracks[k].MixError; error != 0) {
    throw AppError(static_cast<ErrorNumber>(error));
  }
}

void MixerClass::Total_SumInto(bool right, int32_t from, int32_t to, int32_t* sums) const {
  for (int32_t k = 1; k <= TrackCount_; ++k) {
    const MixTrackType& track = Tracks[k];
    // Only a share whose render is still the one added; between an edit and its addition the
    // total is not handed out.
    if (track.AddedWave.Length <= 0 || track.AddedVersion != track.MixedVersion) continue;
    const WaveType& wave = track.MixedWave;
    if (!right) {
      AddRuns(wave.Left, wave.LeftSegs, wave.LeftSegCount, from, to, sums);
    } else if (wave.Channels == 2) {
      AddRuns(wave.Right, wave.RightSegs, wave.RightSegCount, from, to, sums);
    }
  }
}

NumberedArray<int32_t> MixerClass::Total_Sums(bool right) const {
  if (right && MixChannels != 2) return NumberedArray<int32_t>(0);
  NumberedArray<int32_t> sums(TotalLength_);
  if (TotalLength_ > 0) Total_SumInto(right, 1, TotalLength_, sums.data() + 1);
  return sums;
}

}  // namespace blendrick
