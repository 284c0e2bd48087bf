// The warpwheel program with the real playing server: creation by class identifier, an image
// made inside NewMsg with the player's messages passed on, and the ends of both servers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "instrument_maker/instrument_maker_interface.h"
#include "platform/app_error.h"
#include "platform/localserver/local_server.h"
#include "player_server/player_interface.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/server_processes.h"
#include "tests/common/standard_instruments.h"
#include "tests/common/suite_variable.h"
#include "tests/instrument_maker/maker_client.h"

using namespace platform::localserver;
using namespace platform;
using namespace warpwheel;

namespace {

using namespace std::chrono_literals;
using Longs = BoundedArray<int32_t>;

// Tests the maker and player servers as separate processes, run from the suite's program
// directory. The fixture registers both programs, and creating a maker object starts one process
// of each. The tests then follow the link between them: an instrument made through NewMsg with its
// events returned to the client, and the ends of both processes after a release, a killed client
// or a killed maker. The temporary configuration directory has to be in the environment before the
// programs run, because it also picks out this test's processes when they are counted.
std::string ProgramPath(const char* name) {
  return SuiteVariable("SUITE_BIN_DIR") + "/" + name;
}

class WarpwheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    ASSERT_EQ(RunServerProgram(player_, "/RegServer"), 0);
    ASSERT_EQ(RunServerProgram(maker_, "/RegServer"), 0);
  }
  void TearDown() override {
    RunServerProgram(maker_, "/UnRegServer");
    RunServerProgram(player_, "/UnRegServer");
  }

  std::shared_ptr<Proxy> NewMaker() { return CreateServerObject(kInstrMakClassId, "no-such"); }
  bool BothEndWithin(std::chrono::milliseconds within) const {
    // The waits run one after the other, so this can take up to twice the given time.
    return NoServerWithin(maker_, config_.Path(), within) &&
           NoServerWithin(player_, config_.Path(), within);
  }

  ScopedTempDir config_;
  const std::string player_ = ProgramPath(playwick::kPlayerProgram);
  const std::string maker_ = ProgramPath(kInstrumentMakerProgram);
};

TEST_F(WarpwheelTest, MakesAnInstrumentAtOnceAndPassesThePlayersMessagesOn) {
  auto maker = NewMaker();
  EXPECT_EQ(ServerProcesses(maker_, config_.Path()).size(), 1u);
  EXPECT_EQ(ServerProcesses(player_, config_.Path()).size(), 1u);
  MakerClient client({StandardInstrument("graph")});
  {
    EventBinding<kInstrMakEvents> binding(maker, client);
    TypedProxy<kInstrMakMembers> calls(maker);
    int32_t question = MakeMsg_MakeInstrument;
    // Carries both the request and the result: the seven longs sent are replaced by the WAV image,
    // of which indexes 0 and 10 are read below.
    Longs answer{.Lower = 0, .Items = {1, 1, 0, 100, 100, 0, 0}};
    calls.Call<&InstrMakInterface::NewMsg>(question, answer);
    ASSERT_GT(answer.Upper(), 11);
    EXPECT_EQ(answer[0], 0x46464952);  // "RIFF"
    // Long 10 is byte 40 of the 44-byte WAV header, and 22050 mono samples of 16 bits take 44100
    // bytes.
    EXPECT_EQ(answer[10], 2 * 22050);  // the data bytes of 0.5 s
    EXPECT_EQ(CountEvents(client.Events, "S2|Writing to Play Buffer"), 1);
    EXPECT_EQ(client.Events.back(), "S1|");
  }
  maker.reset();
  EXPECT_TRUE(BothEndWithin(10s));
}

TEST_F(WarpwheelTest, AKilledClientEndsBothServers) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t client = ::fork();
  if (client == 0) {
    // The child holds the object and sleeps until it is killed, so its destructors do not run and
    // the servers must notice the lost client themselves.
    const auto maker = NewMaker();
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has its object; killing it sooner could leave no server to watch.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(ServerProcesses(maker_, config_.Path()).size(), 1u);
  ::kill(client, SIGKILL);
  ::waitpid(client, nullptr, 0);
  EXPECT_TRUE(BothEndWithin(10s));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(WarpwheelTest, AKilledServerGivesTheClient462) {
  const auto maker = NewMaker();
  const std::vector<pid_t> servers = ServerProcesses(maker_, config_.Path());
  ASSERT_EQ(servers.size(), 1u);
  ::kill(servers[0], SIGKILL);
  // The process must be gone before the call, or the call might still be answered.
  EXPECT_TRUE(NoServerWithin(maker_, config_.Path(), 10s));
  TypedProxy<kInstrMakMembers> calls(maker);
  Longs answer{.Lower = 0, .Items = {0}};
  try {
    calls.Call<&InstrMakInterface::Wave_GetLastPlayedInLong>(answer);
    FAIL() << "a call on a dead server returned";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, 462);
  }
  // The playing server's client is gone too.
  EXPECT_TRUE(NoServerWithin(player_, config_.Path(), 10s));
}

}  // namespace
