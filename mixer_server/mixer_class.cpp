// MixerClass: creation and release, and the work timer.
#include "mixer_server/mixer_class.h"

#include <exception>

#include "mixer_server/busy_mark.h"
#include "mixer_server/mixer_format.h"
#include "mixer_server/mixer_interface.h"

namespace blendrick {

namespace {

constexpr int32_t kIdleInterval = 500;  // ms between ticks when nothing is left to do
constexpr int32_t kWorkInterval = 50;   // ms between ticks while work remains

}  // namespace

MixerClass::MixerClass(EventLoop& loop)
    : Tracks(0), StopFlags(0), loop_(loop), MyTimer(loop, [this] { MyTimer_Timer(); }) {
  Tracks[0].MixedVersion = -1;
  Tracks[0].AddedVersion = -2;
  MyTimer.SetInterval(kIdleInterval);
  MyTimer.SetEnabled(true);
  ++InstanceCount;
}

MixerClass::~MixerClass() {
  MyTimer.SetEnabled(false);
  // The last object gone ends the server process.
  if (--InstanceCount == 0) loop_.Quit();
}

int32_t MixerClass::FirstTrackToRender() const {
  for (int32_t k = 1; k <= TrackCount_; ++k) {
    if (Tracks[k].MixedVersion != Tracks[k].DataVersion) return k;
  }
  return 0;
}

int32_t MixerClass::FirstTrackToAdd() const {
  for (int32_t k = 1; k <= TrackCount_; ++k) {
    const MixTrackType& track = Tracks[k];
    if (track.MixedVersion == track.DataVersion && track.AddedVersion != track.DataVersion) {
      return k;
    }
  }
  return 0;
}

bool MixerClass::Track_Ready(int32_t k) const {
  return k >= 1 && k <= TrackCount_ && Tracks[k].MixedVersion == Tracks[k].DataVersion;
}

bool MixerClass::Shares_Current() const {
  for (int32_t k = 1; k <= TrackCount_; ++k) {
    if (Tracks[k].AddedVersion != Tracks[k].DataVersion) return false;
  }
  return true;
}

bool MixerClass::Total_Ready() const {
  return TotalLength_ != 0 && Shares_Current();
}

void MixerClass::MyTimer_Timer() {
  MyTimer.SetEnabled(false);
  bool worked = false;
  try {
    int32_t k = 0;
    {
      BusyMark table(TableBusy);
      k = FirstTrackToRender();
    }
    if (k > 0) {
      WorkingStatus = MixerStatus_Rendering;
      StopFlags[k] = 0;
      AbortWork = false;
      Track_Render(k);
      worked = true;
    } else {
      if (WorkingStatus == MixerStatus_Rendering) WorkingStatus = MixerStatus_Adding;
      BusyMark table(TableBusy);
      k = FirstTrackToAdd();
      if (k > 0) {
        Track_UpdateShare(k);
        worked = true;
      }
    }
    if (worked) {
      // A render or share just made may hold less than the one it replaced.
      BusyMark table(TableBusy);
      Tracks_RetryRefused();
    }
  } catch (const std::exception&) {
    // A step that could not be made is tried again on the next tick; nothing of it has been
    // applied.
    worked = true;
  }
  if (!worked) WorkingStatus = MixerStatus_Idle;
  MyTimer.SetInterval(worked ? kWorkInterval : kIdleInterval);
  MyTimer.SetEnabled(true);
}

}  // namespace blendrick
