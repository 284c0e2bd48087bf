// The mixing server for the shell's tests: registered for this test only (a private settings
// home), so the composer's client finds it as it does at home; and the server processes it runs.
#pragma once

#include <sys/types.h>

#include "tests/common/scoped_temp_dir.h"

namespace songloom {

// What every call of a mixing server that has gone fails with.
inline constexpr char kGoneServerError[] = "The mixing server has gone";
// Makes LocalMixer a client of a server that has gone.
void UseGoneMixer();

class ShellTestEnv {
 public:
  ShellTestEnv();
  ~ShellTestEnv();

  // The mixing server of this build started under this environment's registration; 0 when none
  // runs.
  pid_t ServerProcess() const;

 private:
  ScopedTempDir config_;
};

}  // namespace songloom
