// A locale whose decimal point is a comma, as the user's settings can give a window program
// (Qt takes the user's locale for the C library at start-up).
#pragma once

#include "tests/common/scoped_temp_dir.h"

// Made in a temporary folder and set as the process's LC_NUMERIC while the object lives; the C
// locale again afterwards. Active() is false when no such locale could be made here.
class ScopedCommaNumbers {
 public:
  ScopedCommaNumbers();
  ~ScopedCommaNumbers();
  ScopedCommaNumbers(const ScopedCommaNumbers&) = delete;
  ScopedCommaNumbers& operator=(const ScopedCommaNumbers&) = delete;

  bool Active() const { return active_; }

 private:
  ScopedTempDir folder_;
  bool active_ = false;
};
