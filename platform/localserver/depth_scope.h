// Counts how deeply a wait loop is nested, and keeps the count right when a handler throws.
#pragma once

namespace platform::localserver {

struct DepthScope {
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~DepthScope() { --depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
  int& depth_;
};

}  // namespace platform::localserver
