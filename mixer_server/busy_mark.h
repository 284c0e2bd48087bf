// Holding one of the mixing server's busy words for a scope.
#pragma once

namespace blendrick {

// Sets the word for the scope's life and clears it however the scope ends, so a failing member
// never leaves the table or the totals marked. With one thread and nothing running inside a call
// or a tick, the word is always clear when a scope begins, so there is nothing to wait for.
class BusyMark {
 public:
  explicit BusyMark(bool& word) : word_(word) { word_ = true; }
  ~BusyMark() { word_ = false; }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  bool& word_;
};

}  // namespace blendrick
