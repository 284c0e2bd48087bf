// A song held by a real mixing server (the blendrick program), for the tests of the operations
// that keep the server's track table in step with the song.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <vector>

#include "platform/localserver/dispatch.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/engine/recording_views.h"
#include "wave_core/long_lst.h"

using namespace platform::localserver;
using namespace platform;
using namespace wavecore;

// Passes every call on to the server and keeps the tasks of InjectTrackData as (task, track).
class TaskLog final : public Dispatch {
 public:
  explicit TaskLog(ObjectRef server) : server_(std::move(server)) {}
  Value Invoke(int32_t member, ArgList& args) override;

  struct Task {
    int32_t number;
    int32_t track;
    bool operator==(const Task&) const = default;
  };
  std::vector<Task> Tasks;

 private:
  ObjectRef server_;
};

// Output format 16 bits, mono, 11025 Hz; a new song of two tracks (a step cycle current, a bar
// cycle) registered with a new server as start-up does; recording views and message sink.
class MixedSongTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Waits until the server has rendered every track and added it to the total, then expects
  // each track and the total to equal what a new server holds after registering the song as
  // it now is; and that the server holds no track beyond the song's.
  void ExpectServerHoldsTheSong();

  ScopedTempDir config_;
  RecordingMessageSink messages_;
  RecordingViews views_;
  std::shared_ptr<TaskLog> log_;
};

// A new mixing server with every track of the song registered (ResetAll, FormatChanged, then
// TrackClone, SourceWavChanged and TrackDataChanged for each) as LocalMixer.
std::shared_ptr<TaskLog> RegisterSongWithNewServer();

// Registers the server program in the test's own registry folder, so that the composer's client
// starts a new server by class identifier, as at home.
void RegisterMixingServer();
// The mixing servers running for the test whose registry folder is config: every server a test
// starts inherits it.
std::vector<pid_t> MixingServers(const ScopedTempDir& config);
// Ends the test's one mixing server by its process id, as a crash or an out-of-memory kill
// would, and waits until it has gone. Its id; 0 when the test had not exactly one server, or it
// did not end.
pid_t KillMixingServer(const ScopedTempDir& config);
// Waits until the server has done all the work handed to it so far; false when that takes more
// than a minute. Its working status is cleared first: until its next tick it may still read idle
// from before the work came in.
bool MixedWorkDone(const ObjectRef& server);

// The packed track n, or the total with n 0, once the server has it ready; an empty list when it
// is not ready within a minute.
LongLst MixedTrack(int32_t n);
LongLst MixedTotal();
