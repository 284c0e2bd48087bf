// Jobs side by side: each runs once whatever the number of workers, one worker runs them in
// order on the caller's thread, and a failure reaches the caller as a run in order meets it.
#include "kids/engine/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
  SetSideBySideLimit(0);
  EXPECT_GE(SideBySideLimit(), 1);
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

}  // namespace
