// PlayDllClass: the player's choice, the image's build and fetch, play, stop and replay.
#include "player_server/play_dll_class.h"

#include <exception>
#include <new>

#include "platform/app_error.h"
#include "playback/play_image.h"
#include "player_server/play_image_state.h"
#include "player_server/player_interface.h"

namespace playwick {

using namespace platform;

namespace {

// An image of a single byte of sound or less has nothing to replay.
constexpr int64_t kSmallestReplay = playback::kWaveHeaderBytes + 1;

// Only twelve combinations pass, such as 16 bits, 2 channels, 44100; a rate of 48000 is refused.
// With 8 or 16 bits a sample is a whole 1 or 2 bytes, which the players' block size, ImageBits / 8
// * ImageChannels, relies on.
bool FormatKnown(int32_t bits, int32_t channels, int32_t rate) {
  return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) &&
         (rate == 11025 || rate == 22050 || rate == 44100);
}

// Positions 1 onward of an array: samples from 1, whatever its lower bound; nothing when it
// has no position 1.
std::span<const int16_t> FromPositionOne(const BoundedArray<int16_t>& samples) {
  const int64_t count = samples.Upper();
  if (count < 1 || samples.Lower > 1) return {};
  // Skips the items below position 1: with Lower 0 and five items, Upper is 4, so the span starts
  // at the second item and holds four samples. The span only views the array, which must outlive
  // it.
  return {samples.Items.data() + (1 - samples.Lower), static_cast<std::size_t>(count)};
}

// A fault while building, as an error number and description.
AppError AsBuildError(const std::exception& fault) {
  if (const auto* error = dynamic_cast<const AppError*>(&fault)) return *error;
  if (dynamic_cast<const std::bad_alloc*>(&fault)) return AppError(ErrorNumber::OutOfMemory);
  return AppError(ErrorNumber::InvalidProcedureCall);
}

}  // namespace

PlayDllClass::PlayDllClass(EventLoop& loop) : loop_(loop) {}

// The player goes first, while this object can still pass on the "Stopped" events that its release
// may raise; only then is the loop told to quit.
PlayDllClass::~PlayDllClass() {
  int32_t none = 0;
  DxObj(none);
  loop_.Quit();
}

void PlayDllClass::MsgBoxOb(const std::string& Msg, const std::string& Ttl) {
  Raise<&PlayDllEvents::MsgBoxOb>(Msg, Ttl);
}

void PlayDllClass::ReleasePlayers() {
  PlayDx7Cls.reset();
  PlayApiCls.reset();
}

// Keeps DriverCode in step with the pointers: 1 goes with PlayDx7Cls set, 2 with PlayApiCls set, 0
// with neither. The other methods test only the code before they dereference.
void PlayDllClass::DxObj(int32_t& MFrmHwnd) {
  try {
    // The old player is released before a new one is made, so this object never holds two at once.
    ReleasePlayers();
    DriverCode = 0;
    if (MFrmHwnd > 0) {
      PlayDx7Cls = std::make_unique<PlayDx7Class>(loop_, Events());
      if (PlayDx7Cls->PutONDx7Ds(MFrmHwnd)) {
        DriverCode = 1;
      } else {
        PlayDx7Cls.reset();
        PlayApiCls = std::make_unique<PlayApiClass>(Events());
        DriverCode = 2;
      }
      MFrmHwnd = DriverCode;
    }
  } catch (const std::exception&) {
    ReleasePlayers();
    DriverCode = 0;
    MFrmHwnd = -1;
  }
}

// Switching this off also ends a loop that the DirectSound player is sounding, at the end of its
// current pass. Switching it on does not turn a play already started as once-only into a loop.
void PlayDllClass::LoopPlay_ONLet(bool on) {
  LoopPlay_ON = on;
}

bool PlayDllClass::LoopPlay_ONGet() {
  return LoopPlay_ON;
}

// The silence is part of the image, so a replay keeps the delay that was set when the image was
// built.
void PlayDllClass::LoopDelayLet(int32_t ms) {
  LoopDelay = ms;
}

int32_t PlayDllClass::LoopDelayGet() {
  return LoopDelay;
}

void PlayDllClass::GetLastPlayedStream(BoundedArray<int32_t>& Ans) {
  Ans = {.Lower = 0, .Items = playback::PlayImage_ToLongLst(PlayImage)};
}

void PlayDllClass::StopPlay() {
  try {
    if (DriverCode == 1) PlayDx7Cls->StopPlay();
    if (DriverCode == 2) PlayApiCls->StopPlay();
  } catch (const std::exception&) {
    MsgBoxOb("Stop Play error", "Stop Play error");
  }
}

bool PlayDllClass::PlayWithDriver(bool loop) {
  if (DriverCode == 1) return PlayDx7Cls->PlayMe(loop);
  if (DriverCode == 2) return PlayApiCls->PlayMe(loop);
  return false;
}

void PlayDllClass::CouldNotPlay(const std::string& title) {
  MsgBoxOb(
      "Could not Play Sound\nDriver busy or not ready\nCheck whether sound driver is ON (in "
      "options window)",
      title);
}

void PlayDllClass::Refuse(const std::string& text, bool PlayIt) {
  MsgBoxOb(text, "Play wave error");
  // A wave meant to be played would have replaced the current sound, so that sound stops even
  // though the new wave is refused. Stopping comes before the "S2" text because it can raise
  // "Stopped" there, which would otherwise hide "Play Failed".
  if (PlayIt) StopPlay();
  MsgBoxOb("S2", "Play Failed");
  MsgBoxOb("S1", "");
}

bool PlayDllClass::WriteWaveMemo(int32_t FmtBits, int32_t FmtChannal, int32_t FmtFriq,
                                 int32_t WaveNos, const BoundedArray<int16_t>& WaveL,
                                 const BoundedArray<int16_t>& WaveR, bool PlayIt, bool LoopIt) {
  try {
    MsgBoxOb("S2", "Writing to Play Buffer");
    if (WaveNos == 0) {
      Refuse("Zero size wave found", PlayIt);
      return false;
    }
    if (!FormatKnown(FmtBits, FmtChannal, FmtFriq)) {
      Refuse("Format not Known to write wave file", PlayIt);
      return false;
    }
    const int32_t Pad = playback::PlayImage_SilenceFrames(FmtFriq, true, LoopDelay);
    // Built aside: the previous image stays whole until this one is.
    playback::ImageBytes image = playback::PlayImage_Build(
        FmtBits, FmtChannal, FmtFriq, WaveNos, Pad, FromPositionOne(WaveL), FromPositionOne(WaveR));
    // The image and the values describing it change together, after the last step that can fail,
    // because the players size their buffers from these values.
    PlayImage = std::move(image);
    LastLoopIt = LoopIt;
    ImageBits = FmtBits;
    ImageChannels = FmtChannal;
    ImageRate = FmtFriq;
    // Silence counts as sound here: 1000 frames and a Pad of 500 give 1500, which at 16 bits and
    // two channels makes a data block of 6000 bytes.
    ImageFrames = WaveNos + Pad;
  } catch (const std::exception& fault) {
    const AppError error = AsBuildError(fault);
    MsgBoxOb(error.Description, "Play Wave error");
    MsgBoxOb("S2", "Error " + std::to_string(error.Number) + "- Failed To play");
    MsgBoxOb("S1", "");
    return false;
  }
  if (!PlayIt) {
    MsgBoxOb("S2", "Done");
  } else if (!PlayWithDriver(LoopIt && LoopPlay_ON)) {
    MsgBoxOb("S2", "Play Failed");
    CouldNotPlay("Play Failed");
  }
  MsgBoxOb("S1", "");
  return true;
}

void PlayDllClass::RePlay() {
  try {
    if (PlayImage.Upper() <= kSmallestReplay) {
      MsgBoxOb("S2", "Replay Failed");
      MsgBoxOb("No wave was played to replay", "Replay Failed");
      return;
    }
    // Looping is decided anew, so a wave built to loop plays once if looping has been switched off
    // since.
    const bool loop = LastLoopIt && LoopPlay_ON;
    bool played = false;
    if (DriverCode == 1) {
      // Without this stop the DirectSound player would queue the replay behind the sounding buffer
      // instead of starting it at once.
      PlayDx7Cls->StopPlay();
      played = PlayDx7Cls->PlayMe(loop);
    } else if (DriverCode == 2) {
      PlayApiCls->StopPlay();
      played = PlayApiCls->PlayMe(loop);
    }
    if (!played) {
      MsgBoxOb("S2", "Replay Failed");
      CouldNotPlay("Replay Failed");
    }
  } catch (const std::exception& error) {
    MsgBoxOb(error.what(), "Re Play error");
    MsgBoxOb("S2", "Replay Failed");
  }
}

}  // namespace playwick
