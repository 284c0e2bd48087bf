// The mixing server for the shell's tests: registered for this test only (a private settings
// home), so the composer's client finds it as it does at home; and the server processes it runs.
#pragma once

#include <sys/types.h>

#include <set>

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

  // A mixing server of this build that started after the environment was made; 0 when there is
  // none.
  pid_t ServerProcess() const;
  // The process has ended (gone, or ended and not yet collected).
  static bool ProcessGone(pid_t pid);

 private:
  ScopedTempDir config_;
  std::set<pid_t> servers_before_;
};

}  // namespace songloom
