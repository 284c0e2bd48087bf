// The DirectSound player of the playing server on the DirectX 7 sound objects.
#include "player_server/play_dx7_class.h"

#include <exception>

#include "player_server/play_image_state.h"

namespace playwick {

using namespace dx7_sound;

namespace {

// Global focus, position notification, software buffer.
constexpr int32_t kBufferFlags = 33032;
constexpr int32_t kPriorityLevel = 2;
// How often sound-device notifications are looked for while a buffer sounds or waits.
constexpr int32_t kDeliveryInterval = 10;

}  // namespace

PlayDx7Class::PlayDx7Class(EventLoop& loop, playback::PlayMessageObserver& events)
    : events_(events), DeliveryTimer(loop, [this] {
        try {
          if (Dx7Object) Dx7Object->DeliverEvents();
        } catch (const std::exception&) {
          // A buffer that cannot be stopped or started here is left as it is; the next call
          // finds it in its state.
        }
        FollowBuffers();
      }) {
  DeliveryTimer.SetInterval(kDeliveryInterval);
}

PlayDx7Class::~PlayDx7Class() {
  Release();
}

bool PlayDx7Class::PutONDx7Ds(int32_t MFrmHwnd) {
  try {
    Dx7Object = std::make_unique<DirectX7>();
    DSoundObject = Dx7Object->DirectSoundCreate("");
    DSoundObject->SetCooperativeLevel(MFrmHwnd, kPriorityLevel);
    DxEventHandle =
        Dx7Object->CreateEvent([this](int32_t eventid) { DxEventFrm1_DxEventForward(eventid); });
    NotifyPositions.assign(1, {.Offset = 0, .EventId = DxEventHandle});
    return true;
  } catch (const std::exception&) {
    Release();
    return false;
  }
}

bool PlayDx7Class::PlayMe(bool LoopMe) {
  try {
    int32_t n = 0;
    if (WaitingBufferNo < 1) {
      n = PlayingBufferNo == 1 ? 2 : 1;
    } else {
      n = WaitingBufferNo;
      WaitingBufferNo = 0;
    }
    const int32_t size = Image_DataBytes();
    if (!DSoundObject || size > PlayImage.Upper() - playback::kWaveHeaderBytes) {
      throw Dx7Error("No image to play");
    }
    const int16_t block_align = static_cast<int16_t>(ImageBits / 8 * ImageChannels);
    const WaveFormatEx format{.FormatTag = 1,
                              .Channels = static_cast<int16_t>(ImageChannels),
                              .SamplesPerSec = ImageRate,
                              .AvgBytesPerSec = block_align * ImageRate,
                              .BlockAlign = block_align,
                              .BitsPerSample = static_cast<int16_t>(ImageBits)};
    DsBuffers[n].reset();
    DsBufferUsed[n] = false;
    DsBuffers[n] =
        DSoundObject->CreateSoundBuffer({.Flags = kBufferFlags, .BufferBytes = size}, format);
    DsBuffers[n]->WriteBuffer(0, size, PlayImage.data() + 1 + playback::kWaveHeaderBytes, 0);
    NotifyPositions[0].Offset = size - 1;
    DsBuffers[n]->SetNotificationPositions(1, NotifyPositions);
    WaitingBufferNo = n;
    WaitingLoop = LoopMe;

    if (PlayingBufferNo == 0) {
      StartWaiting();
    } else {
      Raise("Waiting to Play");
      if (DsBuffers[PlayingBufferNo]->GetStatus() == 0) {
        // The sounding buffer ended while this one was made. Its end notification is already
        // noticed: handled now, it starts the waiting buffer; handled later, it would take the
        // new buffer for the one that ended and stop it.
        Dx7Object->DeliverEvents();
      }
    }
    FollowBuffers();
    return true;
  } catch (const std::exception&) {
    Raise("Play Failed");
    FollowBuffers();
    return false;
  }
}

void PlayDx7Class::StartWaiting() {
  const int32_t n = WaitingBufferNo;
  DsBuffers[n]->Play(WaitingLoop ? kDsbPlayLooping : 0);
  DsBufferUsed[n] = true;
  PlayingBufferNo = n;
  PlayingLoop = WaitingLoop;
  WaitingBufferNo = 0;
  Raise("Playing");
}

void PlayDx7Class::StopBuffer(int32_t n) {
  if (DsBufferUsed[n]) DsBuffers[n]->Stop();
  DsBufferUsed[n] = false;
}

bool PlayDx7Class::StopPlay() {
  try {
    WaitingBufferNo = 0;
    for (int32_t n : {1, 2}) {
      if (!DsBufferUsed[n]) continue;
      DsBuffers[n]->Stop();
      DsBufferUsed[n] = false;
      Raise("Stopped");
    }
    PlayingBufferNo = 0;
    // An end noticed before the stop finds no sounding buffer now, instead of reaching the next
    // play.
    if (Dx7Object) Dx7Object->DeliverEvents();
    FollowBuffers();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void PlayDx7Class::DxEventFrm1_DxEventForward(int32_t) {
  if (PlayingBufferNo == 0) return;
  if (WaitingBufferNo >= 1) {
    StopBuffer(PlayingBufferNo);
    StartWaiting();
  } else if (PlayingLoop) {
    if (!LoopPlay_ON) {
      StopBuffer(PlayingBufferNo);
      PlayingBufferNo = 0;
      Raise("Play Done");
    }
  } else {
    StopBuffer(PlayingBufferNo);
    PlayingBufferNo = 0;
    Raise("Play Done");
  }
}

void PlayDx7Class::FollowBuffers() {
  DeliveryTimer.SetEnabled(PlayingBufferNo != 0 || WaitingBufferNo != 0);
}

void PlayDx7Class::Release() {
  StopPlay();
  for (int32_t n : {1, 2}) {
    DsBuffers[n].reset();
    DsBufferUsed[n] = false;
  }
  if (DxEventHandle != 0 && Dx7Object) Dx7Object->DestroyEvent(DxEventHandle);
  DxEventHandle = 0;
  DSoundObject.reset();
  Dx7Object.reset();
  DeliveryTimer.SetEnabled(false);
}

}  // namespace playwick
