// Auto-reset events on one condition variable.
#include "sound_services/soundhatch4/slot_events.h"

#include <bit>

// Keeps pending events as bits under one mutex, so repeated signals before a wait merge into one,
// and each wait takes and clears the lowest set bit.
void SlotEvents::Signal(SlotEvent event) {
  {
    std::lock_guard lock(mutex_);
    pending_ |= static_cast<uint8_t>(1u << static_cast<unsigned>(event));
  }
  changed_.notify_one();
}

SlotEvent SlotEvents::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_ != 0; });
  // Pending bits 0b1100 give 2, End, before Quit.
  const int first = std::countr_zero(pending_);
  pending_ &= static_cast<uint8_t>(~(1u << first));
  return static_cast<SlotEvent>(first);
}

void SlotEvents::Reset() {
  std::lock_guard lock(mutex_);
  pending_ = 0;
}
