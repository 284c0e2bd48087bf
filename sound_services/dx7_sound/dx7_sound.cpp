// The DirectX 7 sound objects on the sound device layer.
#include "sound_services/dx7_sound/dx7_sound.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "sound_services/sound_device/pcm_stream.h"
#include "sound_services/sound_device/sound_device.h"

namespace dx7_sound {

// What the buffers share with the root object: the events raised on the audio thread and not
// yet delivered. Guarded by the device lock (the buffers raise them inside the mix).
struct DirectX7::Shared {
  std::vector<int32_t> raised;
};

// A buffer's state, read and changed by the mix on the audio thread; every change from the
// owner's thread happens under the device lock.
struct DirectSoundBuffer::Source final : sound_device::MixSource {
  // Shared ownership keeps the list alive for a buffer that outlives the root object.
  std::shared_ptr<DirectX7::Shared> shared;
  std::vector<uint8_t> bytes;
  sound_device::PcmStream stream;
  std::vector<PositionNotify> notify;
  std::size_t cursor = 0;
  bool playing = false;
  bool looping = false;

  // Raises the events of the offsets in [from, to).
  void Raise(std::size_t from, std::size_t to) {
    // The end is left out so that adjoining ranges raise an offset once: moving from 0 to 1024
    // raises offset 1000, while 1024 waits for the next range.
    for (const PositionNotify& n : notify) {
      const auto offset = static_cast<std::size_t>(n.Offset);
      if (from <= offset && offset < to) shared->raised.push_back(n.EventId);
    }
  }

  // The caller already holds the device lock, so taking it again in here would deadlock.
  void MixInto(int32_t* mix, int32_t frames) override {
    int32_t done = 0;
    bool restarted = false;
    while (playing && done < frames) {
      const std::size_t before = cursor;
      const int32_t got = stream.MixFrom(
          bytes, cursor, mix + static_cast<std::size_t>(done) * sound_device::kChannels,
          frames - done);
      done += got;
      Raise(before, cursor);
      if (done < frames) {
        // Every byte has been played: the end's events are due, then a loop starts again.
        Raise(cursor, bytes.size());
        // A pass from the start that gives no frames ends the loop, which would otherwise spin
        // forever on the audio thread with the lock held.
        if (!looping || (restarted && got == 0)) {
          playing = false;
          break;
        }
        // The same call goes on from byte 0, so a loop has no gap: with 300 of 1024 frames filled,
        // the next pass adds up to 724.
        cursor = 0;
        stream.Clear();
        restarted = true;
      }
    }
  }
};

DirectX7::DirectX7() : shared_(std::make_shared<Shared>()) {}

DirectX7::~DirectX7() = default;

std::unique_ptr<DirectSound> DirectX7::DirectSoundCreate(const std::string& guid) {
  if (!guid.empty()) throw Dx7Error("Unknown sound device");
  if (!sound_device::Open()) throw Dx7Error("No sound device");
  return std::unique_ptr<DirectSound>(new DirectSound(shared_));
}

int32_t DirectX7::CreateEvent(std::function<void(int32_t)> handler) {
  // Ids are not reused, so one still waiting after its event was destroyed cannot reach a newer
  // handler.
  const int32_t id = next_id_++;
  handlers_[id] = std::move(handler);
  return id;
}

void DirectX7::DestroyEvent(int32_t id) {
  handlers_.erase(id);
}

void DirectX7::DeliverEvents() {
  std::vector<int32_t> raised;
  {
    auto lock = sound_device::Lock();
    // Swapping lets the handlers run without the lock, so they may call buffer methods that take
    // it; events raised meanwhile wait for the next call.
    raised.swap(shared_->raised);
  }
  for (int32_t id : raised) {
    // A handler may destroy events, so each is looked up when its turn comes.
    const auto handler = handlers_.find(id);
    if (handler != handlers_.end()) {
      // The copy keeps the function alive when a handler destroys its own event.
      const auto call = handler->second;
      call(id);
    }
  }
}

void DirectSound::SetCooperativeLevel(int32_t window, int32_t level) {
  window_ = window;
  level_ = level;
}

std::unique_ptr<DirectSoundBuffer> DirectSound::CreateSoundBuffer(const BufferDesc& desc,
                                                                  const WaveFormatEx& format) {
  const sound_device::PcmFormat pcm{.Channels = format.Channels,
                                    .SampleRate = format.SamplesPerSec,
                                    .Bits = format.BitsPerSample};
  // A buffer holds at least one frame, 4 bytes for 16-bit stereo, which also turns away zero and
  // negative sizes before the cast below.
  if (format.FormatTag != 1 || !pcm.Playable() || desc.BufferBytes < pcm.BlockAlign()) {
    throw Dx7Error("Invalid buffer format");
  }
  auto source = std::make_unique<DirectSoundBuffer::Source>();
  source->shared = shared_;
  // Silence is the middle value 128 for unsigned 8-bit samples and 0 for signed 16-bit ones.
  source->bytes.assign(static_cast<std::size_t>(desc.BufferBytes),
                       format.BitsPerSample == 8 ? 128 : 0);
  if (!source->stream.Reset(pcm, pcm.SampleRate)) throw Dx7Error("Invalid buffer format");
  return std::unique_ptr<DirectSoundBuffer>(new DirectSoundBuffer(std::move(source)));
}

DirectSoundBuffer::DirectSoundBuffer(std::unique_ptr<Source> source) : source_(std::move(source)) {
  // The audio thread may call the source from here on, so it must be complete by now.
  sound_device::Attach(source_.get());
}

DirectSoundBuffer::~DirectSoundBuffer() {
  // Detach waits out a running mix, so the source is freed only after the audio thread has let go
  // of it.
  sound_device::Detach(source_.get());
}

void DirectSoundBuffer::WriteBuffer(int32_t, int32_t bytes, const uint8_t* data, int32_t) {
  auto lock = sound_device::Lock();
  if (bytes < 0 || static_cast<std::size_t>(bytes) > source_->bytes.size()) {
    throw Dx7Error("Invalid buffer write");
  }
  std::memcpy(source_->bytes.data(), data, static_cast<std::size_t>(bytes));
}

void DirectSoundBuffer::SetNotificationPositions(int32_t count,
                                                 const std::vector<PositionNotify>& list) {
  if (count < 0 || static_cast<std::size_t>(count) > list.size()) {
    throw Dx7Error("Invalid notification list");
  }
  for (int32_t i = 0; i < count; ++i) {
    // The whole list is checked before anything is stored, so a bad entry leaves the old list in
    // force.
    if (list[i].Offset < 0 || static_cast<std::size_t>(list[i].Offset) >= source_->bytes.size()) {
      throw Dx7Error("Invalid notification position");
    }
  }
  auto lock = sound_device::Lock();
  source_->notify.assign(list.begin(), list.begin() + count);
}

void DirectSoundBuffer::Play(int32_t flags) {
  auto lock = sound_device::Lock();
  // Set anew on every call: Play(0) on a looping buffer lets the current pass finish and then
  // stops.
  source_->looping = (flags & kDsbPlayLooping) != 0;
  // A buffer that has played out leaves the cursor at its size, so playing it again starts from
  // byte 0.
  if (source_->cursor >= source_->bytes.size()) {
    source_->cursor = 0;
    source_->stream.Clear();
  }
  source_->playing = true;
}

void DirectSoundBuffer::Stop() {
  auto lock = sound_device::Lock();
  source_->playing = false;
}

void DirectSoundBuffer::SetCurrentPosition(int32_t offset) {
  auto lock = sound_device::Lock();
  if (offset < 0 || static_cast<std::size_t>(offset) >= source_->bytes.size()) {
    throw Dx7Error("Invalid buffer position");
  }
  source_->cursor = static_cast<std::size_t>(offset);
  // Frames converted from the old position would otherwise be heard first.
  source_->stream.Clear();
}

void DirectSoundBuffer::GetCurrentPosition(Cursors& cursors) {
  auto lock = sound_device::Lock();
  // The cursor counts bytes handed to the converter, so it can lie ahead of the frames mixed so
  // far.
  cursors.PlayCursor = static_cast<int32_t>(std::min(source_->cursor, source_->bytes.size()));
  cursors.WriteCursor = cursors.PlayCursor;
}

int32_t DirectSoundBuffer::GetStatus() {
  auto lock = sound_device::Lock();
  if (!source_->playing) return 0;
  return kDsbStatusPlaying | (source_->looping ? kDsbStatusLooping : 0);
}

}  // namespace dx7_sound
