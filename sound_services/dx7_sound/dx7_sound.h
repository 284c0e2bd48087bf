// The DirectX 7 sound objects that the DirectX 7 players call, standing in on the sound device
// layer: the root object with its events, the sound device and its buffers with position
// notifications.
//
// A buffer plays its bytes into the process's one device. Its position notifications are
// noticed on the device's audio thread and kept until the owner calls DeliverEvents on its own
// thread, which runs the handlers there, one at a time, in the order the positions were passed.
// A call that cannot be carried out throws Dx7Error.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dx7_sound {

class Dx7Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WaveFormatEx {
  int16_t FormatTag = 1;  // 1: PCM
  int16_t Channels = 2;
  int32_t SamplesPerSec = 44100;
  int32_t AvgBytesPerSec = 0;
  int16_t BlockAlign = 0;
  int16_t BitsPerSample = 16;
  int16_t Size = 0;
};

struct BufferDesc {
  int32_t Flags = 0;
  int32_t BufferBytes = 0;
};

struct PositionNotify {
  int32_t Offset = 0;   // byte offset in the buffer whose passing raises the event
  int32_t EventId = 0;  // from CreateEvent
};

struct Cursors {
  int32_t PlayCursor = 0;   // byte offset of the next byte to be played
  int32_t WriteCursor = 0;  // same as PlayCursor here
};

inline constexpr int32_t kDsbPlayLooping = 1;
// GetStatus: 0 when the buffer is not playing.
inline constexpr int32_t kDsbStatusPlaying = 1;
inline constexpr int32_t kDsbStatusLooping = 4;

class DirectSoundBuffer;
class DirectSound;

// The root object: makes the sound device and the events that notifications raise.
class DirectX7 {
 public:
  DirectX7();
  ~DirectX7();
  DirectX7(const DirectX7&) = delete;
  DirectX7& operator=(const DirectX7&) = delete;

  // The default device for an empty guid; opens the process's sound device.
  std::unique_ptr<DirectSound> DirectSoundCreate(const std::string& guid);
  // An event whose raising calls `handler(id)` from DeliverEvents. Ids count from 1.
  int32_t CreateEvent(std::function<void(int32_t)> handler);
  void DestroyEvent(int32_t id);
  // Runs the handlers of the events raised since the last call, on the caller's thread.
  // An event destroyed meanwhile is dropped.
  void DeliverEvents();

 private:
  friend class DirectSound;
  friend class DirectSoundBuffer;
  struct Shared;
  std::shared_ptr<Shared> shared_;  // shared with the buffers, which raise its events
  std::map<int32_t, std::function<void(int32_t)>> handlers_;
  int32_t next_id_ = 1;
};

class DirectSound {
 public:
  // The cooperative level is the platform's business; it is accepted and kept.
  void SetCooperativeLevel(int32_t window, int32_t level);
  std::unique_ptr<DirectSoundBuffer> CreateSoundBuffer(const BufferDesc& desc,
                                                       const WaveFormatEx& format);

 private:
  friend class DirectX7;
  explicit DirectSound(std::shared_ptr<DirectX7::Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<DirectX7::Shared> shared_;
  int32_t window_ = 0;
  int32_t level_ = 0;
};

// A buffer of PCM bytes that plays into the device. Stopped when made; detached when destroyed.
class DirectSoundBuffer {
 public:
  ~DirectSoundBuffer();
  DirectSoundBuffer(const DirectSoundBuffer&) = delete;
  DirectSoundBuffer& operator=(const DirectSoundBuffer&) = delete;

  // Copies `bytes` bytes of `data` into the buffer from its start. `start` and `flags` are
  // accepted as the library takes them.
  void WriteBuffer(int32_t start, int32_t bytes, const uint8_t* data, int32_t flags);
  void SetNotificationPositions(int32_t count, const std::vector<PositionNotify>& list);
  // Plays on from the current position; kDsbPlayLooping goes back to the start at the end.
  void Play(int32_t flags);
  // Stops; the position stays.
  void Stop();
  void SetCurrentPosition(int32_t offset);
  void GetCurrentPosition(Cursors& cursors);
  // kDsbStatusPlaying, plus kDsbStatusLooping for a looping play; 0 once stopped or played out.
  int32_t GetStatus();

 private:
  friend class DirectSound;
  struct Source;
  explicit DirectSoundBuffer(std::unique_ptr<Source> source);
  std::unique_ptr<Source> source_;
};

}  // namespace dx7_sound
