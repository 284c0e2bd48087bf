// The companion pitch and time library as programs use it: loaded by name from the programs'
// folder.
#include "companions/soundhatch5/soundhatch5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "platform/shared_library.h"
#include "tests/common/suite_variable.h"

using namespace platform;

namespace {

TEST(Soundhatch5, RefusesARateItsStretcherDoesNotHandleSanely) {
  SharedLibrary library(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch5.so");
  const auto process = library.Bind<Qv5Service02Fn>("Qv5Service02");
  const std::vector<int16_t> samples(2000, 1000);
  struct Case {
    int32_t rate;
    int32_t result;
  };
  // The cases sit on both sides of each limit: 7999 is refused and 8000 taken, 192000 taken and
  // 192001 refused. The last is the largest int32_t.
  const Case cases[] = {
      {.rate = 1, .result = 0},        {.rate = 7999, .result = 0},
      {.rate = 8000, .result = 1},     {.rate = 44100, .result = 1},
      {.rate = 192000, .result = 1},   {.rate = 192001, .result = 0},
      {.rate = 10000000, .result = 0}, {.rate = 2147483647, .result = 0},
  };
  for (const Case& c : cases) {
    int32_t handle = 0;
    int32_t length = 4 * static_cast<int32_t>(samples.size());
    EXPECT_EQ(process(&handle, 1.5f, 1.0f, c.rate, static_cast<int32_t>(samples.size()),
                      samples.data(), &length),
              c.result)
        << c.rate;
    if (c.result == 1) {
      // The buffer is sized by the length as the first call left it, and the same length goes on
      // to the fetch.
      std::vector<int16_t> out(static_cast<size_t>(length));
      EXPECT_EQ(library.Bind<Qv5Service02aFn>("Qv5Service02a")(handle, &length, out.data()), 1);
    }
  }
}

// Programs stretch many channels at once on threads of their own: every call, and every fetch by
// its handle, gives what the same call gives alone.
TEST(Soundhatch5, CallsFromSeveralThreadsAtOnceEachGiveTheirOwnSound) {
  SharedLibrary library(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch5.so");
  const auto process = library.Bind<Qv5Service02Fn>("Qv5Service02");
  const auto fetch = library.Bind<Qv5Service02aFn>("Qv5Service02a");
  constexpr int kCalls = 24;
  // Gives the stretched sound of one call, or an empty list when the call or its fetch fails. The
  // tone and both factors depend on the call's number, from 1.0 and 0.5 for call 0 to 1.92 and
  // 1.65 for call 23, so a sound fetched by the wrong handle would differ.
  const auto stretch = [&](int call) {
    std::vector<int16_t> samples(6000);
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] =
          static_cast<int16_t>(std::sin(static_cast<double>(i) * 0.01 * (call + 1)) * 9000);
    }
    int32_t handle = 0;
    int32_t length = 4 * static_cast<int32_t>(samples.size());
    std::vector<int16_t> out;
    if (process(&handle, 1.0f + 0.04f * static_cast<float>(call),
                0.5f + 0.05f * static_cast<float>(call), 44100,
                static_cast<int32_t>(samples.size()), samples.data(), &length) != 1) {
      return out;
    }
    out.resize(static_cast<size_t>(length));
    if (fetch(handle, &length, out.data()) != 1) out.clear();
    return out;
  };
  std::vector<std::vector<int16_t>> alone(kCalls);
  // The reference is made one call after another, before any thread starts.
  for (int call = 0; call < kCalls; ++call) alone[call] = stretch(call);
  std::vector<std::vector<int16_t>> together(kCalls);
  std::vector<std::thread> threads;
  for (int call = 0; call < kCalls; ++call) {
    // `call` is captured by value because the loop goes on changing it. Each thread writes only
    // its own element of a list that is already full-sized, so no lock is needed.
    threads.emplace_back([&, call] { together[call] = stretch(call); });
  }
  for (std::thread& thread : threads) thread.join();
  for (int call = 0; call < kCalls; ++call) {
    // Two failed calls would both be empty and compare equal, so an empty reference has to fail
    // first.
    ASSERT_FALSE(alone[call].empty()) << call;
    EXPECT_EQ(together[call], alone[call]) << call;
  }

  // Many short calls at once, each kept and fetched by its own handle.
  std::vector<int> wrong(8);
  // The joined threads have to go, because the loop at the end joins the whole list and joining a
  // thread twice throws.
  threads.clear();
  for (size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int16_t k = 0; k < 2000; ++k) {
        // In the same round k, any two threads differ by at least 1000, so a mix-up between them
        // shows. The largest value is 1999 + 7000 = 8999, well within int16_t.
        const std::vector<int16_t> samples(3, static_cast<int16_t>(k + 1000 * static_cast<int>(t)));
        int32_t handle = 0;
        int32_t length = 12;
        std::vector<int16_t> out(3);
        // With both factors at 1 the three samples have to come back unchanged, which makes the
        // input its own reference.
        if (process(&handle, 1, 1, 44100, 3, samples.data(), &length) != 1 ||
            fetch(handle, &length, out.data()) != 1 || out != samples) {
          // Each thread counts in its own element, and the counts are compared only after all have
          // been joined.
          ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

}  // namespace
