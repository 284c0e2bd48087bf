// The mixing client: task lists built from the song and sent to the mixing server.
#include "composer/engine/local_mixer.h"

#include <bit>
#include <optional>
#include <utility>

#include "composer/engine/mixer_send_all.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_total.h"
#include "composer/engine/track_mix.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "wave_core/wave_pack.h"

namespace songloom {

using namespace platform;
using namespace platform::localserver;
using namespace wavecore;
using namespace blendrick;

std::unique_ptr<LocalMixerClass> LocalMixer;
bool TotalPicDrawn = false;

LocalMixerClass& LocalMixer_Use() {
  if (!LocalMixer) {
    LocalMixer = LocalMixerClass::Create();
  } else if (LocalMixer->ServerGone()) {
    LocalMixer = LocalMixer->Replacement();
  }
  return *LocalMixer;
}

std::unique_ptr<LocalMixerClass> LocalMixerClass::Create(Clock clock) {
  return std::make_unique<LocalMixerClass>(CreateServerObject(kMixerClassId, kMixerProgram),
                                           std::move(clock));
}

std::unique_ptr<LocalMixerClass> LocalMixerClass::Replacement() {
  const auto now = clock_();
  if (restarted_ && now - *restarted_ < kRestartGap) {
    throw ServerFailure(ServerError::ServerUnavailable);
  }
  // A try that fails counts too: a server that cannot start is not tried again and again.
  restarted_ = now;
  std::unique_ptr<LocalMixerClass> fresh = Create(clock_);
  fresh->restarted_ = now;
  // The new server holds nothing of the song; the sent stamps of the old one say nothing of it.
  Mixer_RegisterSong(*fresh, nullptr);
  return fresh;
}

namespace {

// A task list: element 0 (never read, 0) and then the values.
LongLst TaskList(std::initializer_list<int32_t> values) {
  LongLst list(static_cast<int64_t>(values.size()));
  int64_t at = 1;
  for (const int32_t v : values) list[at++] = v;
  return list;
}

}  // namespace

template <auto Member, typename... A>
auto LocalMixerClass::Call(A&&... args) {
  const AppError gone = ServerFailure(ServerError::ServerUnavailable);
  if (gone_) throw gone;
  try {
    return mixer_.Call<Member>(std::forward<A>(args)...);
  } catch (const AppError& error) {
    if (error.Number == gone.Number) {
      gone_ = true;
      mixer_ = {};
    }
    throw;
  }
}

void LocalMixerClass::Inject(int32_t TaskNo, int32_t TrackNo, LongLst InData) {
  Call<&MixerInterface::InjectTrackData>(TaskNo, TrackNo, std::move(InData));
}

void LocalMixerClass::ExtractPicTotal(int32_t& WavPos, int32_t& WavWid, int32_t& PicWid,
                                      int32_t& PicHt, NumberedArray<int16_t>& OutPicDataL,
                                      NumberedArray<int16_t>& OutPicDataR, bool& IsFailed) {
  OutPicDataL = NumberedArray<int16_t>(0);
  OutPicDataR = NumberedArray<int16_t>(0);
  Call<&MixerInterface::ExtractPicTotal>(WavPos, WavWid, PicWid, PicHt, OutPicDataL, OutPicDataR,
                                         IsFailed);
}

void LocalMixerClass::ExtractPicTrack(int32_t& TrackNo, int32_t& WavPos, int32_t& WavWid,
                                      int32_t& PicWid, int32_t& PicHt,
                                      NumberedArray<int16_t>& OutPicDataL,
                                      NumberedArray<int16_t>& OutPicDataR, bool& IsFailed) {
  OutPicDataL = NumberedArray<int16_t>(0);
  OutPicDataR = NumberedArray<int16_t>(0);
  Call<&MixerInterface::ExtractPicTrack>(TrackNo, WavPos, WavWid, PicWid, PicHt, OutPicDataL,
                                         OutPicDataR, IsFailed);
}

void LocalMixerClass::SourceWavChanged(int32_t TrackNo, bool Force) {
  SongRender render(Song);
  SourceWavChanged(TrackNo, Force, render);
}

void LocalMixerClass::SourceWavChanged(int32_t TrackNo, bool Force, SongRender& Render) {
  if (!Render.TotalHeld()) {
    // Nothing goes while the song's total cannot be held, and nothing is lost: a forced send
    // stays due, as for a track never sent, and every track goes once the total can be held.
    if (Force) {
      Song.Tracks[TrackNo].SentWaveStamp = -1;
      Song.Tracks[TrackNo].SentWaveDigest = 0;
    }
    held_back_ = true;
    return;
  }
  if (held_back_) {
    SendHeldBack(TrackNo, Force, Render);
  } else {
    SendWave(TrackNo, Force, Render);
  }
}

void LocalMixerClass::SendHeldBack(int32_t TrackNo, bool Force, SongRender& Render) {
  for (int32_t n = 1; n <= Song.TrackCount; ++n) SendWave(n, Force && n == TrackNo, Render);
  held_back_ = false;
}

void LocalMixerClass::SendHeldBack() {
  if (!held_back_ || !Song_TotalFits(Song)) return;
  SongRender render(Song);
  SendHeldBack(0, false, render);
}

void LocalMixerClass::SendWave(int32_t TrackNo, bool Force, SongRender& Render) {
  TrackType& track = Song.Tracks[TrackNo];
  Track_MixOutput(track, Render);
  // The sum alone can come out as before after a real change (the renderer rebuilt on the
  // digest), so the wave goes again when either moved.
  if (!Force && track.SentWaveStamp == track.StampSum &&
      track.SentWaveDigest == track.StampDigest) {
    return;
  }
  // The packed copy is held beside what the song holds until the server has taken it. A copy
  // the budget cannot hold (a hold refuses with "Out of memory" alone) leaves the wave unsent,
  // as a piece left out of the sound, and the next call tries again.
  std::optional<WaveHold> packing;
  try {
    packing.emplace(&Render.Budget(), track.Wave.Length, track.Wave.Channels, track.Wave.Bits,
                    sizeof(Sample));
  } catch (const AppError&) {
    Render.ReportOutOfMemory("track \"" + track.Name + "\"");
    return;
  }
  LongLst packed;
  Wave_ToLongLst(track.Wave, packed);
  Inject(MixTask_SourceWav, TrackNo, std::move(packed));
  packing.reset();
  track.SentWaveStamp = track.StampSum;
  track.SentWaveDigest = track.StampDigest;
  track.PicDrawn = false;
  TotalPicDrawn = false;
}

void LocalMixerClass::TrackClone(int32_t TrackNo) {
  TrackType& track = Song.Tracks[TrackNo];
  track.SentDataStamp = -1;
  track.SentWaveStamp = -1;
  track.SentWaveDigest = 0;
  Inject(MixTask_TrackClone, TrackNo, TaskList({}));
  TotalPicDrawn = false;
}

void LocalMixerClass::DeleteTrack(int32_t TrackNo) {
  Inject(MixTask_TrackDelete, TrackNo, TaskList({}));
  TotalPicDrawn = false;
  SendHeldBack();
}

void LocalMixerClass::ResetAll() {
  Inject(MixTask_ResetAll, 0, TaskList({}));
  // The server holds no track now: whatever was held back goes with the tracks registered anew.
  held_back_ = false;
}

void LocalMixerClass::ExtractWavTrack(int32_t& TrackNo, int32_t& FromPos, int32_t& ToPos,
                                      LongLst& OutData) {
  OutData = LongLst(0);
  Call<&MixerInterface::ExtractWavTrack>(TrackNo, FromPos, ToPos, OutData);
}

void LocalMixerClass::ExtractWavTotal(int32_t& FromPos, int32_t& ToPos, LongLst& OutData) {
  OutData = LongLst(0);
  Call<&MixerInterface::ExtractWavTotal>(FromPos, ToPos, OutData);
}

int32_t LocalMixerClass::WorkingStatus() {
  return Call<&MixerInterface::WorkingStatusGet>();
}

void LocalMixerClass::TrackDataChanged(int32_t TrackNo) {
  TrackType& track = Song.Tracks[TrackNo];
  if (track.SentDataStamp == track.ChangeStamp) return;
  const int32_t n = track.PlayPosCount;
  LongLst values = TaskList({track.Active, track.Side, track.Volume, track.TrimHeight, n});
  values.RedimPreserve(5 + 3 * int64_t{n});
  for (int32_t i = 1; i <= n; ++i) {
    const PlayPosType& pos = track.PlayPos[i];
    const int64_t at = 6 + 3 * int64_t{i - 1};
    values[at] = pos.PosTicks;
    values[at + 1] = pos.Side;
    values[at + 2] = pos.Volume;
  }
  Inject(MixTask_TrackData, TrackNo, std::move(values));
  track.SentDataStamp = track.ChangeStamp;
  track.PicDrawn = false;
  TotalPicDrawn = false;
  SendHeldBack();
}

void LocalMixerClass::FormatChanged() {
  Inject(MixTask_Format, 0,
         TaskList({OutBits, OutChannels, OutSampleRate, std::bit_cast<int32_t>(Song.TempoTickTime),
                   Song.Tempo}));
  for (int32_t n = 1; n <= Song.TrackCount; ++n) Song.Tracks[n].PicDrawn = false;
  TotalPicDrawn = false;
}

}  // namespace songloom
