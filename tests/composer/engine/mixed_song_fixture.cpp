// A song held by a real mixing server.
#include "tests/composer/engine/mixed_song_fixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/engine/track_edit.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/random.h"
#include "tests/common/process_end.h"
#include "tests/common/server_processes.h"
#include "tests/common/suite_variable.h"
#include "wave_core/wave.h"
#include "wave_core/wave_pack.h"

using namespace platform::localserver;
using namespace platform;
using namespace wavecore;
using namespace blendrick;
using namespace songloom;

namespace {

using namespace std::chrono_literals;

// Asks with a fresh list every 20 ms until the answer has an element beyond position 0. After 60
// seconds the last answer is returned even if empty, and no failure is raised, so the caller has
// to check for an empty list itself.
template <typename Ready>
LongLst WaitFor(Ready ask) {
  const auto until = std::chrono::steady_clock::now() + 60s;
  for (;;) {
    LongLst list;
    ask(list);
    // The clock is read after the question, so at least one question is asked and an answer that
    // arrives late still counts.
    if (list.Upper() > 0 || std::chrono::steady_clock::now() > until) return list;
    std::this_thread::sleep_for(20ms);
  }
}

// The total never shrinks when a track goes: the edited one may be longer, silent there.
void ExpectSameTotal(const WaveType& edited, const WaveType& fresh) {
  ASSERT_GE(edited.Length, fresh.Length);
  // Two empty totals would compare equal and prove nothing.
  ASSERT_GT(fresh.Length, 0);
  int32_t first_difference = 0;
  for (int32_t i = 1; i <= edited.Length && first_difference == 0; ++i) {
    // Past the end of the fresh total the edited one must be silent: with lengths 5 and 3,
    // positions 4 and 5 have to be 0. Positions count from 1, which leaves 0 free to mean no
    // difference. The left channel is enough because the fixture's output is mono.
    const Sample want = i <= fresh.Length ? fresh.Left[i] : Sample{0};
    if (edited.Left[i] != want) first_difference = i;
  }
  EXPECT_EQ(first_difference, 0) << "totals differ from sample " << first_difference;
}

}  // namespace

Value TaskLog::Invoke(int32_t member, ArgList& args) {
  if (member == MemberNumber<kMixerMembers, &MixerInterface::InjectTrackData>()) {
    // Logged before the call is passed on, so a task whose call throws is in the log too.
    Tasks.push_back(
        {.number = std::get<int32_t>(args[0].Val), .track = std::get<int32_t>(args[1].Val)});
  }
  return server_->Invoke(member, args);
}

std::shared_ptr<TaskLog> RegisterSongWithNewServer() {
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/" + kMixerProgram;
  auto log = std::make_shared<TaskLog>(CreateServerObject(kMixerClassId, blendrick));
  // This destroys the client held so far; a caller that still needs it must move it out first. The
  // log is in place before the song is registered, so the registration's own tasks are recorded as
  // well.
  LocalMixer = std::make_unique<LocalMixerClass>(log);
  Mixer_RegisterSong(*LocalMixer, nullptr);
  return log;
}

void RegisterMixingServer() {
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/" + kMixerProgram;
  ASSERT_EQ(RunServerProgram(blendrick, "/RegServer"), 0);
}

std::vector<pid_t> MixingServers(const ScopedTempDir& config) {
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/" + kMixerProgram;
  std::vector<pid_t> found = ServerProcesses(blendrick, config.Path());
  // A registered server runs under the path its registration wrote, the program's own.
  const std::string own = std::filesystem::weakly_canonical(blendrick);
  // When both paths are the same, a second search would list each process twice, and
  // KillMixingServer would then refuse to act on a single server.
  if (own != blendrick) {
    for (const pid_t pid : ServerProcesses(own, config.Path())) found.push_back(pid);
  }
  return found;
}

pid_t KillMixingServer(const ScopedTempDir& config) {
  const std::vector<pid_t> servers = MixingServers(config);
  if (servers.size() != 1) return 0;
  ::kill(servers[0], SIGKILL);
  return ProcessEnds(servers[0]) ? servers[0] : 0;
}

bool MixedWorkDone(const ObjectRef& server) {
  const TypedProxy<kMixerMembers> mixer(server);
  mixer.Call<&MixerInterface::WorkingStatusLet>(0);
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (mixer.Call<&MixerInterface::WorkingStatusGet>() != MixerStatus_Idle) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

LongLst MixedTrack(int32_t n) {
  return WaitFor([n](LongLst& list) {
    int32_t track = n;
    // The range variables are set anew for each question because the call takes them by reference
    // and may write back into them.
    int32_t whole = 0;
    int32_t also_whole = 0;
    LocalMixer->ExtractWavTrack(track, whole, also_whole, list);
  });
}

LongLst MixedTotal() {
  return WaitFor([](LongLst& list) {
    int32_t from = 0;
    int32_t to = 0;
    LocalMixer->ExtractWavTotal(from, to, list);
  });
}

void MixedSongTest::SetUp() {
  // The class is not registered for this test: the server program is started by its path.
  ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  OutBits = 16;
  OutChannels = 1;
  OutSampleRate = 11025;
  SharedRandom().Seed(17);
  Song_New(Song);
  SongChanged = false;
  LastSelectedTrack = 0;
  // The copy buffers outlive a song: an earlier test's copies are no test's to paste.
  CopiedTrackReady = false;
  CopiedCycleReady = false;
  CopiedPlayPosReady = false;
  CopiedPatternReady = false;
  // Comes last: the registration sends the format and the song as they stand at this moment.
  log_ = RegisterSongWithNewServer();
}

void MixedSongTest::TearDown() {
  // The client is a global and would outlive the fixture. The log keeps its own reference to the
  // server until the fixture's members are destroyed.
  LocalMixer.reset();
}

void MixedSongTest::ExpectServerHoldsTheSong() {
  std::vector<LongLst> edited;
  for (int32_t n = 1; n <= Song.TrackCount; ++n) edited.push_back(MixedTrack(n));
  const LongLst edited_total = MixedTotal();
  LongLst beyond;
  int32_t next = Song.TrackCount + 1;
  int32_t whole = 0;
  int32_t also_whole = 0;
  // Asked directly, not through MixedTrack: the expected answer is empty, and waiting for it would
  // take the full minute.
  LocalMixer->ExtractWavTrack(next, whole, also_whole, beyond);
  EXPECT_EQ(beyond.Upper(), 0) << "the server holds a track the song does not";

  const SongType song = Song;
  // Moved out so that registering with the second server does not destroy the client of the first.
  auto kept = std::move(LocalMixer);
  RegisterSongWithNewServer();
  for (int32_t n = 1; n <= Song.TrackCount; ++n) {
    const LongLst& held = edited[static_cast<size_t>(n - 1)];
    // Two lists that both timed out would be equal, so the edited one must hold something first.
    EXPECT_GT(held.Upper(), 0) << "track " << n << " never mixed";
    EXPECT_TRUE(held == MixedTrack(n)) << "track " << n;
  }
  ExpectSameTotal(Wave_FromLongLst(edited_total), Wave_FromLongLst(MixedTotal()));
  // The song as the edits left it, but for the sent stamps of the new registration.
  Song = song;
  // Drops the second server's client and puts the first back, so the test can go on editing; log_
  // was never changed and still records the first server's tasks. A failed assertion in
  // ExpectSameTotal leaves just that helper, so this restoring still happens.
  LocalMixer = std::move(kept);
}
