// Playing through the shared playback front end.
#include "kids/engine/play_front.h"

#include <algorithm>
#include <exception>

#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/song_model.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "wave_core/sample_range.h"

namespace totloom {

using namespace playback;

// Turns a request to play a wave into a hand-over to the shared player, keeping the play's details
// in process-wide fields. SetSoundDriver has to succeed first, since each play request returns at
// once while PlayDriver is below 1. The requests then meet in Play, which fills the fields, hands
// the wave over and, unless the player is stopped afterwards, starts the window's status and
// timer. Player ties PlayLoop to the front end through KidsLoopSource.
int32_t PlayDriver = 0;
int32_t PlayKind = 0;
bool PlayLoop = false;
int32_t PlayTrackNo = 0;
int32_t PlayStartCell = 0;
int32_t PlayTempo = 0;
int32_t PlayedSampleRate = 0;

namespace {

PlayDllClass& Player() {
  return PlayDll_Use(KidsLoopSource());
}

void ShowDriverFailure(const std::string& description) {
  platform::ShowMessage(
      "There is an error initializing Sound Driver\n"
      "Check whether another application is using sound driver exclusively.\n"
      "If yes, put that off and then and then run this program again.\n\n"
      "Other wise, if this problem persists you may need to reinstall DirectX9 or Sound Card's "
      "Driver\r\n\r\n" +
          description,
      kProgramTitle);
}

// The common play: fields, hand-over, status and timer.
void Play(const WaveType& wave, int32_t kind, int32_t track_no, bool loop,
          const std::string& status) {
  // The fields are set before the hand-over, so a loop source asked during it already gives this
  // play's PlayLoop.
  PlayKind = kind;
  PlayTrackNo = track_no;
  PlayStartSample = 1;
  PlayLoop = loop;
  PlayedSampleRate = wave.SampleRate;
  Player().WriteWaveMemo(wave.Bits, wave.Channels, wave.SampleRate, wave.Length, wave.Left,
                         wave.Right, true, PlayLoop);
  if (PlayState == kPlayStopped) return;
  if (MainWindowView* window = MainWindow()) {
    window->ShowSoundStatus(status, 0);
    window->EnablePlayPosTimer();
  }
}

}  // namespace

PlayLoopSource KidsLoopSource() {
  // PlayLoop is read when the lambda is called, so a source handed over earlier follows a later
  // play's flag.
  return {.LoopPlayOn = [] { return PlayLoop; }, .LoopDelayMs = [] { return int32_t{0}; }};
}

void SetSoundDriver(bool on) {
  if (!on) {
    int32_t off = 0;
    // Tests PlayDll itself instead of calling Player(), so switching off does not make a player
    // just to release it.
    if (PlayDll) PlayDll->DxObj(off);
    PlayDriver = 0;
    return;
  }
  std::string description;
  try {
    MainWindowView* window = MainWindow();
    int32_t token = window != nullptr ? window->WindowToken() : 1;
    // DxObj takes token by reference: the window's token goes in, and what it holds afterwards
    // becomes PlayDriver.
    Player().DxObj(token);
    PlayDriver = token;
  } catch (const std::exception& error) {
    PlayDriver = 0;
    description = error.what();
  }
  if (PlayDriver == 0 || PlayDriver == -1) ShowDriverFailure(description);
}

void ReleasePlayer() {
  PlayDll.reset();
}

void StopPlay() {
  Player().StopPlay();
}

void UpdatePlayPosition() {
  Player().UpdatePlayPosition();
}

void PlayWave(const WaveType& wave, const std::string& status, bool loop) {
  if (PlayDriver < 1) return;
  Play(wave, 0, 0, loop, status);
}

void PlayAudio(const WaveType& wave, int32_t kind, bool loop) {
  if (PlayDriver < 1) return;
  Play(wave, kind, 0, loop, kind == 2 ? "Playing Recorded" : "Playing");
}

void PlaySongWave(const WaveType& wave, int32_t track_no, int32_t start_cell, bool loop) {
  if (PlayDriver < 1) return;
  // Play does not touch these two, so after another kind of play they still describe the last song
  // wave.
  PlayStartCell = start_cell;
  PlayTempo = CurSong.Tempo;
  Play(wave, 1, track_no, loop,
       track_no == -1 ? "Playing All" : "Playing Track " + std::to_string(track_no));
}

void PlayWaveWithLeadIn(const WaveType& wave, float seconds, const std::string& status, bool loop) {
  if (PlayDriver < 1) return;
  RequireSamples(wave);
  // A negative lead-in plays no silence.
  const int32_t lead = std::max(0, CLng(static_cast<double>(seconds) * wave.SampleRate));
  // Added in 64 bits so a long lead-in cannot overflow before Narrow. At 44100 samples per second,
  // 0.5 seconds gives a lead of 22050, and sample 1 lands at index 22051.
  const int64_t length = int64_t{lead} + std::max(wave.Length, 0);
  WaveType led = wave;
  led.Length = Narrow<int32_t>(length);
  auto shift = [&](const SampleArray& from, SampleArray& to) {
    to.Redim(length);
    if (wave.Length > 0) std::copy_n(from.data() + 1, wave.Length, to.data() + 1 + lead);
  };
  shift(wave.Left, led.Left);
  if (wave.Channels == 2) shift(wave.Right, led.Right);
  Play(led, 0, 0, loop, status);
}

}  // namespace totloom
