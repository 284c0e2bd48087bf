// The blendrick program: registration, creation by class identifier, a song-sized track across
// the process boundary and back, and the server's end when released or when its client dies.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/localserver/peer.h"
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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Starts blendrick as its clients do, on descriptor 3, but short of memory: its address space
// held to 2 GB, or under the address sanitizer (which needs far more address space) no single
// allocation above 64 MB. Returns the client's end of the socket.
int StartShortOfMemory(pid_t& server) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    if (std::strncmp(*v, "ASAN_OPTIONS=", 13) != 0) variables.emplace_back(*v);
  }
  variables.emplace_back("ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=64");
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string path = BlendrickPath();
  std::string serve = "-Embedding";
  char* argv[] = {path.data(), serve.data(), nullptr};
  server = ::fork();
  if (server == 0) {
    ::dup2(ends[1], 3);
    const rlimit two_gigabytes{.rlim_cur = rlim_t{2} << 30, .rlim_max = rlim_t{2} << 30};
    if (!kAddressSanitizer) ::setrlimit(RLIMIT_AS, &two_gigabytes);
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  return ends[0];
}

// Writes a Call frame of `bytes` bytes (after its byte count) to the object: its head, then
// zeros, which fill the arguments whose leading bytes `argument` holds.
void WriteCall(int fd, uint32_t tag, uint32_t object, uint32_t bytes, const std::string& argument) {
  std::string head;
  const auto put = [&head](const auto value) {
    head.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(bytes);
  put(uint8_t{2});  // a call
  put(tag);
  put(object);
  put(int32_t{1});
  head += argument;
  const std::vector<char> zeros(1 << 20);
  std::size_t left = sizeof bytes + bytes;
  for (std::size_t at = 0; left > 0;) {
    const std::size_t piece = std::min(left, at < head.size() ? head.size() - at : zeros.size());
    const char* from = at < head.size() ? head.data() + at : zeros.data();
    const ssize_t written = ::write(fd, from, piece);
    ASSERT_GT(written, 0);
    at += static_cast<std::size_t>(written);
    left -= static_cast<std::size_t>(written);
  }
}

// The next frame the server sends, decoded.
Message ReadFrame(int fd) {
  const auto read_all = [fd](char* to, std::size_t count) {
    while (count > 0) {
      const ssize_t got = ::read(fd, to, count);
      if (got <= 0) return false;
      to += got;
      count -= static_cast<std::size_t>(got);
    }
    return true;
  };
  uint32_t count = 0;
  std::string payload;
  if (read_all(reinterpret_cast<char*>(&count), sizeof count)) {
    payload.resize(count);
    if (!read_all(payload.data(), count)) payload.clear();
  }
  class NoObjects : public ObjectMapper {
    WireObject ToWire(const ObjectRef&) override { return {}; }
    ObjectRef FromWire(WireObject) override { return nullptr; }
  } none;
  return DecodeMessage(payload, none);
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

// A stereo wave of n positions of which every step-th one sounds, the last among them; the
// rest are 0.
WaveType Spaced(int32_t n, int32_t step) {
  WaveType wave;
  wave.Length = n;
  wave.Left.Redim(n);
  wave.Right.Redim(n);
  for (int32_t i = step; i <= n; i += step) {
    wave.Left[i] = static_cast<Sample>(i % 20000 + 1);
    wave.Right[i] = static_cast<Sample>(-(i % 30000) - 1);
  }
  return wave;
}

// The description of the error the call raised; "answered" when it raised none.
template <typename Call>
std::string Refusal(Call call) {
  try {
    call();
  } catch (const AppError& error) {
    return error.Description;
  }
  return "answered";
}

// Held to frames of 1 MB (of which 960 kB of arrays): a total of 982 000 stereo positions
// (3.9 MB packed) fails at mixing, and a track of 240 000 positions whose every fourth one
// sounds fits as a total but not in its compacted form (a run for every sounding position).
// Each is answered "Out of memory" at once, and the server goes on answering.
TEST_F(BlendrickTest, WavesLongerThanAFrameCarriesAreAnsweredOutOfMemory) {
  ::setenv("SUITE_FRAME_LIMIT", "1048576", 1);
  const auto mixer = NewMixer();
  ::unsetenv("SUITE_FRAME_LIMIT");
  const auto total = [&mixer](int32_t& to) {
    LongLst packed(0);
    int32_t from = 0;
    to = 0;
    mixer.Call<&MixerInterface::ExtractWavTotal>(from, to, packed);
    return Wave_FromLongLst(packed, WaveFormat{});
  };
  const auto whole_track = [&mixer] {
    LongLst packed(0);
    mixer.Call<&MixerInterface::ExtractWavTrack>(1, 0, 0, packed);
  };
  Inject(mixer, MixTask_Format, 0, {0, 16, 2, 44100, std::bit_cast<int32_t>(0.01f), 100});
  Inject(mixer, MixTask_TrackClone, 0, {0});

  const WaveType dense = Spaced(100'000, 1);
  LongLst packed;
  Wave_ToLongLst(dense, packed);
  Inject(mixer, MixTask_SourceWav, 1, std::move(packed));
  // At ticks 0, 1000 and 2000: song positions 1, 441 001 and 882 001.
  Inject(mixer, MixTask_TrackData, 1,
         {0, 1, 0, 100, 100, 3, 0, 0, 100, 1000, 0, 100, 2000, 0, 100});
  ASSERT_TRUE(WorkDone(mixer));
  const auto started = std::chrono::steady_clock::now();
  int32_t to = 0;
  EXPECT_EQ(Refusal([&] { total(to); }), "Out of memory");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(mixer.Call<&MixerInterface::WorkingStatusGet>(), MixerStatus_Idle);

  const WaveType spaced = Spaced(240'000, 4);
  Wave_ToLongLst(spaced, packed);
  Inject(mixer, MixTask_SourceWav, 1, std::move(packed));
  Inject(mixer, MixTask_TrackData, 1, {0, 1, 0, 100, 100, 1, 0, 0, 100});
  ASSERT_TRUE(WorkDone(mixer));
  const WaveType sum = total(to);
  EXPECT_EQ(to, 240'000);
  EXPECT_TRUE(sum.Left == spaced.Left && sum.Right == spaced.Right);
  EXPECT_EQ(Refusal(whole_track), "Out of memory");
  EXPECT_EQ(mixer.Call<&MixerInterface::WorkingStatusGet>(), MixerStatus_Idle);
  // A range of it that fits goes.
  LongLst cut(0);
  mixer.Call<&MixerInterface::ExtractWavTrack>(1, 1, 1000, cut);
  WaveType part = Wave_FromLongLst(cut, WaveFormat{});
  Wave_Expand(part);
  ASSERT_EQ(part.Length, 1000);
  for (int32_t i = 1; i <= 1000; ++i) ASSERT_EQ(part.Left[i], spaced.Left[i]) << i;
}

TEST_F(BlendrickTest, ServerEndsWhenItsObjectIsReleased) {
  auto mixer = std::make_unique<Mixer>(NewMixer());
  EXPECT_EQ(ServerProcesses(BlendrickPath(), config_.Path()).size(), 1u);
  mixer.reset();
  EXPECT_TRUE(ServersEnd(config_.Path()));
}

// A call of an array the server has no memory for (the sanitizer's limit stops it as it comes
// in, the address space limit as it is decoded): it is answered "Out of memory", and the
// server goes on answering.
TEST_F(BlendrickTest, ACallItHasNoMemoryForIsAnsweredAndTheServerGoesOn) {
  pid_t server = 0;
  const int fd = StartShortOfMemory(server);
  ASSERT_GE(fd, 0);
  auto mixer = std::make_unique<Mixer>(std::make_shared<Peer>(fd)->CreateRemote(kMixerClassId));
  const uint32_t object = std::static_pointer_cast<Proxy>(mixer->Object())->Id();
  // The frames below are written and read whole; the connection itself never waits on a read or
  // write of its own.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  // One argument by reference (0) of kind 7 (longs), its lower bound, its count, the longs.
  // Twice the sanitizer's limit, or as much as a frame may hold.
  const uint32_t longs = kAddressSanitizer ? 32u << 20 : (kMaxFrameBytes - 64) / 4;
  std::string argument;
  const auto put = [&argument](const auto value) {
    argument.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(uint32_t{1});
  put(uint8_t{0});
  put(uint8_t{7});
  put(int32_t{0});
  put(longs);
  for (const uint32_t tag : {1001u, 1002u}) {
    SCOPED_TRACE(tag);
    WriteCall(fd, tag, object, 17 + 10 + 4 * longs, argument);
    const Message answer = ReadFrame(fd);
    EXPECT_EQ(answer.Kind, MessageKind::Fault);
    EXPECT_EQ(answer.Tag, tag);
    EXPECT_EQ(answer.Text, "Out of memory");
    mixer->Call<&MixerInterface::WorkingStatusLet>(static_cast<int32_t>(tag));
    EXPECT_EQ(mixer->Call<&MixerInterface::WorkingStatusGet>(), static_cast<int32_t>(tag));
  }
  // Released, it ends as it should, not by a signal.
  mixer.reset();
  int status = -1;
  ASSERT_EQ(::waitpid(server, &status, 0), server);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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
