// The shell tests' private mixing-server registration.
#include "tests/composer/shell/shell_test_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "platform/app_error.h"
#include "platform/localserver/dispatch.h"
#include "platform/run_program.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/engine/mixed_song_fixture.h"

namespace songloom {

namespace {

// Gives a test its own registration of the mixing server and a way to make its calls fail. The
// environment points the settings home at a temporary directory and runs the server's registration
// there, so build it before the server is looked up.
class GoneServer final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t, platform::localserver::ArgList&) override {
    throw platform::AppError(462, kGoneServerError);
  }
};

}  // namespace

ShellTestEnv::ShellTestEnv() {
  ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/blendrick";
  EXPECT_EQ(platform::RunProgram({blendrick, "/RegServer"}, std::chrono::seconds(20)), 0);
}

ShellTestEnv::~ShellTestEnv() {
  // Members die after this body, so the client is released while the private settings directory
  // still exists.
  LocalMixer.reset();
}

pid_t ShellTestEnv::ServerProcess() const {
  // Servers are looked up by this environment's directory; the first one found is reported.
  const std::vector<pid_t> servers = MixingServers(config_);
  return servers.empty() ? 0 : servers.front();
}

void UseGoneMixer() {
  LocalMixer = std::make_unique<LocalMixerClass>(std::make_shared<GoneServer>());
}

}  // namespace songloom
