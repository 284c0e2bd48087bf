// A pitch library for tests: records each call and hands the samples back unchanged (or refuses,
// as told). Installed while it lives.
#pragma once

#include <cstdint>
#include <vector>

#include "kids/engine/pitch_shift.h"

class FakePitchLibrary final : public totloom::PitchLibrary {
 public:
  FakePitchLibrary() { totloom::SetPitchLibrary(this); }
  ~FakePitchLibrary() override { totloom::SetPitchLibrary(nullptr); }

  int32_t Qv5Service02(int32_t& handle, float r, float f, int32_t rate, int32_t count,
                       const int16_t* samples, int32_t& length) override {
    Calls.push_back({.r = r, .f = f, .rate = rate, .count = count, .room = length});
    if (RefuseCall == static_cast<int>(Calls.size())) return 0;
    kept_.assign(samples, samples + count);
    handle = HandleGiven;
    length = CountGiven >= 0 ? CountGiven : count;
    return Result;
  }
  int32_t Qv5Service02a(int32_t handle, int32_t& length, int16_t* buffer) override {
    Fetches.push_back({.handle = handle, .count = length});
    for (int32_t i = 0; i < length; ++i) {
      buffer[i] = i < static_cast<int32_t>(kept_.size()) ? kept_[static_cast<size_t>(i)] : 0;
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

 private:
  std::vector<int16_t> kept_;
};
