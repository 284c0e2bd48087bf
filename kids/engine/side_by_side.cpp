// Independent jobs side by side on the processors the process may use.
#include "kids/engine/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "platform/system_facts.h"

namespace totloom {

namespace {

std::atomic<int32_t> set_limit{0};

}  // namespace

void SetSideBySideLimit(int32_t most) {
  set_limit = std::max(most, 0);
}

int32_t SideBySideLimit() {
  const int32_t set = set_limit;
  if (set > 0) return set;
  return platform::UsableProcessors();
}

std::thread StartWorker(const std::function<void()>& work) {
  return std::thread(work);
}

void RunSideBySide(int32_t count, int32_t most, const std::function<void(int32_t)>& job,
                   const WorkerStart& start) {
  const int32_t workers = std::min({count, most, SideBySideLimit()});
  if (workers <= 1) {
    for (int32_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::atomic<int32_t> next{0};
  std::atomic<bool> failed{false};
  // Element i is written only by the worker that runs job i.
  std::vector<std::exception_ptr> failures(static_cast<size_t>(count));
  // Made before any worker starts: what can fail here fails with no worker to join.
  const std::function<void()> work = [&] {
    // A job once taken always runs, so every job before a failed one has run.
    while (!failed) {
      const int32_t i = next++;
      if (i >= count) return;
      try {
        job(i);
      } catch (...) {
        failures[static_cast<size_t>(i)] = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers - 1));
  try {
    while (static_cast<int32_t>(threads.size()) < workers - 1) threads.push_back(start(work));
  } catch (...) {
    // A worker that cannot be started (std::system_error, std::bad_alloc or any other failure)
    // leaves its jobs to the others: the workers started so far must be joined below, or the
    // program would end.
  }
  work();
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace totloom
