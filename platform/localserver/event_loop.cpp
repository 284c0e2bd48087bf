// The server loop: poll over the watched descriptors, timers checked after every wake.
#include "platform/localserver/event_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/localserver/depth_scope.h"

namespace platform::localserver {

void EventLoop::Watch(int fd, std::function<void()> on_readable, std::function<bool()> pending) {
  // One descriptor has at most one watch: a second call replaces the callbacks.
  Unwatch(fd);
  watches_.push_back(
      {.fd = fd, .on_readable = std::move(on_readable), .pending = std::move(pending)});
}

void EventLoop::Unwatch(int fd) {
  std::erase_if(watches_, [fd](const Watched& w) { return w.fd == fd; });
}

void EventLoop::Run() {
  while (!quit_) {
    const int wait = MillisecondsToNextTick();
    // With no watch and no running timer, poll would wait without end, so the loop returns.
    if (watches_.empty() && wait < 0) return;
    Serve(wait);
  }
}

void EventLoop::DoEvents() {
  Serve(0);
}

int EventLoop::MillisecondsToNextTick() const {
  const auto now = Clock::now();
  int64_t wait = -1;
  for (const Timer* timer : timers_) {
    // A timer inside its own tick is left out: Serve will not fire it again, so counting it when
    // overdue would make a nested loop spin with a wait of 0.
    if (!timer->enabled_ || timer->interval_ms_ <= 0 || timer->ticking_) continue;
    // Rounded up, so 0.4 ms left waits 1 ms instead of polling repeatedly with 0 until the tick is
    // due.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(timer->due_ - now).count();
    const int64_t clamped = std::max<int64_t>(left, 0);
    wait = wait < 0 ? clamped : std::min(wait, clamped);
  }
  return static_cast<int>(std::min<int64_t>(wait, std::numeric_limits<int>::max()));
}

void EventLoop::Serve(int timeout_ms) {
  std::vector<pollfd> fds;
  std::vector<int> waiting;
  fds.reserve(watches_.size());
  for (const Watched& w : watches_) {
    fds.push_back({.fd = w.fd, .events = POLLIN, .revents = 0});
    // A watch that reports pending work is served even if poll sees nothing on its descriptor, and
    // poll then does not block.
    if (w.pending && w.pending()) waiting.push_back(w.fd);
  }
  int ready = ::poll(fds.data(), fds.size(), waiting.empty() ? timeout_ms : 0);
  for (pollfd& p : fds) {
    if (std::find(waiting.begin(), waiting.end(), p.fd) != waiting.end()) {
      p.revents |= POLLIN;
      ready = std::max(ready, 1);
    }
  }
  if (ready > 0) {
    for (const pollfd& p : fds) {
      // A hang-up or error also sets revents, so the handler runs for those too.
      if (p.revents == 0) continue;
      // A handler may have removed this watch, or replaced it, meanwhile.
      auto it = std::find_if(watches_.begin(), watches_.end(),
                             [&](const Watched& w) { return w.fd == p.fd; });
      if (it == watches_.end()) continue;
      // Copied because the handler may unwatch its own descriptor, which destroys the stored
      // function.
      const std::function<void()> handler = it->on_readable;
      DepthScope scope(depth_);
      handler();
    }
  } else if (ready < 0 && errno != EINTR) {
    return;
  }

  const auto now = Clock::now();
  const std::vector<Timer*> timers = timers_;
  for (Timer* timer : timers) {
    // A tick may destroy or change other timers.
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
    if (!timer->enabled_ || timer->interval_ms_ <= 0 || timer->ticking_ || timer->due_ > now) {
      continue;
    }
    // Counted from now, so missed ticks are dropped: a 100 ms timer served 250 ms late ticks once,
    // then 100 ms later. Set before the handler, whose own SetInterval therefore stands.
    timer->due_ = now + std::chrono::milliseconds(timer->interval_ms_);
    timer->ticking_ = true;
    DepthScope scope(depth_);
    struct TickScope {
      EventLoop& loop;
      Timer* timer;
      ~TickScope() {
        // Runs even when the handler throws; the search guards against a timer destroyed by its
        // own tick.
        if (std::find(loop.timers_.begin(), loop.timers_.end(), timer) != loop.timers_.end()) {
          timer->ticking_ = false;
        }
      }
    } tick{*this, timer};
    const std::function<void()> handler = timer->on_tick_;
    handler();
  }
}

Timer::Timer(EventLoop& loop, std::function<void()> on_tick)
    : loop_(loop), on_tick_(std::move(on_tick)) {
  loop_.timers_.push_back(this);
}

Timer::~Timer() {
  // The loop must outlive its timers, as this reaches into its list.
  std::erase(loop_.timers_, this);
}

void Timer::SetInterval(int32_t milliseconds) {
  interval_ms_ = milliseconds;
  due_ = EventLoop::Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
}

void Timer::SetEnabled(bool enabled) {
  // Enabling a timer that is already enabled does not postpone its next tick.
  if (enabled && !enabled_) {
    due_ = EventLoop::Clock::now() + std::chrono::milliseconds(std::max(interval_ms_, 0));
  }
  enabled_ = enabled;
}

}  // namespace platform::localserver
