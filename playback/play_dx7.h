// The DirectX 7 player: plays the front end's WAVE image through a DirectX 7 sound buffer and
// follows it by the buffer's position notifications. Nothing in the composer makes one; it is a
// player with the DirectSound player's interface for a front end that wants it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playback/play_events.h"
#include "playback/play_loop.h"
#include "sound_services/dx7_sound/dx7_sound.h"

namespace playback {

// The bytes of 40 ms of sound: channels x bits / 8 x rate x 0.04 (a single-precision 0.04), to
// the nearest whole number. The position notifications come this far apart.
int32_t PlayDx7_NotifyBytes(int32_t channels, int32_t bits, int32_t rate);
// The notification list of a buffer of `bytes` bytes: Int(bytes / step) positions at 0, step,
// 2 x step, ... raising `position_event`, then the buffer's last byte raising `end_event`.
std::vector<dx7_sound::PositionNotify> PlayDx7_NotifyList(int32_t bytes, int32_t step,
                                                          int32_t position_event,
                                                          int32_t end_event);

class PlayDx7Class {
 public:
  // Both referents outlive the player. Every event goes out with Msg "S2".
  PlayDx7Class(PlayMessageObserver& events, PlayLoopSource loop);
  // The release step: stops, then frees the buffer, the events, the device and the root object.
  ~PlayDx7Class();
  PlayDx7Class(const PlayDx7Class&) = delete;
  PlayDx7Class& operator=(const PlayDx7Class&) = delete;

  // Stops the old buffer, makes a new one of PlayImage's PCM data with its notifications and
  // plays it from its start, looping with LoopIt; true when it started.
  bool PlayMe(bool LoopIt);
  // Plays on from where the buffer stopped, looping by the loop setting. Faults pass to the
  // caller.
  void PlayContinue();
  // Plays the buffer again from its start, as PlayContinue; a fault ends it quietly.
  void PlayReplay();
  // PlayPosition = PlayStartSample + the frames before the buffer's play cursor. Faults pass to
  // the caller.
  void UpdatePlayPosition();
  // Stops the buffer where it is; PlayState 3.
  void PlayPause();
  // Stops the buffer; PlayState 0. False when the buffer could not be stopped.
  bool StopPlay();
  // Makes the root object, the default sound device (at priority level for the window `handle`)
  // and the two notification events. False, with everything freed again, when that fails.
  bool PutONDx7Ds(int32_t handle);

  // Runs the notifications that arrived since the last call, on the caller's thread: the
  // library notices them on its audio thread and keeps them until then. The owner's loop calls
  // this every few tens of milliseconds while a play goes on. Faults of the handlers pass to
  // the caller.
  void DeliverEvents();

 private:
  bool BufferStop();
  void Release();
  // Each 40 ms of played sound, and the buffer's start: follows the play position.
  void DxEventFrm2_DxEventForward(int32_t eventid);
  // The buffer's last byte was played: ends the play, counts a loop pass, ends a loop whose
  // setting was switched off or turns the play into a loop when the setting was switched on.
  void DxEventFrm1_DxEventForward(int32_t eventid);
  void Raise(const std::string& text) { events_.MsgBoxOb("S2", text); }

  PlayMessageObserver& events_;
  PlayLoopSource loop_;
  std::unique_ptr<dx7_sound::DirectX7> Dx7;
  std::unique_ptr<dx7_sound::DirectSound> DSound;
  std::unique_ptr<dx7_sound::DirectSoundBuffer> DsBuffer;
  bool Sounding = false;  // a play was started and not stopped
  dx7_sound::WaveFormatEx WaveFmt;
  dx7_sound::BufferDesc BufDesc;
  // The two events' handlers are the DxEventForward routines above.
  int32_t EndEventId = 0;  // raised at the buffer's last byte; 0 when none
  std::vector<dx7_sound::PositionNotify> NotifyList;
  int32_t NotifyCount = 0;
  int32_t PosEventId = 0;  // raised every 40 ms of sound; 0 when none
  bool LoopedPlay = false;
  int32_t LoopPasses = 0;  // passes of a looping play through the buffer's end
  dx7_sound::Cursors PlayCursors;
};

}  // namespace playback
