// The four auto-reset events that wake a slot's notification thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

enum class SlotEvent : uint8_t { Start, Stop, End, Quit };  // in the order they are served

class SlotEvents {
 public:
  // Sets the event; a waiting thread wakes. Brief enough for the audio thread.
  void Signal(SlotEvent event);
  // Waits until any event is set, resets it and returns it; the first in order wins.
  SlotEvent Wait();
  // Resets every event.
  void Reset();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  uint8_t pending_ = 0;  // one bit per event
};
