// The playback front end: the one door to the loudspeaker for the composer and the children's
// composer. It builds a RIFF WAVE image of each wave in memory, keeps it as the last played
// sound and plays it through the DirectSound player (driver 1) or the system sound player
// (driver 2).
//
// Everything runs on the program's one thread; the players' events arrive inside the call that
// raised them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "playback/loop_setting.h"
#include "playback/play_api.h"
#include "playback/play_dx9.h"
#include "playback/play_events.h"
#include "playback/play_loop.h"
#include "playback/sound_slot_library.h"
#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace playback {

using namespace wavecore;

class PlayDllClass final : private PlayMessageObserver {
 public:
  // The loop values are read at each play; the library stays for the front end's life.
  explicit PlayDllClass(PlayLoopSource loop, SoundSlotLibrary& library = Soundhatch4Library());
  // Releases the player, as DxObj(0).
  ~PlayDllClass() override;
  PlayDllClass(const PlayDllClass&) = delete;
  PlayDllClass& operator=(const PlayDllClass&) = delete;

  // Where the front end's own MsgBoxOb events go; none by default. The observer outlives its
  // subscription.
  void SetEvents(PlayMessageObserver* events) { events_ = events; }

  // Drops the current player; a window token above 0 then makes the DirectSound player and
  // gives back 1 (or the system sound player and 2). A token of 0 or below leaves no player
  // and the token unchanged; a fault leaves no player and gives -1.
  void DxObj(int32_t& MFrmHwnd);
  // The last-played list: the image four bytes to a value; the single value 0 before any.
  void GetLastPlayedStream(LongLst& Ans) const;
  void StopPlay();
  void PlayContinue();
  void SetLooping(bool loop);
  // Plays the last image again from its start, looping when it was made to loop and the loop
  // setting is still on.
  void PlayReplay();
  void UpdatePlayPosition();
  void PlayPause();
  // Builds the image of samples 1 to WaveNos (WaveR read only for two channels) and, with
  // PlayIt, plays it, looping with LoopIt. True when the image was built and, with PlayIt, the
  // play started; a refused wave or a failed play is also reported through MsgBoxOb. A wave
  // that cannot be built leaves the previous image as it was.
  bool WriteWaveMemo(int32_t FmtBits, int32_t FmtChannal, int32_t FmtFriq, int32_t WaveNos,
                     const SampleArray& WaveL, const SampleArray& WaveR, bool PlayIt, bool LoopIt);

  // 0 no player, 1 DirectSound player, 2 system sound player.
  int32_t Driver() const { return DriverKind; }

 private:
  // The players' events (PlayDx9Cls_MsgBoxOb, PlayApiCls_MsgBoxOb).
  void MsgBoxOb(const std::string& Msg, const std::string& Ttl) override;
  // "S2" shows nothing; any other Msg is shown in a message box titled Ttl.
  void ShowMsgBox(const std::string& Msg, const std::string& Ttl);
  void StatusNotice(const std::string& text) { ShowMsgBox("S2", text); }
  void Raise(const std::string& Msg, const std::string& Ttl);
  void ReleasePlayers();
  // Plays PlayImage with the current player: the DirectSound player loops with `loop`, the
  // system sound player by the loop setting. True when it started.
  bool PlayLastImage(bool loop);
  // The end of a refused wave.
  bool Refuse(bool PlayIt);

  PlayLoopSource loop_;
  SoundSlotLibrary& library_;
  PlayMessageObserver* events_ = nullptr;
  int32_t DriverKind = 0;
  bool LastLoopIt = false;
  std::unique_ptr<PlayDx9Class> PlayDx9Cls;
  std::unique_ptr<PlayApiClass> PlayApiCls;
};

// Process-wide: the one front end, made on first use by whichever caller comes first.
extern std::unique_ptr<PlayDllClass> PlayDll;
// PlayDll, made with `loop` when there is none yet.
PlayDllClass& PlayDll_Use(const PlayLoopSource& loop = ComposerLoopSource());

}  // namespace playback
