// PlayDllClass, the playing server's one class: a wave handed over as a format and its samples
// becomes a RIFF WAVE image in memory, which it can play through one of two players and hands
// back as 32-bit values.
//
// The image and the loop values are process-wide (play_image_state.h); the player is the
// object's own. Every member traps its own errors and reports them through MsgBoxOb, raised
// synchronously inside the call; the players' events are raised again unchanged, those of the
// end of a buffer from the server's loop, between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/localserver/event_loop.h"
#include "playback/play_events.h"
#include "player_server/play_api_class.h"
#include "player_server/play_dx7_class.h"
#include "player_server/player_interface.h"

namespace playwick {

using namespace platform::localserver;

class PlayDllClass : public ServedClass<kPlayDllMembers, kPlayDllEvents>,
                     private playback::PlayMessageObserver {
 public:
  // The loop runs the players' timers; the object's end ends it.
  explicit PlayDllClass(EventLoop& loop);
  // DxObj(0), then the whole server process ends, whatever else it serves.
  ~PlayDllClass() override;
  PlayDllClass(const PlayDllClass&) = delete;
  PlayDllClass& operator=(const PlayDllClass&) = delete;

  // Drops the player; a window handle above 0 then makes the DirectSound player (MFrmHwnd 1) or,
  // when the sound device cannot be had, the system sound player (2). 0 or below leaves no
  // player and MFrmHwnd as it was; a fault leaves none and gives -1.
  void DxObj(int32_t& MFrmHwnd) override;
  // The process-wide loop values, read at the next image and the next play.
  void LoopPlay_ONLet(bool on) override;
  bool LoopPlay_ONGet() override;
  void LoopDelayLet(int32_t ms) override;
  int32_t LoopDelayGet() override;
  // The last image four bytes to a value from position 0, ending with 1 to 4 zero bytes; the
  // single value 0 before any image.
  void GetLastPlayedStream(BoundedArray<int32_t>& Ans) override;
  void StopPlay() override;
  // Builds the image of samples 1..WaveNos (WaveR is read only for two channels) followed by
  // LoopDelay of silence and, with PlayIt, plays it. True when this wave's image was built; a
  // refused or faulty wave leaves the previous image, its format and LastLoopIt as they were.
  bool WriteWaveMemo(int32_t FmtBits, int32_t FmtChannal, int32_t FmtFriq, int32_t WaveNos,
                     const BoundedArray<int16_t>& WaveL, const BoundedArray<int16_t>& WaveR,
                     bool PlayIt, bool LoopIt) override;
  // Plays the last image again, looping when it was built to loop and looping is allowed.
  void RePlay() override;

  // 0 no player, 1 the DirectSound player, 2 the system sound player.
  int32_t Driver() const { return DriverCode; }
  const PlayDx7Class* DirectSoundPlayer() const { return PlayDx7Cls.get(); }

 private:
  // PlayDx7Cls_MsgBoxOb and PlayApiCls_MsgBoxOb: raised again unchanged.
  void MsgBoxOb(const std::string& Msg, const std::string& Ttl) override;
  playback::PlayMessageObserver& Events() { return *this; }
  void ReleasePlayers();
  // Plays the image with the current player; false when there is none or it did not start.
  bool PlayWithDriver(bool loop);
  // The refusal of a wave that cannot be built.
  void Refuse(const std::string& text, bool PlayIt);
  // "Could not Play Sound" and its two hints, under `title`.
  void CouldNotPlay(const std::string& title);

  EventLoop& loop_;
  int32_t DriverCode = 0;
  std::unique_ptr<PlayDx7Class> PlayDx7Cls;
  std::unique_ptr<PlayApiClass> PlayApiCls;
  bool LastLoopIt = false;
};

}  // namespace playwick
