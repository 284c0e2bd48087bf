// MixerClass, the mixing server's one class: the composer's tracks, their rendered waves and the
// song's total, worked on one step per timer tick.
//
// The composer hands every change over with InjectTrackData, which only records it; the work
// timer then renders the first changed track (WorkingStatus 1), or, when none is left, adds the
// first newly rendered track into the total (2), or reports idle (3). It ticks every 50 ms while
// work remains and every 500 ms when idle. The extraction members hand out a track only when its
// render is current and the total only when every share is.
//
// The total is not held as sums of the whole song: a share in it is its track's rendered wave,
// which the track keeps anyway, and the total is summed from the shares a stretch at a time when
// it is asked for. So the server holds each track's sound once, and a long song's total costs no
// more than the wave that is handed out.
//
// Single-threaded: calls and ticks run one at a time on the server's loop and nothing else runs
// inside them. The busy words and stop flags keep the shape of a component whose work could be
// interleaved with calls; here they are never found set when an entry point starts.
#pragma once

#include <cstdint>

#include "mixer_server/mixer_interface.h"
#include "mixer_server/mixer_track.h"
#include "platform/localserver/event_loop.h"
#include "wave_core/long_lst.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace blendrick {

using namespace platform;
using namespace platform::localserver;
using namespace wavecore;

class MixerClass : public ServedClass<kMixerMembers> {
 public:
  explicit MixerClass(EventLoop& loop);
  ~MixerClass() override;
  MixerClass(const MixerClass&) = delete;
  MixerClass& operator=(const MixerClass&) = delete;

  // 1 rendering a track, 2 adding rendered tracks into the total, 3 idle; 0 before the first
  // tick. The caller may store any value; the timer overwrites it at its next change of state.
  int32_t WorkingStatus = 0;
  int32_t WorkingStatusGet() override { return WorkingStatus; }
  void WorkingStatusLet(int32_t status) override { WorkingStatus = status; }

  // One change of the song (MixTask); InData counts from position 1. Errors: a task-2 list too
  // short for its play positions or an active value outside 0..255 (nothing is changed).
  void InjectTrackData(int32_t TaskNo, int32_t TrkNo, const BoundedArray<int32_t>& InData) override;
  // The packed rendered track, whole (both positions 0) or the song positions FromPos..ToPos;
  // only position 0 when the track is not ready or the range is under three positions. Error:
  // why the track's render could not be made ("Out of memory" beyond the render budget).
  void ExtractWavTrack(int32_t TrkNo, int32_t FromPos, int32_t ToPos,
                       BoundedArray<int32_t>& OutData) override;
  // The packed total over FromPos..ToPos, clipped to the sample range; the positions used are
  // written back. Error: once every share is current, why a sounding track could not be
  // rendered or added ("Out of memory" beyond the render budget or what one frame carries).
  void ExtractWavTotal(int32_t& FromPos, int32_t& ToPos, BoundedArray<int32_t>& OutData) override;
  // PicWid columns (positions 1..PicWid) sampled from WavPos on, WavWid positions before the
  // tempo factor, scaled to a picture PicHt high.
  void ExtractPicTrack(int32_t TrkNo, int32_t WavPos, int32_t WavWid, int32_t PicWid, int32_t PicHt,
                       BoundedArray<int16_t>& OutPicDataL, BoundedArray<int16_t>& OutPicDataR,
                       bool& IsFailed) override;
  void ExtractPicTotal(int32_t WavPos, int32_t WavWid, int32_t PicWid, int32_t PicHt,
                       BoundedArray<int16_t>& OutPicDataL, BoundedArray<int16_t>& OutPicDataR,
                       bool& IsFailed) override;

  // One tick of the work timer: at most one render or one share update.
  void MyTimer_Timer();

  // What the object holds, for looking at.
  int32_t TrackCount() const { return TrackCount_; }
  // Position 0 is the spare record.
  const MixTrackType& Track(int32_t k) const { return Tracks[k]; }
  float TickTime() const { return MixTickTime; }
  int32_t TotalLength() const { return TotalLength_; }
  // The total's sums over positions 0..TotalLength (position 0 holds 0), made on request from
  // the shares; the right ones only when MixChannels is 2.
  NumberedArray<int32_t> TotalLeft() const { return Total_Sums(false); }
  NumberedArray<int32_t> TotalRight() const { return Total_Sums(true); }
  const Timer& WorkTimer() const { return MyTimer; }

 private:
  // The tasks of InjectTrackData.
  void Task_SourceWav(int32_t k, const BoundedArray<int32_t>& InData);
  void Task_TrackData(int32_t k, const BoundedArray<int32_t>& InData);
  void Task_Format(const BoundedArray<int32_t>& InData);
  void Task_TrackClone(int32_t k);
  void Task_TrackDelete(int32_t k);
  void Task_ResetAll();
  void Totals_Empty();

  // Renders track k into its MixedWave, or stores nothing when overtaken by a newer task.
  void Track_Render(int32_t k);
  // True when a task for track k, or one for the whole table, came in since its render began.
  bool Overtaken(int32_t k) const { return StopFlags[k] != 0 || AbortWork; }

  // Takes track k's old share out of the total and puts its current render in; a render the
  // total cannot hold is dropped, the track sounds as nothing and keeps why in MixError.
  void Track_UpdateShare(int32_t k);
  // Keeps why track k's render or share could not be made (0: it was), and, when it was for
  // want of memory, what the other tracks held then and what it would have held (wanted).
  void Track_KeepFailure(int32_t k, int32_t error, uint64_t wanted = 0);
  // A track refused for want of memory is due again (its data version raised) once the other
  // tracks hold less than they did then: a deletion or a shorter render elsewhere makes room,
  // while another track's refusal does not (Others_CountedBytes).
  void Tracks_RetryRefused();
  // Grows the total to reach the compacted wave's last run. A total beyond the render budget
  // beside the tracks' waves, or longer than one frame carries when it is handed out, raises
  // "Out of memory", and runs that are not the compactor's (out of order, or promising more
  // kept samples than the wave holds) raise "Subscript out of range"; either leaves the total
  // as it was.
  void Total_Reserve(const WaveType& wave);
  // The render budget with the bytes of every track's waves counted as held (a track being
  // rendered again has handed its mixed wave's memory to the new render).
  RenderBudget HeldBudget() const;
  // The bytes of track k's waves, and of every track's.
  uint64_t Track_HeldBytes(int32_t k) const;
  uint64_t Tracks_HeldBytes() const;
  // What the tracks other than k hold, each counted with what it was refused (RefusedWant).
  uint64_t Others_CountedBytes(int32_t k) const;
  // Raises the error of track k's render or share when it failed.
  void Track_RaiseFailure(int32_t k) const;
  // Adds the total's sums of one channel at positions from..to (within 1..TotalLength) into
  // sums[0..to - from]: the kept samples of every share, in table order.
  void Total_SumInto(bool right, int32_t from, int32_t to, int32_t* sums) const;
  NumberedArray<int32_t> Total_Sums(bool right) const;

  // The first track needing a render, or needing its share added; 0 when none.
  int32_t FirstTrackToRender() const;
  int32_t FirstTrackToAdd() const;
  bool Track_Ready(int32_t k) const;
  // Every track's share is made from its present data.
  bool Shares_Current() const;
  bool Total_Ready() const;

  float MixTickTime = 0;  // seconds per tick at tempo 100; MixTempo applies on placing
  NumberedArray<MixTrackType> Tracks;
  int32_t TrackCount_ = 0;
  NumberedArray<uint8_t> StopFlags;  // per track, 1 = a newer task came in since its render began
  bool AbortWork = false;
  bool TableBusy = false;
  bool TotalsBusy = false;
  int32_t TotalLength_ = 0;  // song positions the total covers
  EventLoop& loop_;
  Timer MyTimer;
};

}  // namespace blendrick
