// Jobs side by side: each runs once whatever the number of workers, one worker runs them in
// order on the caller's thread, a failure reaches the caller as a run in order meets it, and a
// worker that cannot be started leaves its jobs to the others.
#include "kids/engine/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system_facts.h"

using namespace totloom;

namespace {

class SideBySide : public ::testing::Test {
 protected:
  ~SideBySide() override { SetSideBySideLimit(0); }
};

TEST_F(SideBySide, EveryJobRunsOnce) {
  for (const int32_t workers : {1, 3, 16}) {
    SetSideBySideLimit(workers);
    for (const int32_t count : {0, 1, 5, 200}) {
      std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
      RunSideBySide(count, count, [&](int32_t i) { ++runs[static_cast<size_t>(i)]; });
      for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(runs[static_cast<size_t>(i)], 1) << workers << " " << count << " " << i;
      }
    }
  }
  EXPECT_EQ(SideBySideLimit(), 16);
  // Unset: the processors the process may use.
  SetSideBySideLimit(0);
  EXPECT_EQ(SideBySideLimit(), platform::UsableProcessors());
}

TEST_F(SideBySide, OneAtATimeRunsInOrderOnTheCallersThread) {
  SetSideBySideLimit(8);
  std::vector<int32_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
  RunSideBySide(6, 1, [&](int32_t i) {
    order.push_back(i);
    elsewhere = elsewhere || std::this_thread::get_id() != caller;
  });
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(elsewhere);
}

TEST_F(SideBySide, TheFirstFailureInOrderReachesTheCaller) {
  for (const int32_t workers : {1, 4}) {
    SetSideBySideLimit(workers);
    std::vector<std::atomic<int>> runs(40);
    std::string raised;
    try {
      RunSideBySide(40, 40, [&](int32_t i) {
        ++runs[static_cast<size_t>(i)];
        if (i == 9 || i == 12 || i == 30) throw std::runtime_error("job " + std::to_string(i));
      });
    } catch (const std::runtime_error& error) {
      raised = error.what();
    }
    EXPECT_EQ(raised, "job 9") << workers;
    // Every job before the failure ran, as a run in order runs them.
    for (size_t i = 0; i <= 9; ++i) EXPECT_EQ(runs[i], 1) << workers << " " << i;
  }
}

// However the start of a worker fails (no memory for it, no thread from the system, anything
// else), the jobs go on with the workers that did start, down to the caller's thread alone: each
// job runs once and gives what a run in order gives, no start is tried after the failed one, and
// the call returns with no worker left running.
TEST_F(SideBySide, AWorkerThatCannotStartLeavesItsJobsToTheOthers) {
  struct Case {
    const char* name;
    int failing_start;  // from 1
    std::function<void()> raise;
  };
  const Case cases[] = {
      {.name = "no memory at the third",
       .failing_start = 3,
       .raise = [] { throw std::bad_alloc(); }},
      {.name = "no thread at the third",
       .failing_start = 3,
       .raise =
           [] {
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again));
           }},
      {.name = "anything at the first",
       .failing_start = 1,
       .raise = [] { throw std::runtime_error("no start"); }},
  };
  constexpr int32_t kJobs = 300;
  const auto result_of = [](int32_t i) { return int64_t{i} * i * 7 + 3; };
  SetSideBySideLimit(6);
  for (const Case& c : cases) {
    int starts = 0;
    const WorkerStart start = [&](const std::function<void()>& work) {
      if (++starts == c.failing_start) c.raise();
      return StartWorker(work);
    };
    std::vector<std::atomic<int>> runs(kJobs);
    std::vector<int64_t> results(kJobs);
    RunSideBySide(
        kJobs, kJobs,
        [&](int32_t i) {
          ++runs[static_cast<size_t>(i)];
          results[static_cast<size_t>(i)] = result_of(i);
        },
        start);
    EXPECT_EQ(starts, c.failing_start) << c.name;
    for (int32_t i = 0; i < kJobs; ++i) {
      ASSERT_EQ(runs[static_cast<size_t>(i)], 1) << c.name << " " << i;
      ASSERT_EQ(results[static_cast<size_t>(i)], result_of(i)) << c.name << " " << i;
    }
  }
}

}  // namespace
