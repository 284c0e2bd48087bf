// The playback front end: images, the choice of player and the passing-on of requests.
#include "playback/play_dll.h"

#include <exception>
#include <new>

#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "playback/play_image.h"
#include "playback/play_state.h"

namespace playback {

using namespace platform;

// Builds a WAVE image from samples, keeps it as the last sound and sends play requests to the
// player chosen by DxObj. DriverKind records that choice and decides which player pointer may be
// used, so the two must change together. WriteWaveMemo replaces the image and its format, and
// PlayReplay plays it again through PlayLastImage. Messages from the players come in through
// MsgBoxOb, while the front end's own go out through Raise.
std::unique_ptr<PlayDllClass> PlayDll;

namespace {

constexpr char kPlayFailedText[] =
    "Could not Play Sound\nDriver busy or not ready\n"
    "Check whether sound driver is ON (in options window)";

std::string FaultDescription(const std::exception& fault) {
  if (dynamic_cast<const std::bad_alloc*>(&fault)) {
    return ErrorDescription(ErrorNumber::OutOfMemory);
  }
  return fault.what();
}

bool KnownFormat(int32_t bits, int32_t channels, int32_t rate) {
  return (channels == 1 || channels == 2) && (rate == 11025 || rate == 22050 || rate == 44100) &&
         (bits == 8 || bits == 16);
}

}  // namespace

// Only the first call's loop is used; later callers get the existing front end with the values it
// was made with.
PlayDllClass& PlayDll_Use(const PlayLoopSource& loop) {
  if (!PlayDll) PlayDll = std::make_unique<PlayDllClass>(loop);
  return *PlayDll;
}

PlayDllClass::PlayDllClass(PlayLoopSource loop, SoundSlotLibrary& library)
    : loop_(std::move(loop)), library_(library) {}

// DxObj takes a reference, hence the variable. Releasing the players in the body lets a stopping
// PlayApiClass still send its "Stopped" message to an object whose members are all alive.
PlayDllClass::~PlayDllClass() {
  int32_t none = 0;
  DxObj(none);
}

void PlayDllClass::MsgBoxOb(const std::string& Msg, const std::string& Ttl) {
  ShowMsgBox(Msg, Ttl);
}

void PlayDllClass::ShowMsgBox(const std::string& Msg, const std::string& Ttl) {
  // Status texts from StatusNotice and from the system sound player carry this mark and end here,
  // so they never interrupt the user with a box.
  if (Msg == "S2") return;
  ShowMessage(Msg, Ttl, MsgButtons::Ok);
}

void PlayDllClass::Raise(const std::string& Msg, const std::string& Ttl) {
  if (events_) events_->MsgBoxOb(Msg, Ttl);
}

void PlayDllClass::ReleasePlayers() {
  PlayDx9Cls.reset();
  PlayApiCls.reset();
}

void PlayDllClass::DxObj(int32_t& MFrmHwnd) {
  try {
    // The old player goes before the token is looked at, so a token of 0 works as a plain release.
    ReleasePlayers();
    DriverKind = 0;
    PlayState = kPlayStopped;
    if (MFrmHwnd <= 0) return;
    PlayMessageObserver& players_events = *this;
    PlayDx9Cls = std::make_unique<PlayDx9Class>(library_, players_events, loop_);
    if (PlayDx9Cls->PutONDx9Ds(MFrmHwnd)) {
      DriverKind = 1;
      MFrmHwnd = 1;
    } else {
      PlayDx9Cls.reset();
      DriverKind = 2;
      PlayApiCls = std::make_unique<PlayApiClass>(players_events, loop_);
      MFrmHwnd = 2;
    }
  } catch (const std::exception&) {
    // The fault may come after DriverKind was set to 2 but before PlayApiCls exists; resetting it
    // keeps later calls off a null pointer.
    DriverKind = 0;
    MFrmHwnd = -1;
    ReleasePlayers();
  }
}

void PlayDllClass::GetLastPlayedStream(LongLst& Ans) const {
  Ans = PlayImage_ToLongLst(PlayImage);
}

bool PlayDllClass::PlayLastImage(bool loop) {
  switch (DriverKind) {
    case 1: {
      const bool started = PlayDx9Cls->PlayMe(loop);
      PlayDx9Cls->LetLooping(loop);
      return started;
    }
    case 2:
      // PlayApiClass ignores this argument and asks the loop setting itself.
      return PlayApiCls->PlayMe(LastLoopIt && loop_.LoopPlayOn());
    default:
      return false;
  }
}

// Stops the earlier sound only when the refused wave was meant to be played, then raises the same
// closing "S1" as a normal end. The false result lets callers return it directly.
bool PlayDllClass::Refuse(bool PlayIt) {
  if (PlayIt) StopPlay();
  StatusNotice("Play Failed");
  Raise("S1", "");
  return false;
}

bool PlayDllClass::WriteWaveMemo(int32_t FmtBits, int32_t FmtChannal, int32_t FmtFriq,
                                 int32_t WaveNos, const SampleArray& WaveL,
                                 const SampleArray& WaveR, bool PlayIt, bool LoopIt) {
  StatusNotice("Writing to Play Buffer");
  if (WaveNos == 0) {
    Raise("Zero size wave found", "Play wave error");
    return Refuse(PlayIt);
  }
  if (!KnownFormat(FmtBits, FmtChannal, FmtFriq)) {
    Raise("Format not Known to write wave file", "Play wave error");
    return Refuse(PlayIt);
  }
  bool done = false;
  try {
    const int32_t silence = PlayImage_SilenceFrames(FmtFriq, LoopIt, loop_.LoopDelayMs());
    // Built aside and put in place whole, so a wave that cannot be built leaves the previous
    // image and its format together.
    PlayImage = PlayImage_Build(FmtBits, FmtChannal, FmtFriq, WaveNos, silence, WaveL, WaveR);
    LastLoopIt = LoopIt;
    PlayImageBits = FmtBits;
    PlayImageChannels = FmtChannal;
    PlayImageRate = FmtFriq;
    // Counts the silence as well as the wave, matching what the image holds.
    PlayImageFrames = WaveNos + silence;
    if (PlayIt) {
      // A failed start leaves the new image in place, so PlayReplay can try it again.
      done = PlayLastImage(LoopIt);
      if (!done) {
        StatusNotice("Play Failed");
        Raise(kPlayFailedText, "Play Failed");
      }
    } else {
      done = true;
      StatusNotice("Done");
    }
  } catch (const std::exception& fault) {
    Raise(FaultDescription(fault), "Play Wave error");
    StatusNotice("Failed to play");
    done = false;
  }
  // Stands after the try block so that "S1" follows success, a failed start and a fault alike.
  Raise("S1", "");
  return done;
}

void PlayDllClass::StopPlay() {
  try {
    if (DriverKind == 1) PlayDx9Cls->StopPlay();
    if (DriverKind == 2) PlayApiCls->StopPlay();
  } catch (const std::exception&) {
    Raise("Stop Play error", "Stop Play error");
  }
}

// With the system sound player nothing happens here, as it can only start and stop.
void PlayDllClass::PlayContinue() {
  if (DriverKind == 0) return;
  if (!PlayImage_Held()) return StatusNotice("Nothing to Continue");
  try {
    if (DriverKind == 1) PlayDx9Cls->PlayContinue();
  } catch (const std::exception&) {
    StatusNotice("Play Continue error");
  }
}

void PlayDllClass::SetLooping(bool loop) {
  try {
    // The system sound player gets no call; it reads the loop setting at its next start.
    if (DriverKind == 1) PlayDx9Cls->LetLooping(loop);
  } catch (const std::exception&) {
    StatusNotice("Set Looping error");
  }
}

void PlayDllClass::PlayReplay() {
  if (DriverKind == 0) return;
  if (!PlayImage_Held()) return StatusNotice("Nothing to Replay");
  try {
    // A sound made to loop plays once under driver 1 if the loop setting has been turned off
    // since, and one made without looping stays that way even when the setting is on.
    PlayLastImage(LastLoopIt && loop_.LoopPlayOn());
  } catch (const std::exception&) {
    StatusNotice("Play Replay error");
  }
}

void PlayDllClass::UpdatePlayPosition() {
  try {
    if (DriverKind == 1) PlayDx9Cls->UpdatePlayPosition();
  } catch (const std::exception&) {
    PlayPosition = 0;
  }
}

void PlayDllClass::PlayPause() {
  try {
    if (DriverKind == 1) PlayDx9Cls->PlayPause();
  } catch (const std::exception&) {
    StatusNotice("Play Pause error");
  }
}

}  // namespace playback
