// The playing server's DirectSound player: two alternating sound buffers, so that a new image is
// prepared while the previous one still sounds and starts when that one ends.
//
// It plays the process-wide image (play_image_state.h). The end of a buffer is noticed on the
// sound device's thread and handed to DxEventFrm1_DxEventForward on the server's thread by a
// timer of the server's loop, which runs while a buffer sounds or waits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/localserver/event_loop.h"
#include "playback/play_events.h"
#include "sound_services/dx7_sound/dx7_sound.h"

namespace playwick {

using namespace platform::localserver;

class PlayDx7Class {
 public:
  // Both referents outlive the player. Every event goes out with Msg "S2".
  PlayDx7Class(EventLoop& loop, playback::PlayMessageObserver& events);
  // The release: stops, drops both buffers, destroys the event and the device.
  ~PlayDx7Class();
  PlayDx7Class(const PlayDx7Class&) = delete;
  PlayDx7Class& operator=(const PlayDx7Class&) = delete;

  // Puts the image into a buffer and starts it, or leaves it waiting for the sounding one to
  // end. True when it was started or is waiting.
  bool PlayMe(bool LoopMe);
  // Stops every started buffer ("Stopped" for each) and drops the waiting one.
  bool StopPlay();
  // Makes the root object, the default sound device and the end-of-buffer event. False, with
  // everything released again, when that fails.
  bool PutONDx7Ds(int32_t MFrmHwnd);
  // A buffer played past its last byte: the waiting buffer takes over, or a once-only play
  // ends, or a loop ends when looping has been switched off meanwhile.
  void DxEventFrm1_DxEventForward(int32_t eventid);

  // 0 none, else the buffer sounding now, or prepared to sound next.
  int32_t Playing() const { return PlayingBufferNo; }
  int32_t Waiting() const { return WaitingBufferNo; }

 private:
  void Release();
  // The waiting buffer starts and becomes the sounding one ("Playing").
  void StartWaiting();
  // Stops buffer n when it is used, and clears its used flag.
  void StopBuffer(int32_t n);
  // The delivery timer runs while a buffer sounds or waits.
  void FollowBuffers();
  void Raise(const std::string& text) { events_.MsgBoxOb("S2", text); }

  playback::PlayMessageObserver& events_;
  std::unique_ptr<dx7_sound::DirectX7> Dx7Object;
  std::unique_ptr<dx7_sound::DirectSound> DSoundObject;
  // The event's handler is DxEventFrm1_DxEventForward; 0 = none.
  int32_t DxEventHandle = 0;
  std::vector<dx7_sound::PositionNotify> NotifyPositions;  // one entry: the buffer's last byte
  // Positions 1 and 2; position 0 is a spare.
  std::array<std::unique_ptr<dx7_sound::DirectSoundBuffer>, 3> DsBuffers;
  std::array<bool, 3> DsBufferUsed{};  // started and not yet stopped
  int32_t PlayingBufferNo = 0;
  bool PlayingLoop = false;
  int32_t WaitingBufferNo = 0;
  bool WaitingLoop = false;
  Timer DeliveryTimer;
};

}  // namespace playwick
