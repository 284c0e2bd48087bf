// The working-status timer: the mixing server's status in the main window's status area, polled
// faster while the server works.
#include <QTimer>
#include <exception>

#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"

namespace songloom {

namespace {

struct WorkStatusShow {
  int32_t Status;
  const char* Text;
  WorkStatusBall Ball;
  int Interval;  // ms to the next poll
};

constexpr WorkStatusShow kWorkStatuses[] = {
    {.Status = 0, .Text = "Waiting", .Ball = WorkStatusBall::Red, .Interval = 500},
    {.Status = 1, .Text = "Mixing Track", .Ball = WorkStatusBall::Red, .Interval = 200},
    {.Status = 2, .Text = "Mixing All", .Ball = WorkStatusBall::RedGreen, .Interval = 200},
    {.Status = 3, .Text = "Ready", .Ball = WorkStatusBall::Green, .Interval = 500},
};

}  // namespace

void TracksFrm::WorkStatTimer_Timer() {
  // No mixing server yet: nothing has reported.
  if (!LocalMixer) return;
  int32_t status = 0;
  try {
    status = LocalMixer->WorkingStatus();
  } catch (const std::exception&) {
    return;
  }
  for (const WorkStatusShow& show : kWorkStatuses) {
    if (show.Status != status) continue;
    if (MotherWindow* mother = Children().Mother) mother->SetWorkStatus(show.Text, show.Ball);
    WorkStatTimer->setInterval(show.Interval);
    return;
  }
}

}  // namespace songloom
