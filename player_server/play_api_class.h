// The playing server's second player: the whole image, header included, handed to the system's
// sound player, looping exactly when looping is allowed component-wide.
#pragma once

#include "playback/play_events.h"

namespace playwick {

class PlayApiClass {
 public:
  // The observer outlives the player. Every event goes out with Msg "S2".
  explicit PlayApiClass(playback::PlayMessageObserver& events) : events_(events) {}
  // Stops any sound this process's system player plays.
  ~PlayApiClass();
  PlayApiClass(const PlayApiClass&) = delete;
  PlayApiClass& operator=(const PlayApiClass&) = delete;

  // Plays the process-wide image; LoopMe is not consulted, LoopPlay_ON decides. The player keeps
  // its own copy, so the image may be replaced meanwhile.
  bool PlayMe(bool LoopMe);
  bool StopPlay();

 private:
  playback::PlayMessageObserver& events_;
};

}  // namespace playwick
