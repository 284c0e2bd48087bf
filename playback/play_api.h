// The system sound player: plays the front end's whole WAVE image on the sound device, with
// start and stop only. It keeps no state and never changes PlayState.
#pragma once

#include "playback/play_events.h"
#include "playback/play_loop.h"

namespace playback {

class PlayApiClass {
 public:
  // The observer outlives the player. Every event goes out with Msg "S2".
  PlayApiClass(PlayMessageObserver& events, PlayLoopSource loop);
  // The release stops any sound this player started.
  ~PlayApiClass();
  PlayApiClass(const PlayApiClass&) = delete;
  PlayApiClass& operator=(const PlayApiClass&) = delete;

  // Plays PlayImage, looping while the program's loop setting is on; LoopIt is not consulted.
  // The sound device keeps its own copy, so the image may be replaced meanwhile.
  bool PlayMe(bool LoopIt);
  bool StopPlay();

 private:
  PlayMessageObserver& events_;
  PlayLoopSource loop_;
};

}  // namespace playback
