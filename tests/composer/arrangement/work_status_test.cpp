// The working-status timer: the mixing server's status as text and lamp, and the next poll.
#include <QTimer>
#include <optional>

#include "composer/engine/local_mixer.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/member_table.h"
#include "tests/composer/arrangement/arrangement_test_env.h"

using namespace songloom;
using namespace platform::localserver;

namespace {

using WorkStatTimer = ArrangementTest;

}  // namespace

// Drives the timer's handler by hand, with a server whose status the test sets, and reads text and
// lamp from the mother window and the next interval from the timer.
TEST_F(WorkStatTimer, EachStatusItsTextLampAndInterval) {
  MakeSong(1, 50, {0}, 1000);
  TracksFrm& w = Open();
  EXPECT_TRUE(w.WorkStatTimer->isActive());
  EXPECT_EQ(w.WorkStatTimer->interval(), 300);
  auto server = std::make_shared<StatusServer>();
  LocalMixer = std::make_unique<LocalMixerClass>(server);
  // The two mixing statuses are polled every 200 ms, the resting ones every 500. The last row's
  // 500 is also what the unknown status is compared with.
  const struct {
    int32_t Status;
    const char* Text;
    WorkStatusBall Lamp;
    int Interval;
  } cases[] = {
      {.Status = 1, .Text = "Mixing Track", .Lamp = WorkStatusBall::Red, .Interval = 200},
      {.Status = 2, .Text = "Mixing All", .Lamp = WorkStatusBall::RedGreen, .Interval = 200},
      {.Status = 3, .Text = "Ready", .Lamp = WorkStatusBall::Green, .Interval = 500},
      {.Status = 0, .Text = "Waiting", .Lamp = WorkStatusBall::Red, .Interval = 500},
  };
  for (const auto& c : cases) {
    server->Status = c.Status;
    w.WorkStatTimer_Timer();
    EXPECT_EQ(mother.WorkStatus, c.Text);
    EXPECT_EQ(mother.Lamp, c.Lamp) << c.Text;
    EXPECT_EQ(w.WorkStatTimer->interval(), c.Interval) << c.Text;
  }
  // A status outside 0 to 3 leaves the text and the interval as they were: 500, from the "Waiting"
  // row before it.
  server->Status = 7;
  mother.WorkStatus = "unchanged";
  w.WorkStatTimer_Timer();
  EXPECT_EQ(mother.WorkStatus, "unchanged");
  EXPECT_EQ(w.WorkStatTimer->interval(), 500);
  // The mixer is a global, so it must not stay behind for the next test.
  LocalMixer.reset();
}

// A poll that fails shows no message. A server that has gone shows the red lamp and "Mixer
// Stopped", polled like "Waiting"; any other failure leaves the last status in place.
TEST_F(WorkStatTimer, AFailedPollShowsAServerThatHasGoneAsStopped) {
  MakeSong(1, 50, {0}, 1000);
  TracksFrm& w = Open();
  const struct {
    platform::AppError Failure;
    const char* Text;
  } cases[] = {
      {.Failure = platform::AppError(440, "Automation error"), .Text = "Mixing All"},
      {.Failure = platform::AppError(462, "The mixing server has gone"), .Text = "Mixer Stopped"},
  };
  for (const auto& c : cases) {
    auto server = std::make_shared<StatusServer>();
    // A good poll comes first, leaving "Mixing All", the two-coloured lamp and 200 ms, so each
    // failure has a known state to keep or replace.
    server->Status = 2;
    LocalMixer = std::make_unique<LocalMixerClass>(server);
    w.WorkStatTimer_Timer();
    // From here a poll fails. Error 440 keeps the state above; 462 replaces it with the red lamp
    // and 500 ms.
    server->Failure = c.Failure;
    w.WorkStatTimer_Timer();
    EXPECT_EQ(mother.WorkStatus, c.Text);
    EXPECT_EQ(mother.Lamp,
              c.Failure.Number == 462 ? WorkStatusBall::Red : WorkStatusBall::RedGreen);
    EXPECT_EQ(w.WorkStatTimer->interval(), c.Failure.Number == 462 ? 500 : 200);
  }
  EXPECT_TRUE(sink.Messages.empty());
  LocalMixer.reset();
}
