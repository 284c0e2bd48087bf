// The slot table: opening, playing, stopping and polling slots, their mix and their threads.
#include "sound_services/soundhatch4/sound_slots.h"

#include <chrono>
#include <cstring>
#include <new>
#include <system_error>

using sound_device::PcmFormat;

namespace {

// A DirectSound-sized buffer: at least 4 bytes, below 256 MB.
constexpr int32_t kMinBufferBytes = 4;
constexpr int32_t kMaxBufferBytes = 0x0FFFFFFF;
// Silence between the passes of a software loop.
constexpr auto kLoopGap = std::chrono::milliseconds(100);

}  // namespace

SlotTable& TheSlotTable() {
  static SlotTable table;
  return table;
}

SlotTable::~SlotTable() {
  if (device_ready_) sound_device::Detach(this);
  for (SoundSlot& slot : slots_) Release(slot);
}

int32_t SlotTable::Open(int32_t number, PcmFormat format, int32_t buffer_bytes) {
  // The device may have been closed since the last opening (the sound driver switched off and
  // on again): it is opened again here, and the table stays attached to it throughout.
  if (!sound_device::Open()) return 0;
  if (!device_ready_) {
    sound_device::Attach(this);
    device_ready_ = true;
  }
  bool searched = false;
  if (!ValidSlot(number)) {
    number = 0;
    for (int32_t i = 1; i <= kSlots && number == 0; ++i) {
      if (slots_[i].SlotNumber == 0) number = i;
    }
    if (number == 0) return 0;
    slots_[number].SlotNumber = number;
    searched = true;
  }
  SoundSlot& slot = slots_[number];
  Release(slot);
  if (format.BlockAlign() > 0) slot.BytesPerFrame = format.BlockAlign();
  slot.Playing = 0;

  // A slot that the search took is given back when it cannot be opened, so a failed open
  // never loses one of the ten.
  const auto fail = [&] {
    if (searched) slot.SlotNumber = 0;
    return 0;
  };
  if (!format.Playable() || buffer_bytes < kMinBufferBytes || buffer_bytes > kMaxBufferBytes ||
      buffer_bytes < format.BlockAlign()) {
    return fail();
  }
  std::vector<uint8_t> buffer;
  try {
    buffer.assign(static_cast<std::size_t>(buffer_bytes), format.Bits == 8 ? 128 : 0);
  } catch (const std::bad_alloc&) {
    return fail();
  }
  {
    auto lock = sound_device::Lock();
    if (!slot.Stream.Reset(format, format.SampleRate)) return fail();
    slot.Buffer = std::move(buffer);
    slot.Format = format;
    slot.Cursor = 0;
    slot.Running = false;
    ++slot.RunStamp;
    slot.HasBuffer = true;
  }
  slot.Events.Reset();
  try {
    slot.Notifier = std::thread([this, &slot] { Notify(slot); });
  } catch (const std::system_error&) {
    Release(slot);
    return fail();
  }
  slot.SlotNumber = number;
  return number;
}

void SlotTable::Release(SoundSlot& slot) {
  if (slot.Notifier.joinable()) {
    slot.Events.Signal(SlotEvent::Quit);
    slot.Notifier.join();
  }
  std::vector<uint8_t> dropped;
  {
    auto lock = sound_device::Lock();
    slot.HasBuffer = false;
    slot.Running = false;
    ++slot.RunStamp;
    dropped.swap(slot.Buffer);
  }
}

int32_t SlotTable::Close(int32_t number) {
  SoundSlot& slot = slots_[number];
  Release(slot);
  slot.LoopCount = 0;
  slot.Stopped = 0;
  slot.EndReached = 0;
  slot.BytesPerFrame = 1;
  slot.Playing = 0;
  slot.Loop = 0;
  slot.SlotNumber = 0;
  return 1;
}

int32_t SlotTable::Start(int32_t number, int32_t position, int32_t frequency) {
  SoundSlot& slot = slots_[number];
  auto lock = sound_device::Lock();
  if (!slot.HasBuffer) return 0;
  if (position == 0) slot.LoopCount = 0;
  if (position != -1) {
    if (position < 0 || static_cast<std::size_t>(position) >= slot.Buffer.size()) return 0;
    slot.Cursor = static_cast<std::size_t>(position - position % slot.Format.BlockAlign());
    slot.Stream.Clear();
  }
  const int32_t rate = frequency < 100 || frequency > 200000 ? slot.Format.SampleRate : frequency;
  if (rate != slot.Stream.Rate()) slot.Stream.Reset(slot.Format, rate);
  slot.Stopped = 0;
  slot.Running = true;
  ++slot.RunStamp;
  slot.Playing = 1;
  return 1;
}

int32_t SlotTable::Stop(int32_t number) {
  SoundSlot& slot = slots_[number];
  auto lock = sound_device::Lock();
  if (!slot.HasBuffer) return 0;
  const bool was_running = slot.Running;
  slot.Running = false;
  ++slot.RunStamp;
  slot.Playing = 0;
  if (was_running) slot.Events.Signal(SlotEvent::Stop);
  return 1;
}

int32_t SlotTable::Write(int32_t number, const void* data, int32_t bytes, int32_t offset) {
  SoundSlot& slot = slots_[number];
  auto lock = sound_device::Lock();
  if (!slot.HasBuffer || data == nullptr || bytes <= 0 || offset < 0) return 0;
  const std::size_t size = slot.Buffer.size();
  if (static_cast<std::size_t>(offset) >= size || static_cast<std::size_t>(bytes) > size) {
    return 0;
  }
  const std::size_t count = std::min(static_cast<std::size_t>(bytes), size - offset);
  std::memcpy(slot.Buffer.data() + offset, data, count);
  return 1;
}

int32_t SlotTable::Report(int32_t number, int32_t& loops, int32_t& position, int32_t& playing) {
  SoundSlot& slot = slots_[number];
  playing = slot.Playing;
  position = 0;
  loops = slot.LoopCount;
  auto lock = sound_device::Lock();
  if (!slot.HasBuffer) return 0;
  position = static_cast<int32_t>(slot.Cursor / static_cast<std::size_t>(slot.BytesPerFrame));
  return 1;
}

int32_t SlotTable::SetLoop(int32_t number, int32_t loop) {
  slots_[number].Loop = loop;
  return 1;
}

void SlotTable::MixInto(int32_t* mix, int32_t frames) {
  for (int32_t i = 1; i <= kSlots; ++i) MixSlot(slots_[i], mix, frames);
}

void SlotTable::MixSlot(SoundSlot& slot, int32_t* mix, int32_t frames) {
  if (!slot.HasBuffer || !slot.Running) return;
  if (slot.Cursor == 0) slot.Events.Signal(SlotEvent::Start);
  if (slot.Stream.MixFrom(slot.Buffer, slot.Cursor, mix, frames) < frames) {
    // The buffer ran to its end: it stops there, and its position goes back to its start.
    slot.Running = false;
    slot.Cursor = 0;
    slot.Stream.Clear();
    slot.EndStamp = slot.RunStamp;
    slot.Events.Signal(SlotEvent::End);
    slot.Events.Signal(SlotEvent::Stop);
  }
}

void SlotTable::Notify(SoundSlot& slot) {
  for (;;) {
    switch (slot.Events.Wait()) {
      case SlotEvent::Start:
        ++slot.LoopCount;
        break;
      case SlotEvent::Stop: {
        // A start since the stop wins: the flag then stays as the start set it.
        auto lock = sound_device::Lock();
        if (!slot.Running) {
          slot.Stopped = 1;
          slot.Playing = 0;
        }
        break;
      }
      case SlotEvent::End:
        slot.EndReached = 1;
        if (slot.Loop == 1) {
          std::this_thread::sleep_for(kLoopGap);
          auto lock = sound_device::Lock();
          // A start, stop or opening since the end, or looping switched off meanwhile, wins
          // over the next pass.
          if (slot.Loop == 1 && !slot.Running && slot.RunStamp == slot.EndStamp) {
            slot.Running = true;
            slot.Playing = 1;
          }
        }
        break;
      case SlotEvent::Quit:
        return;
    }
  }
}
