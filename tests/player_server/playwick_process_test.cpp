// The playwick program: registration, creation by class identifier, an image built and fetched
// across the process boundary with its events, and the server's end when released or when its
// client dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/app_error.h"
#include "platform/localserver/local_server.h"
#include "platform/localserver/server_registry.h"
#include "player_server/player_interface.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/server_processes.h"
#include "tests/common/suite_variable.h"
#include "tests/player_server/play_dll_client.h"

using namespace platform::localserver;
using namespace platform;
using namespace playwick;
using namespace wavecore;

namespace {

using namespace std::chrono_literals;

// Also the key for finding the server: the registered path is compared with this string, and
// process lookups are given it.
std::string PlaywickPath() {
  return SuiteVariable("SUITE_BIN_DIR") + "/" + kPlayerProgram;
}

// Registers the real program for each test under a configuration directory of its own. The
// variable is set before the program runs because a child process inherits the environment, and
// process lookups are given the same directory.
class PlaywickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    ASSERT_EQ(RunServerProgram(PlaywickPath(), "/RegServer"), 0);
  }

  // Created by class identifier alone: the program named here does not exist.
  std::shared_ptr<Proxy> NewPlayer() {
    // The same call throws once the program is unregistered, so its success shows that the path
    // came from the registration.
    return CreateServerObject(kPlayDllClassId, "no-such-program");
  }
  std::vector<pid_t> Servers() const { return ServerProcesses(PlaywickPath(), config_.Path()); }

  ScopedTempDir config_;
};

TEST_F(PlaywickTest, RegistersItselfAndBuildsImagesForItsClient) {
  EXPECT_EQ(RegisteredServerPath(kPlayDllClassId), PlaywickPath());
  const auto player = NewPlayer();
  RecordedEvents events;
  player->Advise(&events);
  PlayDllClient client(player);
  client.SetLoopDelay(100);
  const ClientWave wave = RampWave(16, 1, 22050, 1000);
  ASSERT_TRUE(client.WriteWaveMemo(wave, false, false));
  // Raised inside the call, so here before it returned.
  EXPECT_EQ(events.Events,
            (std::vector<std::string>{"S2|Writing to Play Buffer", "S2|Done", "S1|"}));
  const std::vector<uint8_t> bytes = BytesOf(client.GetLastPlayedStream());
  // 100 ms at 22050 Hz adds 2205 silent frames, giving 6410 data bytes. The image is 6454 bytes
  // and the list 6456, the last two being padding.
  const uint32_t data_bytes = (1000 + 2205) * 2;
  ASSERT_EQ(bytes.size(), (44 + data_bytes) / 4 * 4 + 4);
  EXPECT_EQ(ReadU32(bytes, 40), data_bytes);
  // The last sample before the silence, at byte 44 + 2 * 999 = 2042. RampWave makes it 1001.
  EXPECT_EQ(static_cast<int16_t>(bytes[44 + 2 * 999] | bytes[45 + 2 * 999] << 8), wave.Left[999]);
  // events is declared after player and would be destroyed first, so it is detached before the
  // scope ends.
  player->Unadvise(&events);

  // Unregistering works while a server is still held by this client. Afterwards the path is empty
  // and no new object can be made.
  ASSERT_EQ(RunServerProgram(PlaywickPath(), "/UnRegServer"), 0);
  EXPECT_EQ(RegisteredServerPath(kPlayDllClassId), "");
  EXPECT_THROW(NewPlayer(), AppError);
  EXPECT_NE(RunServerProgram(PlaywickPath(), ""), 0);
}

TEST_F(PlaywickTest, ServerEndsWhenItsObjectIsReleased) {
  auto player = NewPlayer();
  EXPECT_EQ(Servers().size(), 1u);
  // Drops the only reference to the proxy. The server may take a moment to leave, so its end is
  // awaited for up to ten seconds.
  player.reset();
  EXPECT_TRUE(NoServerWithin(PlaywickPath(), config_.Path(), 10s));
}

TEST_F(PlaywickTest, ServerEndsWhenItsClientDies) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The object is created in the child, so the server's client is a process that can be killed
  // without ending the test.
  const pid_t client = ::fork();
  if (client == 0) {
    const auto player = CreateServerObject(kPlayDllClassId, "no-such-program");
    // A completed call shows that the server is serving before the byte tells the parent so.
    PlayDllClient(player).SetLoopPlayOn(true);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has its object. Counting servers earlier could find none.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(Servers().size(), 1u);
  ::kill(client, SIGKILL);
  ::waitpid(client, nullptr, 0);
  // SIGKILL lets the client run no destructors, so no release is sent and the server has to notice
  // the loss by itself.
  EXPECT_TRUE(NoServerWithin(PlaywickPath(), config_.Path(), 10s));
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
