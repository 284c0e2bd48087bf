// The DirectX 7 player on the DirectX 7 sound objects.
#include "playback/play_dx7.h"

#include <exception>

#include "platform/app_error.h"
#include "platform/numbers.h"
#include "playback/play_image.h"
#include "playback/play_state.h"

namespace playback {

using namespace platform;

namespace {

// Plays the process-wide PCM image through one DirectX 7 buffer and keeps PlayState and
// PlayPosition current. PutONDx7Ds has to succeed first, as PlayMe makes its buffer from that
// device. After a play starts, progress depends on the owner calling DeliverEvents: the position
// handler moves PlayPosition, and the end handler finishes the play, counts a pass or switches to
// looping.
constexpr int32_t kPriorityLevel = 2;
// Global focus, position notifications, mixed in software.
constexpr int32_t kBufferFlags = 0x8108;
constexpr int32_t kPcmFormat = 1;
constexpr int32_t kFormatSize = 24;
constexpr float kNotifySeconds = 0.04f;

// The object, or the fault of a call on one that was never made (or already freed).
template <typename T>
T& Made(const std::unique_ptr<T>& object) {
  if (!object) throw AppError(91, "Object variable or With block variable not set");
  return *object;
}

}  // namespace

int32_t PlayDx7_NotifyBytes(int32_t channels, int32_t bits, int32_t rate) {
  // Worked in double, so large formats cannot overflow on the way: 2 channels, 16 bits, 44100
  // gives 176400 x 0.04, rounded to 7056.
  return CLng(static_cast<double>(channels) * bits / 8 * rate * kNotifySeconds);
}

std::vector<dx7_sound::PositionNotify> PlayDx7_NotifyList(int32_t bytes, int32_t step,
                                                          int32_t position_event,
                                                          int32_t end_event) {
  // 176400 bytes in steps of 7056 give 25 positions, 0 to 169344, then the end entry at 176399. A
  // buffer shorter than one step gets just the end entry.
  const int32_t count = CheckedDiv(bytes, step);
  std::vector<dx7_sound::PositionNotify> list;
  list.reserve(static_cast<std::size_t>(count) + 1);
  for (int32_t i = 0; i < count; ++i) {
    list.push_back({.Offset = i * step, .EventId = position_event});
  }
  list.push_back({.Offset = bytes - 1, .EventId = end_event});
  return list;
}

PlayDx7Class::PlayDx7Class(PlayMessageObserver& events, PlayLoopSource loop)
    : events_(events), loop_(std::move(loop)) {}

// Release sends a last "Stopped", so the observer must still be alive here.
PlayDx7Class::~PlayDx7Class() {
  Release();
}

bool PlayDx7Class::PutONDx7Ds(int32_t handle) {
  try {
    Dx7 = std::make_unique<dx7_sound::DirectX7>();
    DSound = Dx7->DirectSoundCreate("");
    // DirectSound wants the cooperative level set before buffers are created and played.
    DSound->SetCooperativeLevel(handle, kPriorityLevel);
    // The handlers capture this, so the events must be destroyed before the player goes; Release
    // does that.
    EndEventId = Dx7->CreateEvent([this](int32_t id) { DxEventFrm1_DxEventForward(id); });
    PosEventId = Dx7->CreateEvent([this](int32_t id) { DxEventFrm2_DxEventForward(id); });
    return true;
  } catch (const std::exception&) {
    Release();
    return false;
  }
}

bool PlayDx7Class::PlayMe(bool LoopIt) {
  try {
    StopPlay();
    const int32_t bytes = PlayImage_DataBytes();
    const int32_t step = PlayDx7_NotifyBytes(PlayImageChannels, PlayImageBits, PlayImageRate);
    const int32_t block = PlayImageBits / 8 * PlayImageChannels;
    BufDesc = {.Flags = kBufferFlags, .BufferBytes = bytes};
    WaveFmt = {.FormatTag = kPcmFormat,
               .Channels = Narrow<int16_t>(PlayImageChannels),
               .SamplesPerSec = PlayImageRate,
               .AvgBytesPerSec = PlayImageRate * block,
               .BlockAlign = Narrow<int16_t>(block),
               .BitsPerSample = Narrow<int16_t>(PlayImageBits),
               .Size = kFormatSize};
    // Without a device Made throws, and the play ends as "Play Failed".
    DsBuffer = Made(DSound).CreateSoundBuffer(BufDesc, WaveFmt);
    PlayState = kPlayStopped;
    // Image bytes are numbered from 1, so the first PCM byte is 45 elements past data().
    DsBuffer->WriteBuffer(1, bytes, PlayImage.data() + kWaveHeaderBytes + 1, 0);
    NotifyList = PlayDx7_NotifyList(bytes, step, PosEventId, EndEventId);
    NotifyCount = static_cast<int32_t>(NotifyList.size());
    // DirectSound accepts notification positions only while the buffer is stopped, so this comes
    // before Play.
    DsBuffer->SetNotificationPositions(NotifyCount, NotifyList);
    LoopPasses = 0;
    LoopedPlay = LoopIt;
    if (LoopIt) {
      DsBuffer->Play(dx7_sound::kDsbPlayLooping);
      PlayState = kPlayLooping;
      Raise("Playing Loop 0");
    } else {
      DsBuffer->Play(0);
      PlayState = kPlayPlaying;
      Raise("Playing");
    }
    Sounding = true;
    return true;
  } catch (const std::exception&) {
    Raise("Play Failed");
    return false;
  }
}

void PlayDx7Class::PlayContinue() {
  // Reads the setting afresh and leaves LoopedPlay alone; the end handler reconciles the two at
  // the next buffer end.
  const bool loop = loop_.LoopPlayOn();
  Made(DsBuffer).Play(loop ? dx7_sound::kDsbPlayLooping : 0);
  PlayState = loop ? kPlayLooping : kPlayPlaying;
  Sounding = true;
}

void PlayDx7Class::PlayReplay() {
  try {
    Made(DsBuffer).SetCurrentPosition(0);
    PlayContinue();
  } catch (const std::exception&) {
    // Nothing to replay: the play stays as it was.
  }
}

void PlayDx7Class::UpdatePlayPosition() {
  Made(DsBuffer).GetCurrentPosition(PlayCursors);
  // With 4-byte frames, cursor 8820 and start 1 give 2206. In a loop the cursor wraps, so the
  // position starts over with each pass.
  PlayPosition =
      PlayStartSample + CLng(static_cast<double>(PlayCursors.PlayCursor) / WaveFmt.BlockAlign);
}

void PlayDx7Class::PlayPause() {
  // Sounding stays true through a pause, so a later StopPlay still stops the buffer.
  if (Sounding) Made(DsBuffer).Stop();
  PlayState = kPlayPaused;
}

// Stops without an event, which lets the end handler report "Play Done" instead of "Stopped". On a
// fault the state and Sounding stay unchanged.
bool PlayDx7Class::BufferStop() {
  try {
    if (Sounding) Made(DsBuffer).Stop();
    PlayState = kPlayStopped;
    Sounding = false;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool PlayDx7Class::StopPlay() {
  const bool stopped = BufferStop();
  Raise("Stopped");
  return stopped;
}

void PlayDx7Class::Release() {
  StopPlay();
  DsBuffer.reset();
  // Set again because a failed stop leaves the old values behind.
  PlayState = kPlayStopped;
  Sounding = false;
  // Events are destroyed through Dx7, so the root object goes last. Zeroed ids make a second
  // Release skip this.
  if (EndEventId != 0) {
    Dx7->DestroyEvent(EndEventId);
    EndEventId = 0;
  }
  if (PosEventId != 0) {
    Dx7->DestroyEvent(PosEventId);
    PosEventId = 0;
  }
  DSound.reset();
  Dx7.reset();
}

void PlayDx7Class::DeliverEvents() {
  if (Dx7) Dx7->DeliverEvents();
}

void PlayDx7Class::DxEventFrm2_DxEventForward(int32_t) {
  UpdatePlayPosition();
}

void PlayDx7Class::DxEventFrm1_DxEventForward(int32_t) {
  const bool loop_on = loop_.LoopPlayOn();
  if (LoopedPlay && loop_on) {
    ++LoopPasses;
    Raise("Playing Loop " + std::to_string(LoopPasses));
  } else if (LoopedPlay) {
    // A looping buffer runs on by itself, so it must be stopped here; a play without looping has
    // already reached its end.
    BufferStop();
    Raise("Play Done");
  } else if (loop_on) {
    LoopedPlay = true;
    Made(DsBuffer).Play(dx7_sound::kDsbPlayLooping);
    PlayState = kPlayLooping;
    Sounding = true;
    // The pass that just ended counts as the first.
    LoopPasses = 1;
    Raise("Playing Loop 1");
  } else {
    PlayState = kPlayStopped;
    Sounding = false;
    Raise("Play Done");
  }
}

}  // namespace playback
