// The library's ten playback slots: their buffers, their mix into the device and their
// notification threads.
//
// Three kinds of thread meet here, at these points only:
//  - the caller's thread runs the operations below;
//  - the device's audio thread mixes the running slots (MixInto);
//  - each open slot has a notification thread that serves the slot's events.
// A slot's counters and flags are atomic words, each with one meaning; a reader may see a value
// one notification old. Its buffer, cursor and running state are guarded by the device lock.
// The audio thread signals a slot's events, its notification thread waits on them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "sound_services/sound_device/pcm_stream.h"
#include "sound_services/sound_device/sound_device.h"
#include "sound_services/soundhatch4/slot_events.h"

class SlotTable final : public sound_device::MixSource {
 public:
  static constexpr int32_t kSlots = 10;

  SlotTable() = default;
  ~SlotTable() override;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  static bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= kSlots; }

  // The operations of the entry points; `slot` is 1..kSlots except for Open, where any other
  // number asks for the lowest free slot.
  int32_t Open(int32_t slot, sound_device::PcmFormat format, int32_t buffer_bytes);
  int32_t Close(int32_t slot);
  int32_t Start(int32_t slot, int32_t position, int32_t frequency);
  int32_t Stop(int32_t slot);
  int32_t Write(int32_t slot, const void* data, int32_t bytes, int32_t offset);
  int32_t Report(int32_t slot, int32_t& loops, int32_t& position, int32_t& playing);
  int32_t SetLoop(int32_t slot, int32_t loop);

  void MixInto(int32_t* mix, int32_t frames) override;

 private:
  struct SoundSlot {
    // Written by the caller's and the notification thread.
    std::atomic<int32_t> LoopCount{0};      // passes through the buffer's start
    std::atomic<int32_t> Stopped{0};        // 1 once a stop was noticed, 0 when play starts
    std::atomic<int32_t> EndReached{0};     // 1 once the buffer ran to its end
    std::atomic<int32_t> BytesPerFrame{1};  // block alignment of the format
    std::atomic<int32_t> Playing{0};        // 1 after a start, 0 after a stop
    std::atomic<int32_t> Loop{0};           // software looping: 1 on, anything else off
    std::atomic<int32_t> SlotNumber{0};     // the slot's number while taken, 0 while free

    // Guarded by the device lock.
    bool HasBuffer = false;
    std::vector<uint8_t> Buffer;
    sound_device::PcmFormat Format;
    std::size_t Cursor = 0;  // the next byte handed to the device
    bool Running = false;
    uint32_t RunStamp = 0;  // changes at every start, stop and opening
    uint32_t EndStamp = 0;  // RunStamp when the buffer last ran to its end
    sound_device::PcmStream Stream;

    // Started and joined on the caller's thread only.
    std::thread Notifier;
    SlotEvents Events;
  };

  // Ends the slot's thread and drops its buffer; counts and loop setting stay.
  void Release(SoundSlot& slot);
  void Notify(SoundSlot& slot);
  void MixSlot(SoundSlot& slot, int32_t* mix, int32_t frames);

  bool device_ready_ = false;
  std::array<SoundSlot, kSlots + 1> slots_;  // slot 0 is never used
};

// The library's one slot table.
SlotTable& TheSlotTable();
