// The play dispatcher.
#include "composer/engine/play_dispatch.h"

#include <algorithm>

#include "composer/engine/composer_views.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/note_prepare.h"
#include "composer/engine/output_format.h"
#include "composer/engine/track_mix.h"
#include "composer/engine/tune_build.h"
#include "mixer_server/mixer_interface.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "playback/sound_driver.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

namespace songloom {

using namespace platform;
using namespace wavecore;
using namespace playback;

int32_t PlayKind = PlayKind_None;
int32_t PlayTrackNo = 0;
WaveType PreviewWave;

namespace {

// The play-button looks of ShowPlayButtonState.
constexpr int32_t kButtonsPlaying = 1;
// Shown for a paused play as well as for a stopped one.
constexpr int32_t kButtonsStopped = 2;

// The current block or step of the current track, or nullptr when its number names none.
NoteType* CurrentNote(TrackType& track) {
  // A single-file track plays the first block of its first pattern, whatever pattern or block is
  // current.
  if (track.Kind == TrackKind_SingleFile) {
    TuneType& tune = track.Tunes[1];
    return tune.BlockCount >= 1 ? &tune.Blocks[1] : nullptr;
  }
  TuneType& tune = track.Tunes[track.CurTune];
  if (track.Kind == TrackKind_BarCycle) {
    const int32_t b = tune.CurBlock;
    return b >= 1 && b <= tune.BlockCount ? &tune.Blocks[b] : nullptr;
  }
  const int32_t s = tune.CurStep;
  return s >= 1 && s <= tune.StepCount ? &tune.Steps[s] : nullptr;
}

// Plays the current block or step, prepared here.
void PlayNote(TrackType& track) {
  // Compares by order: a kind numbered above TrackKind_StepCycle has no current note to play, and
  // CurrentNote would otherwise treat it as a step track.
  if (track.Kind > TrackKind_StepCycle) return;
  NoteType* note = CurrentNote(track);
  if (!note) return;
  // Blocks and steps are prepared through different calls because their default waves carry
  // different stamps, 5 and 0; the wrong call would make a current note with the default wave look
  // out of date.
  if (track.Kind == TrackKind_StepCycle) {
    Step_PrepareWave(*note);
  } else {
    Note_PrepareWave(*note);
  }
  PlayStartSample = 1;
  Play_Wave(note->Wave.Read());
}

void PlayPattern(TrackType& track, int32_t PatternNo) {
  // A number outside 1 to TuneCount, such as the unused 0, selects the current pattern. With 4
  // patterns, 3 plays the third, while 0 and 5 both play CurTune.
  const int32_t p = PatternNo >= 1 && PatternNo <= track.TuneCount ? PatternNo : track.CurTune;
  TuneType& tune = track.Tunes[p];
  Tune_BuildWave(tune, track.Kind);
  PlayStartSample = 1;
  Play_Wave(tune.Wave);
}

void PlayCycle(TrackType& track) {
  Track_MixOutput(track);
  PlayStartSample = 1;
  Play_Wave(track.Wave);
}

// A mixed wave from the mixing server, unpacked and whole; an empty answer plays as it is.
void PlayMixed(const LongLst& packed, int32_t start) {
  WaveType wave = Wave_FromLongLst(packed);
  // Play_Wave passes the sides on as they lie, so a compacted wave has to be expanded first.
  if (wave.Compacted) Wave_Expand(wave);
  PlayStartSample = start;
  Play_Wave(wave);
}

// The selection, narrowed to where the track's play positions can sound.
void PlayTrackRange(const TrackType& track) {
  PlayRange range = Play_SelectionRange();
  // Without play positions the selection is left as it is. Otherwise lo and hi become the earliest
  // and latest position, which need not be in order in the list. For positions 400 and 100 and a
  // length of 50 ticks, the range is cut to the samples of ticks 100 to 450. The first position
  // may convert to 0, but the maximum keeps FromPos at 1 or more, as the selection already is.
  if (track.PlayPosCount >= 1) {
    int32_t lo = track.PlayPos[1].PosTicks;
    int32_t hi = track.PlayPos[1].PosTicks;
    for (int32_t i = 2; i <= track.PlayPosCount; ++i) {
      lo = std::min(lo, track.PlayPos[i].PosTicks);
      hi = std::max(hi, track.PlayPos[i].PosTicks);
    }
    range.FromPos = std::max(range.FromPos, Play_TicksToSamples(lo));
    // Widened before adding, so a late position plus the track's length cannot overflow 32 bits.
    range.ToPos = std::min(range.ToPos, Play_TicksToSamples(int64_t{hi} + track.LengthTicks));
  }
  LongLst packed;
  // The server may write to the track number it is given, so it gets a copy and the song's current
  // track stays as it was.
  int32_t track_no = Song.CurTrack;
  LocalMixer_Use().ExtractWavTrack(track_no, range.FromPos, range.ToPos, packed);
  // Set only after the server has answered; a failure leaves the track number of the earlier play.
  PlayTrackNo = Song.CurTrack;
  PlayMixed(packed, range.FromPos);
}

void PlaySongRange() {
  PlayRange range = Play_SelectionRange();
  LongLst packed;
  // The server clips the range to the total and writes back the positions it used.
  LocalMixer_Use().ExtractWavTotal(range.FromPos, range.ToPos, packed);
  PlayMixed(packed, range.FromPos);
}

void Play(int32_t Kind, int32_t PatternNo) {
  switch (Kind) {
    case PlayKind_Preview:
      PlayStartSample = 1;
      Play_Wave(PreviewWave);
      break;
    case PlayKind_Note:
      PlayNote(Song.Tracks[Song.CurTrack]);
      break;
    case PlayKind_Pattern:
      PlayPattern(Song.Tracks[Song.CurTrack], PatternNo);
      break;
    case PlayKind_Cycle:
      PlayCycle(Song.Tracks[Song.CurTrack]);
      break;
    case PlayKind_TrackRange:
      PlayTrackRange(Song.Tracks[Song.CurTrack]);
      break;
    case PlayKind_SongRange:
      PlaySongRange();
      break;
    default:
      break;
  }
  PlayPosition = PlayStartSample;
  // The play helpers return nothing, so PlayState tells whether something is playing now. An error
  // from the mixing server skips all of this and leaves PlayKind and the buttons unchanged.
  if (PlayState != kPlayStopped) {
    PlayKind = Kind;
    MainWindow().ShowPlayButtonState(kButtonsPlaying);
  } else {
    PlayKind = PlayKind_None;
    MainWindow().ShowPlayButtonState(kButtonsStopped);
  }
  MainWindow().ShowDefaultPointer();
}

void PauseKey() {
  PlayDllClass& front = PlayDll_Use();
  switch (PlayState) {
    case kPlayStopped:
      front.PlayReplay();
      break;
    case kPlayPlaying:
    case kPlayLooping:
      front.PlayPause();
      // Follows the pause, so the position is up to date when Play_Dispatch has the windows redraw
      // their play pointers.
      front.UpdatePlayPosition();
      break;
    case kPlayPaused:
      front.PlayContinue();
      break;
    default:
      break;
  }
  // Reads PlayState again because the calls above can change it; the buttons follow the resulting
  // state, not the one the key was pressed in.
  switch (PlayState) {
    case kPlayStopped:
    case kPlayPaused:
      MainWindow().ShowPlayButtonState(kButtonsStopped);
      break;
    case kPlayPlaying:
    case kPlayLooping:
      MainWindow().ShowPlayButtonState(kButtonsPlaying);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t Play_TicksToSamples(int64_t ticks, const SongType& song) {
  // With a tick time of 0.01, 50 ticks at rate 44100 and tempo 200 give 0.01 x 50 x 44100 x 0.5 =
  // 11025.
  return CLng(blendrick::Tick_ToSample(song.TempoTickTime, ticks, OutSampleRate, song.Tempo));
}

PlayRange Play_SelectionRange(const SongType& song) {
  // Selection ticks count from 1, so the start is moved back by one tick to include the first one
  // whole. With 220.5 samples per tick, ticks 51 to 100 give 11025 to 22050, and a start at tick 1
  // gives 0, raised to 1.
  return {.FromPos = std::max(1, Play_TicksToSamples(int64_t{song.SelStartTick} - 1, song)),
          .ToPos = std::max(1, Play_TicksToSamples(song.SelEndTick, song))};
}

void Play_Dispatch(int16_t Action, int32_t Kind, int32_t PatternNo) {
  if (SoundDriverOn == 0) {
    ShowMessage("Put ON the Sound driver in Options box (Tools-Options menu) to play",
                "Play failed");
    return;
  }
  switch (Action) {
    case PlayAction_Play:
      Play(Kind, PatternNo);
      break;
    case PlayAction_Stop:
      PlayDll_Use().StopPlay();
      PlayKind = PlayKind_None;
      break;
    case PlayAction_PauseKey:
      PauseKey();
      break;
    default:
      break;
  }
  // A paused play also starts the timer, as only the stopped state is left out.
  if (PlayState != kPlayStopped) MainWindow().StartPlayPosTimer();
  // Every pointer is refreshed whatever the action and kind, since a new play may take over from
  // one that another window was following.
  CollectionWindow().UpdatePlayPointer();
  CycleEditor().UpdateWavPlayPointer();
  CycleEditor().UpdateTunPlayPointer();
  Arrangement().UpdatePlayPointer();
  Arrangement().UpdatePlayPointerHt();
}

void Play_Wave(const WaveType& wave) {
  // The format is the wave's own, not the output format, so PreviewWave needs no conversion before
  // it is handed over.
  PlayDll_Use().WriteWaveMemo(wave.Bits, wave.Channels, wave.SampleRate, wave.Length, wave.Left,
                              wave.Right, true, LoopPlayOn);
}

}  // namespace songloom
