// The working-status timer: the mixing server's status in the main window's status area, polled
// faster while the server works.
#include <QTimer>
#include <exception>

#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"

namespace songloom {

namespace {

struct WorkStatusLook {
  const char* Text;
  WorkStatusBall Ball;
  int Interval;  // ms to the next poll
};

struct WorkStatusShow {
  int32_t Status;
  WorkStatusLook Look;
};

constexpr WorkStatusShow kWorkStatuses[] = {
    {.Status = 0, .Look = {.Text = "Waiting", .Ball = WorkStatusBall::Red, .Interval = 500}},
    {.Status = 1, .Look = {.Text = "Mixing Track", .Ball = WorkStatusBall::Red, .Interval = 200}},
    {.Status = 2,
     .Look = {.Text = "Mixing All", .Ball = WorkStatusBall::RedGreen, .Interval = 200}},
    {.Status = 3, .Look = {.Text = "Ready", .Ball = WorkStatusBall::Green, .Interval = 500}},
};

// No server runs: its process has gone and no new one could be had yet.
constexpr WorkStatusLook kMixerStopped = {
    .Text = "Mixer Stopped", .Ball = WorkStatusBall::Red, .Interval = 500};

}  // namespace

void TracksFrm::WorkStatTimer_Timer() {
  // No mixing server yet: nothing has reported.
  if (!LocalMixer) return;
  const auto show = [this](const WorkStatusLook& look) {
    if (MotherWindow* mother = Children().Mother) mother->SetWorkStatus(look.Text, look.Ball);
    WorkStatTimer->setInterval(look.Interval);
  };
  int32_t status = 0;
  try {
    // A server that has gone is started anew here as by any other use.
    status = LocalMixer_Use().WorkingStatus();
  } catch (const std::exception&) {
    // A poll shows no message. Any other failure leaves the last status in place.
    if (LocalMixer->ServerGone()) show(kMixerStopped);
    return;
  }
  for (const WorkStatusShow& known : kWorkStatuses) {
    if (known.Status == status) show(known.Look);
  }
}

}  // namespace songloom
