// A new song and a new track with their defaults.
#include "composer/engine/song_new.h"

#include "composer/engine/random_id.h"
#include "composer/engine/track_length.h"
#include "composer/engine/tune_random.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

std::string LastSongDir;

namespace {

constexpr int32_t kNewStepCount = 8;

TuneType NewTune(SongType& song) {
  TuneType tune;
  tune.ChangeStamp = Get_RandomId();
  tune.Repeats = 4;
  tune.TicksPerCycle = song.TicksPerCycle;
  tune.StepsPerCycle = song.StepsPerCycle;
  tune.Volume = 100;
  tune.Side = 0;
  tune.TrimHeight = 80;
  tune.EffectSetNo = 0;
  tune.StartSteps = 0;
  tune.StartTicks = 0;
  tune.Mute = 0;
  Tune_RandomBlocks(tune);

  tune.StepCount = kNewStepCount;
  tune.Steps.Redim(kNewStepCount);
  for (int32_t i = 1; i <= kNewStepCount; ++i) {
    NoteType& step = tune.Steps[i];
    step.Pitch = 0;
    step.Volume = 100;
    step.Side = 0;
    step.TrimHeight = 80;
    step.PreparedStamp = -1;
    step.SourceNo = LastSourceNo;
  }
  tune.CurStep = 1;
  int32_t source = -1;
  Tune_RandomSteps(tune, source, song);
  return tune;
}

}  // namespace

void Track_Init(TrackType& track, SongType& song) {
  track.Name = "New";
  track.Active = 1;
  track.Volume = 100;
  track.Side = 0;
  track.TrimHeight = 80;

  track.TuneCount = 1;
  track.CurTune = 1;
  track.Tunes.Redim(1);
  track.Tunes[1] = NewTune(song);

  const PlayPosType start{.PosTicks = 0, .Volume = 100, .Side = 0};
  track.PlayPosCount = 1;
  track.PlayPos = {start, start};

  track.ChangeStamp = Get_RandomId();
  track.ChangeStamp2 = Get_RandomId();
  Track_CalcLength(track, song);
}

void Song_DeriveTiming(SongType& song) {
  song.TickTime = song.CycleTime / static_cast<float>(song.TicksPerCycle);
  // The tempo is applied where ticks become time, once; a tick time that carried it as well
  // would shorten play positions twice while a step pattern's steps shorten once.
  song.TempoTickTime = song.TickTime;
  song.TotalTicks = CLng(static_cast<double>(song.Duration) / song.TickTime);
  song.TotalCycles = CLng(static_cast<double>(song.TotalTicks) / song.TicksPerCycle);
}

void Song_New(SongType& song) {
  song.CycleTime = 3.0f;
  song.TicksPerCycle = 200;
  song.StepsPerCycle = 16;
  song.Duration = 200.0f;
  song.Tempo = 100;
  Song_DeriveTiming(song);
  song.SongDir = LastSongDir;
  song.SelStartTick = 0;
  song.SelEndTick = CLng(song.Tempo / 100.0 * song.TicksPerCycle * 4);
  song.Author = "Your Name";
  song.AuthorContact = "Your Homepage, email";
  song.Title = "New Song";
  song.OpenMessage = "This is a new song. Opening message is yet to be typed here.";
  song.ShowInfoOnOpen = 1;
  song.Lyrics.clear();

  // The old song's sets and waves go first, so the new tracks never pick a source from them.
  song.EffectSetCount = 0;
  song.EffectSets.Redim(0);
  song.LoadedWaveCount = 0;
  song.LoadedWaves.Redim(0);
  song.MyRecordings.Items.Redim(0);
  song.MyRecordings.ItemCount = 0;
  song.MyRecordings.CurItem = 0;

  song.TrackCount = 2;
  song.CurTrack = 1;
  song.Tracks.Redim(2);
  Track_Init(song.Tracks[1], song);
  Track_Init(song.Tracks[2], song);
  TrackType& steps = song.Tracks[1];
  steps.Name = "Track 01";
  steps.Kind = TrackKind_StepCycle;
  TrackType& bars = song.Tracks[2];
  bars.Name = "Track 02";
  bars.Kind = TrackKind_BarCycle;
  bars.PlayPos[1].PosTicks = 400;
  // Track_Init measured the tracks before their kinds were set.
  Track_CalcLength(steps, song);
  Track_CalcLength(bars, song);
}

}  // namespace songloom
