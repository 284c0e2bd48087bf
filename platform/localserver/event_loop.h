// The single-threaded loop of a server process: watched descriptors and timers, one at a time.
//
// Run serves until Quit; DoEvents serves, once and without waiting, whatever is ready now (the
// "let waiting events run" step a long member may take). Handlers run one at a time on the
// loop's thread; a timer never fires again while its own handler runs, but other handlers may
// run inside it when it calls DoEvents. Classes guard themselves against that re-entry.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::localserver {

class Timer;

class EventLoop {
 public:
  EventLoop() = default;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // on_readable runs when fd has data, has closed or has failed, or when `pending` says that
  // data already read from it waits to be served. One watch per descriptor.
  void Watch(int fd, std::function<void()> on_readable, std::function<bool()> pending = {});
  void Unwatch(int fd);

  // Serves descriptors and timers until Quit; returns at once when there is nothing to wait for.
  void Run();
  void Quit() { quit_ = true; }
  bool Quitting() const { return quit_; }
  void DoEvents();

  // How many handlers of this loop are running, one inside another (0 outside any handler).
  int Depth() const { return depth_; }

 private:
  friend class Timer;
  using Clock = std::chrono::steady_clock;

  void Serve(int timeout_ms);
  int MillisecondsToNextTick() const;

  struct Watched {
    int fd;
    std::function<void()> on_readable;
    std::function<bool()> pending;
  };
  std::vector<Watched> watches_;
  std::vector<Timer*> timers_;
  bool quit_ = false;
  int depth_ = 0;
};

// A timer of the loop: while enabled with an interval above 0, on_tick runs every interval
// milliseconds, counted from when it was enabled, its interval set, or its last tick began.
class Timer {
 public:
  Timer(EventLoop& loop, std::function<void()> on_tick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // A new interval starts the count again.
  void SetInterval(int32_t milliseconds);
  int32_t Interval() const { return interval_ms_; }
  // Enabling a disabled timer starts the count; enabling an enabled one changes nothing.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

 private:
  friend class EventLoop;

  EventLoop& loop_;
  std::function<void()> on_tick_;
  int32_t interval_ms_ = 0;
  bool enabled_ = false;
  bool ticking_ = false;
  EventLoop::Clock::time_point due_{};
};

}  // namespace platform::localserver
