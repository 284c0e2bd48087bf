// The DirectSound player on the slot library.
#include "playback/play_dx9.h"

#include <exception>

#include "playback/play_image.h"
#include "playback/play_state.h"

namespace playback {

// Plays the process-wide image through one library slot and keeps PlayState and PlayPosition.
// PutONDx9Ds stores the window token that PlayMe hands over when it opens the slot. The library
// sends no events here, so the end of a play is noticed only when UpdatePlayPosition is called.
PlayDx9Class::PlayDx9Class(SoundSlotLibrary& library, PlayMessageObserver& events,
                           PlayLoopSource loop)
    : library_(library), events_(events), loop_(std::move(loop)) {}

PlayDx9Class::~PlayDx9Class() {
  StopPlay();
  // Forced, as a failed stop leaves PlayState as it was.
  PlayState = kPlayStopped;
  if (SlotNo == 0) return;
  try {
    library_.Service03(SlotNo);
  } catch (const std::exception&) {
    // Without its library the slot cannot be held either.
  }
}

// Raises no event, so PlayMe can silence the old sound without reporting "Stopped".
bool PlayDx9Class::SlotStop() {
  try {
    library_.Service05(SlotNo);
    PlayState = kPlayStopped;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool PlayDx9Class::PlayMe(bool LoopIt) {
  try {
    SlotStop();
    const int32_t bytes = PlayImage_DataBytes();
    // SlotNo is 0 on the first play, which asks for a free slot; later the same slot is reopened
    // with the new format.
    const int32_t opened = library_.Service02(SlotNo, WndHandle, PlayImageChannels, PlayImageRate,
                                              PlayImageBits, bytes);
    if (opened == 0) {
      if (SlotNo != 0) {
        library_.Service03(SlotNo);
        SlotNo = 0;
      }
      Raise("Play Failed");
      return false;
    }
    SlotNo = opened;
    PlayState = kPlayStopped;
    // The data must be in the slot before Service04 starts it.
    library_.Service06(SlotNo, PlayImage.data() + kWaveHeaderBytes + 1, bytes, 0);
    if (LoopIt) {
      // The last argument is the loop flag, as in PlayContinue.
      library_.Service04(SlotNo, 0, 0, 0, 1);
      PlayState = kPlayLooping;
      Raise("Playing Loop 0");
    } else {
      library_.Service04(SlotNo, 0, 0, 0, 0);
      PlayState = kPlayPlaying;
      Raise("Playing");
    }
    return true;
  } catch (const std::exception&) {
    Raise("Play Failed");
    return false;
  }
}

void PlayDx9Class::PlayContinue() {
  const bool loop = loop_.LoopPlayOn();
  library_.Service04(SlotNo, -1, 0, 0, loop ? 1 : 0);
  PlayState = loop ? kPlayLooping : kPlayPlaying;
}

void PlayDx9Class::LetLooping(bool loop) {
  // A stopped or paused player keeps its state, though the library still receives the flag.
  if (PlayState == kPlayPlaying || PlayState == kPlayLooping) {
    PlayState = loop ? kPlayLooping : kPlayPlaying;
  }
  library_.Service09(SlotNo, loop ? 1 : 0);
}

void PlayDx9Class::UpdatePlayPosition() {
  int32_t loops = 0;
  int32_t frames = 0;
  int32_t playing = 0;
  const int32_t reported = library_.Service07(SlotNo, loops, frames, playing);
  // Only state 1 counts as ended: a paused slot is silent too, but must keep its position for
  // PlayContinue.
  if (reported != 0 && playing == 0 && PlayState == kPlayPlaying) {
    PlayState = kPlayStopped;
    PlayPosition = 0;
    return;
  }
  PlayPosition = PlayStartSample + frames;
}

void PlayDx9Class::PlayPause() {
  try {
    library_.Service05(SlotNo);
    PlayState = kPlayPaused;
  } catch (const std::exception&) {
    // A pause that cannot reach the library leaves everything as it was.
  }
}

bool PlayDx9Class::StopPlay() {
  const bool stopped = SlotStop();
  Raise("Stopped");
  return stopped;
}

bool PlayDx9Class::PutONDx9Ds(int32_t handle) {
  // Nothing is opened yet, so a device failure first shows in PlayMe.
  WndHandle = handle;
  return true;
}

}  // namespace playback
