// A track's share of the song's total: taking the old one out and putting the new one in, along
// the kept runs of the compacted waves, so silence costs nothing.
#include <algorithm>
#include <exception>

#include "mixer_server/busy_mark.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "wave_core/wave_budget.h"
#include "wave_core/wave_compact.h"

namespace blendrick {

using namespace wavecore;

namespace {

// True when every run of one channel lies inside the total and its kept samples are all there.
bool RunsInside(const SampleArray& kept, const NumberedArray<WaveSegType>& runs, int32_t run_count,
                const NumberedArray<int32_t>& total) {
  if (run_count < 0 || run_count > runs.Upper()) return false;
  int64_t samples = 0;
  for (int32_t r = 1; r <= run_count; ++r) {
    const WaveSegType& run = runs[r];
    if (run.SrcStart < 1 || run.SrcEnd < run.SrcStart || run.SrcEnd > total.Upper()) return false;
    samples += int64_t{run.SrcEnd} - run.SrcStart + 1;
  }
  return samples <= kept.Upper();
}

// Adds (sign 1) or takes away (sign -1) the kept samples of one channel along its runs.
void WalkRuns(const SampleArray& kept, const NumberedArray<WaveSegType>& runs, int32_t run_count,
              NumberedArray<int32_t>& total, int32_t sign) {
  const Sample* from = kept.data() + 1;
  int32_t* sums = total.data();
  for (int32_t r = 1; r <= run_count; ++r) {
    const WaveSegType& run = runs[r];
    const int32_t count = run.SrcEnd - run.SrcStart + 1;
    int32_t* to = sums + run.SrcStart;
    for (int32_t i = 0; i < count; ++i) to[i] += sign * from[i];
    from += count;
  }
}

int32_t LastRunEnd(const NumberedArray<WaveSegType>& runs, int32_t run_count) {
  return run_count > 0 ? runs[run_count].SrcEnd : 0;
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
      // Grows the total first: when that fails, nothing has changed.
      Total_Reserve(track.MixedWave);
    } catch (const std::exception&) {
      // A share the total cannot hold (beyond the render budget, or no memory to grow it)
      // sounds as nothing, as a track that cannot be rendered does, so the mixer still comes to
      // rest; the track's next change renders it again.
      track.MixedWave = NewEmptyWave();
      adds = false;
    }
  }
  if (track.AddedWave.Length > 0) {
    Total_Subtract(track.AddedWave);
    track.AddedWave = NewEmptyWave();
  }
  if (adds) {
    Total_Add(track.MixedWave);
    track.AddedWave = track.MixedWave;
  }
  track.AddedVersion = track.MixedVersion;
}

void MixerClass::Total_Reserve(const WaveType& wave) {
  int32_t end = LastRunEnd(wave.LeftSegs, wave.LeftSegCount);
  if (MixChannels == 2) end = std::max(end, LastRunEnd(wave.RightSegs, wave.RightSegCount));
  if (end <= TotalLength_) return;
  // The sums are held in 32 bits a sample.
  Wave_RequireBudget(end, MixChannels, MixBits, sizeof(int32_t));
  TotalL.RedimPreserve(end);
  if (MixChannels == 2) TotalR.RedimPreserve(end);
  TotalLength_ = end;
}

void MixerClass::Total_Add(WaveType& wave) {
  Total_Reserve(wave);
  Total_Walk(wave, 1);
}

void MixerClass::Total_Subtract(WaveType& wave) {
  Total_Walk(wave, -1);
}

void MixerClass::Total_Walk(WaveType& wave, int32_t sign) {
  if (!wave.Compacted) Wave_Compact(wave);
  const bool right = MixChannels == 2 && wave.Channels == 2;
  // Both channels are checked before either is touched, so a share is applied whole or not at
  // all. The runs of a share always lie inside the total: the total never shrinks while a share
  // is in it.
  if (!RunsInside(wave.Left, wave.LeftSegs, wave.LeftSegCount, TotalL) ||
      (right && !RunsInside(wave.Right, wave.RightSegs, wave.RightSegCount, TotalR))) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  WalkRuns(wave.Left, wave.LeftSegs, wave.LeftSegCount, TotalL, sign);
  if (right) WalkRuns(wave.Right, wave.RightSegs, wave.RightSegCount, TotalR, sign);
}

}  // namespace blendrick
