// The result of an operation that can fail for a reason the user should read.
#pragma once

#include <string>
#include <utility>

namespace platform {

struct Outcome {
  bool Ok = false;
  std::string Reason;  // what failed, in the system's own words; empty on success

  explicit operator bool() const { return Ok; }
  static Outcome Success() { return Outcome{.Ok = true}; }
  static Outcome Failure(std::string reason) {
    return Outcome{.Ok = false, .Reason = std::move(reason)};
  }
};

}  // namespace platform
