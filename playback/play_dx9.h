// The DirectSound player: plays the front end's WAVE image through one slot of the slot
// library, and keeps the play state.
#pragma once

#include <cstdint>
#include <string>

#include "playback/play_events.h"
#include "playback/play_loop.h"
#include "playback/sound_slot_library.h"

namespace playback {

class PlayDx9Class {
 public:
  // Both referents outlive the player. Every event goes out with Msg "S2".
  PlayDx9Class(SoundSlotLibrary& library, PlayMessageObserver& events, PlayLoopSource loop);
  // The release: stops the slot, sets PlayState to 0 and closes the slot, so the library has
  // it free for the next player.
  ~PlayDx9Class();
  PlayDx9Class(const PlayDx9Class&) = delete;
  PlayDx9Class& operator=(const PlayDx9Class&) = delete;

  // Opens the slot with the image's format, copies the image's PCM data in and plays it from
  // its start; true when it started. The first play searches a free slot, every later one
  // reopens that slot; a failed reopen closes it, so the next play searches again.
  bool PlayMe(bool LoopIt);
  // Goes on from where the slot stopped; faults pass to the caller.
  void PlayContinue();
  // Sets the library's software looping; a play in progress (state 1 or 2) takes the matching
  // state. Faults pass to the caller.
  void LetLooping(bool loop);
  // PlayPosition from the slot's position. A play that does not loop and has ended sets
  // PlayState and PlayPosition to 0. Faults pass to the caller.
  void UpdatePlayPosition();
  void PlayPause();
  bool StopPlay();
  bool PutONDx9Ds(int32_t handle);

  int32_t Slot() const { return SlotNo; }

 private:
  bool SlotStop();
  void Raise(const std::string& text) { events_.MsgBoxOb("S2", text); }

  SoundSlotLibrary& library_;
  PlayMessageObserver& events_;
  PlayLoopSource loop_;
  int32_t SlotNo = 0;     // 0 until a slot is open, then the number the library gave
  int32_t WndHandle = 0;  // the window token, for the library's device
};

}  // namespace playback
