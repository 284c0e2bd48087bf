// The tasks of InjectTrackData: each records one change of the song and leaves the work to the
// timer, except that a cloned or deleted track's share moves in or out of the total at once.
#include <bit>

#include "mixer_server/busy_mark.h"
#include "mixer_server/held_wave.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"

namespace blendrick {

using namespace platform;

namespace {

// The list as positions from 0, as the packed wave form reads it. A list from 0 is read where it
// lies; one with another lower bound is copied (one starting above 0 has no header and fails).
LongLst ListFromZero(const BoundedArray<int32_t>& list) {
  LongLst copy(list.Upper());
  for (int64_t i = 0; i <= list.Upper(); ++i) copy[i] = list[i];
  return copy;
}

}  // namespace

void MixerClass::InjectTrackData(int32_t TaskNo, int32_t TrkNo,
                                 const BoundedArray<int32_t>& InData) {
  BusyMark table(TableBusy);
  switch (TaskNo) {
    case MixTask_SourceWav:
      Task_SourceWav(TrkNo, InData);
      break;
    case MixTask_TrackData:
      Task_TrackData(TrkNo, InData);
      break;
    case MixTask_Format:
      Task_Format(InData);
      break;
    case MixTask_TrackClone:
      Task_TrackClone(TrkNo < 1 || TrkNo > TrackCount_ ? TrackCount_ : TrkNo);
      break;
    case MixTask_TrackDelete:
      Task_TrackDelete(TrkNo);
      break;
    case MixTask_ResetAll:
      Task_ResetAll();
      break;
    default:
      break;
  }
  // A new wave, new settings or a deletion may leave the other tracks holding less.
  Tracks_RetryRefused();
}

void MixerClass::Task_SourceWav(int32_t k, const BoundedArray<int32_t>& InData) {
  if (k < 1 || k > TrackCount_) return;
  WaveType wave = InData.Lower == 0 ? Source_Held(InData.Items) : Source_Held(ListFromZero(InData));
  MixTrackType& track = Tracks[k];
  track.SourceWave = std::move(wave);
  ++track.DataVersion;
  StopFlags[k] = 1;
}

void MixerClass::Task_TrackData(int32_t k, const BoundedArray<int32_t>& InData) {
  if (k < 1 || k > TrackCount_) return;
  // Everything is read before the track changes, so a short or wrong list changes nothing.
  const uint8_t active = Narrow<uint8_t>(InData[1]);
  const int32_t side = InData[2];
  const int32_t volume = InData[3];
  const int32_t trim_height = InData[4];
  const int32_t count = InData[5];
  if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  NumberedArray<MixBlockType> blocks(count);
  for (int32_t i = 1; i <= count; ++i) {
    const int64_t at = 6 + 3 * int64_t{i - 1};
    blocks[i] = {.PosTicks = InData[at], .Volume = InData[at + 2], .Side = InData[at + 1]};
  }
  MixTrackType& track = Tracks[k];
  track.Active = active;
  track.Side = side;
  track.Volume = volume;
  track.TrimHeight = trim_height;
  track.Blocks = std::move(blocks);
  track.BlockCount = count;
  ++track.DataVersion;
  StopFlags[k] = 1;
}

void MixerClass::Task_Format(const BoundedArray<int32_t>& InData) {
  const int32_t bits = InData[1];
  const int32_t channels = InData[2];
  const int32_t sample_rate = InData[3];
  const float tick_time = std::bit_cast<float>(InData[4]);
  const int32_t tempo = InData[5];
  MixBits = bits;
  MixChannels = channels;
  MixSampleRate = sample_rate;
  MixTickTime = tick_time;
  MixTempo = tempo;
  for (int32_t k = 1; k <= TrackCount_; ++k) {
    ++Tracks[k].DataVersion;
    Tracks[k].AddedWave = NewEmptyWave();
  }
  BusyMark totals(TotalsBusy);
  Totals_Empty();
  AbortWork = true;
}

void MixerClass::Task_TrackClone(int32_t k) {
  AbortWork = true;
  Tracks.RedimPreserve(TrackCount_ + 1);
  StopFlags.RedimPreserve(TrackCount_ + 1);
  ++TrackCount_;
  for (int32_t p = TrackCount_; p >= k + 2; --p) {
    Tracks[p] = std::move(Tracks[p - 1]);
    StopFlags[p] = StopFlags[p - 1];
  }
  Tracks[k + 1] = Tracks[k];
  Tracks[k + 1].AddedWave = NewEmptyWave();
  Track_UpdateShare(k + 1);
}

void MixerClass::Task_TrackDelete(int32_t k) {
  if (k < 1 || k > TrackCount_) return;
  AbortWork = true;
  Tracks[k].MixedWave.Length = 0;
  Track_UpdateShare(k);
  for (int32_t p = k; p < TrackCount_; ++p) {
    Tracks[p] = std::move(Tracks[p + 1]);
    StopFlags[p] = StopFlags[p + 1];
  }
  --TrackCount_;
  Tracks.RedimPreserve(TrackCount_);
  StopFlags.RedimPreserve(TrackCount_);
}

void MixerClass::Task_ResetAll() {
  AbortWork = true;
  TrackCount_ = 0;
  Tracks.Redim(0);
  StopFlags.Redim(0);
  BusyMark totals(TotalsBusy);
  Totals_Empty();
}

void MixerClass::Totals_Empty() {
  TotalLength_ = 0;
}

}  // namespace blendrick
