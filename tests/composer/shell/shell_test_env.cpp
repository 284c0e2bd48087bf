// The shell tests' private mixing-server registration.
#include "tests/composer/shell/shell_test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "composer/engine/local_mixer.h"
#include "platform/app_error.h"
#include "platform/localserver/dispatch.h"
#include "platform/run_program.h"
#include "tests/common/suite_variable.h"

namespace songloom {

namespace {

// The state letter of a process from /proc, or ' ' when it is not there.
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return ' ';
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return ' ';
  return line[close + 2];
}

class GoneServer final : public platform::localserver::Dispatch {
 public:
  platform::localserver::Value Invoke(int32_t, platform::localserver::ArgList&) override {
    throw platform::AppError(462, kGoneServerError);
  }
};

std::string ServerProgram() {
  return std::filesystem::weakly_canonical(SuiteVariable("SUITE_BIN_DIR") + "/blendrick");
}

// The running mixing servers of this build.
std::set<pid_t> Servers() {
  std::set<pid_t> servers;
  const std::string program = ServerProgram();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", error);
    if (error || exe.string() != program) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
    if (!ShellTestEnv::ProcessGone(pid)) servers.insert(pid);
  }
  return servers;
}

}  // namespace

ShellTestEnv::ShellTestEnv() {
  ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/blendrick";
  EXPECT_EQ(platform::RunProgram({blendrick, "/RegServer"}, std::chrono::seconds(20)), 0);
  servers_before_ = Servers();
}

ShellTestEnv::~ShellTestEnv() {
  LocalMixer.reset();
}

pid_t ShellTestEnv::ServerProcess() const {
  for (pid_t pid : Servers()) {
    if (!servers_before_.count(pid)) return pid;
  }
  return 0;
}

bool ShellTestEnv::ProcessGone(pid_t pid) {
  const char state = StateOf(pid);
  return state == ' ' || state == 'Z' || state == 'X';
}

void UseGoneMixer() {
  LocalMixer = std::make_unique<LocalMixerClass>(std::make_shared<GoneServer>());
}

}  // namespace songloom
