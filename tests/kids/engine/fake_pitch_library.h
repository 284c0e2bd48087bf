// A pitch library for tests: records each call and hands the samples back unchanged (or refuses,
// as told). Installed while it lives. Like the real library it may be called from several
// threads at once (a render's stretches are made side by side): the records are kept under a
// lock, and each thread's samples wait for its own fetch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "kids/engine/pitch_shift.h"

class FakePitchLibrary final : public totloom::PitchLibrary {
 public:
  FakePitchLibrary() { totloom::SetPitchLibrary(this); }
  ~FakePitchLibrary() override { totloom::SetPitchLibrary(nullptr); }

  int32_t Qv5Service02(int32_t& handle, float r, float f, int32_t rate, int32_t count,
                       const int16_t* samples, int32_t& length) override {
    const std::lock_guard<std::mutex> held(lock_);
    Calls.push_back({.r = r, .f = f, .rate = rate, .count = count, .room = length});
    if (RefuseCall == static_cast<int>(Calls.size())) return 0;
    MostAtOnce = std::max(MostAtOnce, ++at_once_);
    kept_[std::this_thread::get_id()].assign(samples, samples + count);
    handle = HandleGiven;
    length = CountGiven >= 0 ? CountGiven : count;
    return Result;
  }
  int32_t Qv5Service02a(int32_t handle, int32_t& length, int16_t* buffer) override {
    const std::lock_guard<std::mutex> held(lock_);
    Fetches.push_back({.handle = handle, .count = length});
    --at_once_;
    const std::vector<int16_t>& kept = kept_[std::this_thread::get_id()];
    for (int32_t i = 0; i < length; ++i) {
      buffer[i] = i < static_cast<int32_t>(kept.size()) ? kept[static_cast<size_t>(i)] : 0;
    }
    return 1;
  }

  struct Call {
    float r, f;
    int32_t rate, count, room;
  };
  struct Fetch {
    int32_t handle, count;
  };
  std::vector<Call> Calls;
  std::vector<Fetch> Fetches;
  int32_t Result = 1;
  int32_t HandleGiven = 5;
  int32_t CountGiven = -1;  // below 0: as many as given
  int RefuseCall = 0;       // the call (from 1) that is refused; 0 none
  int MostAtOnce = 0;       // the most channels between their two calls at one time

 private:
  std::mutex lock_;
  int at_once_ = 0;
  std::map<std::thread::id, std::vector<int16_t>> kept_;
};
