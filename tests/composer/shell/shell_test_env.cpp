// The shell tests' private mixing-server registration.
#include "tests/composer/shell/shell_test_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "platform/app_error.h"
#include "platform/localserver/dispatch.h"
#include "platform/run_program.h"
#include "tests/common/server_processes.h"
#include "tests/common/suite_variable.h"

namespace songloom {

namespace {

class GoneServer final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t, platform::localserver::ArgList&) override {
    throw platform::AppError(462, kGoneServerError);
  }
};

std::string ServerProgram() {
  return std::filesystem::weakly_canonical(SuiteVariable("SUITE_BIN_DIR") + "/blendrick");
}

}  // namespace

ShellTestEnv::ShellTestEnv() {
  ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/blendrick";
  EXPECT_EQ(platform::RunProgram({blendrick, "/RegServer"}, std::chrono::seconds(20)), 0);
}

ShellTestEnv::~ShellTestEnv() {
  LocalMixer.reset();
}

pid_t ShellTestEnv::ServerProcess() const {
  const std::vector<pid_t> servers = ServerProcesses(ServerProgram(), config_.Path());
  return servers.empty() ? 0 : servers.front();
}

void UseGoneMixer() {
  LocalMixer = std::make_unique<LocalMixerClass>(std::make_shared<GoneServer>());
}

}  // namespace songloom
