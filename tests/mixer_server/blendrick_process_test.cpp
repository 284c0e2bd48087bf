// The blendrick program: registration, creation by class identifier, a song-sized track across
// the process boundary and back, and the server's end when released or when its client dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/localserver/server_registry.h"
#include "tests/common/process_end.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/server_processes.h"
#include "tests/common/suite_variable.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace platform::localserver;
using namespace platform;
using namespace wavecore;
using namespace blendrick;

namespace {

using namespace std::chrono_literals;

std::string BlendrickPath() {
  return SuiteVariable("SUITE_BIN_DIR") + "/" + kMixerProgram;
}

int RunBlendrick(const char* argument) {
  return RunServerProgram(BlendrickPath(), argument);
}

// True once every server of this test has ended.
bool ServersEnd(const std::string& config) {
  bool ended = true;
  for (const pid_t pid : ServerProcesses(BlendrickPath(), config))
    ended = ProcessEnds(pid) && ended;
  return ended;
}

using Mixer = TypedProxy<kMixerMembers>;

class BlendrickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    ASSERT_EQ(RunBlendrick("/RegServer"), 0);
  }

  // Created by class identifier alone: the program named here does not exist.
  Mixer NewMixer() { return Mixer(CreateServerObject(kMixerClassId, "no-such-program")); }

  ScopedTempDir config_;
};

void Inject(const Mixer& mixer, int32_t task, int32_t track, LongLst values) {
  mixer.Call<&MixerInterface::InjectTrackData>(task, track, std::move(values));
}

// Polls the status until it reads `status`; the limit only keeps a broken build from hanging.
bool StatusBecomes(const Mixer& mixer, int32_t status) {
  const auto until = std::chrono::steady_clock::now() + 120s;
  while (std::chrono::steady_clock::now() < until) {
    if (mixer.Call<&MixerInterface::WorkingStatusGet>() == status) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Waits until the server has done all the work handed to it so far. The status is cleared
// first: until the next tick it would still read idle from before the work came in.
bool WorkDone(const Mixer& mixer) {
  mixer.Call<&MixerInterface::WorkingStatusLet>(0);
  return StatusBecomes(mixer, MixerStatus_Idle);
}

TEST_F(BlendrickTest, RegistersItselfAndIsCreatedByClassIdentifier) {
  EXPECT_EQ(RegisteredServerPath(kMixerClassId), BlendrickPath());
  const auto mixer = NewMixer();
  mixer.Call<&MixerInterface::WorkingStatusLet>(42);
  EXPECT_EQ(mixer.Call<&MixerInterface::WorkingStatusGet>(), 42);
  // Its own timer runs: the first idle tick comes half a second after creation.
  EXPECT_TRUE(StatusBecomes(mixer, MixerStatus_Idle));

  ASSERT_EQ(RunBlendrick("/UnRegServer"), 0);
  EXPECT_EQ(RegisteredServerPath(kMixerClassId), "");
  EXPECT_THROW(NewMixer(), AppError);
  EXPECT_NE(RunBlendrick(""), 0);
}

TEST_F(BlendrickTest, ThirtyMegabyteTrackGoesThereAndComesBackRendered) {
  const auto mixer = NewMixer();
  // 7.5 million samples a channel, stereo: 30 MB packed.
  const int32_t n = 7'500'000;
  WaveType wave;
  wave.Length = n;
  wave.Left.Redim(n);
  wave.Right.Redim(n);
  for (int32_t i = 1; i <= n; ++i) {
    wave.Left[i] = static_cast<Sample>(i % 20000 + 1);
    wave.Right[i] = static_cast<Sample>(-(i % 30000) - 1);
  }
  LongLst packed;
  Wave_ToLongLst(wave, packed);
  ASSERT_GE(packed.Size() * sizeof(int32_t), 30'000'000u);

  Inject(mixer, MixTask_Format, 0, {0, 16, 2, 44100, std::bit_cast<int32_t>(0.01f), 100});
  Inject(mixer, MixTask_TrackClone, 0, {0});
  Inject(mixer, MixTask_SourceWav, 1, std::move(packed));
  Inject(mixer, MixTask_TrackData, 1, {0, 1, 0, 100, 100, 1, 0, 0, 100});
  ASSERT_TRUE(WorkDone(mixer));

  LongLst track(0);
  mixer.Call<&MixerInterface::ExtractWavTrack>(1, 0, 0, track);
  WaveType back = Wave_FromLongLst(track, WaveFormat{});
  // Handed out compacted: one run a channel, as no two zeros follow each other.
  EXPECT_TRUE(back.Compacted);
  ASSERT_EQ(back.LeftSegCount, 1);
  ASSERT_EQ(back.RightSegCount, 1);
  EXPECT_EQ(back.LeftSegs[1].SrcEnd, n);
  Wave_Expand(back);
  EXPECT_EQ(back.Length, n);
  EXPECT_TRUE(back.Left == wave.Left && back.Right == wave.Right);

  LongLst total(0);
  int32_t from = 0, to = 0;
  mixer.Call<&MixerInterface::ExtractWavTotal>(from, to, total);
  EXPECT_EQ(to, n);
  const WaveType sum = Wave_FromLongLst(total, WaveFormat{});
  EXPECT_TRUE(sum.Left == wave.Left && sum.Right == wave.Right);
}

TEST_F(BlendrickTest, ServerEndsWhenItsObjectIsReleased) {
  auto mixer = std::make_unique<Mixer>(NewMixer());
  EXPECT_EQ(ServerProcesses(BlendrickPath(), config_.Path()).size(), 1u);
  mixer.reset();
  EXPECT_TRUE(ServersEnd(config_.Path()));
}

TEST_F(BlendrickTest, ServerEndsWhenItsClientDies) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t client = ::fork();
  if (client == 0) {
    const Mixer mixer(CreateServerObject(kMixerClassId, "no-such-program"));
    Inject(mixer, MixTask_TrackClone, 0, {0});
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  // Only the child writes: when it fails before writing, the read ends instead of waiting.
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(ServerProcesses(BlendrickPath(), config_.Path()).size(), 1u);
  ::kill(client, SIGKILL);
  ::waitpid(client, nullptr, 0);
  EXPECT_TRUE(ServersEnd(config_.Path()));
  ::close(ready[0]);
}

}  // namespace
