// MainFrm's title column: the tune, delete and play images laid over the row under the pointer,
// and the preview timer that plays the hovered or painted track's tune or recording.
#include <QMouseEvent>

#include "kids/engine/play_front.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/ui/grid_geometry.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/raised_tune_picture.h"
#include "platform/numbers.h"

namespace totloom {

using namespace platform;

namespace {

// A tune's cycle in seconds; a song without a tempo counts 0.
double TuneSeconds(const KidsTuneType& tune) {
  // StepCount beats at Tempo beats a minute: 16 steps at tempo 320 last 60 / 320 * 16 = 3 seconds.
  return CurSong.Tempo == 0 ? 0 : 60.0 / CurSong.Tempo * tune.StepCount;
}

// Whole milliseconds, 1000 for no time at all; long recordings re-arm past 65535 ms.
int Interval(double seconds, double pause) {
  // The pause is added to a real duration and dropped for an empty one: 3 seconds with a pause of
  // 1 give 4000 ms, 0 seconds give 1000 ms. The fixed second keeps the timer from firing on every
  // pass of the event loop.
  return seconds <= 0 ? 1000 : CLng((seconds + pause) * 1000);
}

}  // namespace

void MainFrm::TitleColumnMouseMove(QMouseEvent* event) {
  TrackLocatShp->hide();
  ShowHelpClue("");
  const double x = event->position().x();
  const double y = event->position().y();
  int32_t track_no = 0;
  int32_t cell_no = 0;
  if (!GridHitTest(x, y, track_no, cell_no)) {
    HideTrackButtons();
    return;
  }
  // Stored before the row test, because the buttons' own handlers and the preview tick read the
  // track from here rather than from the pointer.
  ButtonTrackNo = track_no;
  const int32_t row = track_no - TopTrackNo;
  if (row < 0 || row > TrackPic->height() / double(kRowPitch)) {
    HideTrackButtons();
    return;
  }
  const int top = RowTop(track_no, TopTrackNo);
  const KidsTrackType& track = CurSong.Tracks[track_no];
  // The track's kind decides which of the two overlays may appear. The other is hidden further
  // down wherever the pointer is, since the preview tick decides what to play by which one is
  // showing.
  ImageButton* picture_button = track.Kind == kAudioTrack ? TrackAudioBtn : TrackTuneBtn;
  ImageButton* other_button = track.Kind == kAudioTrack ? TrackTuneBtn : TrackAudioBtn;
  if (x >= 22 && x <= 56) {
    if (picture_button == TrackTuneBtn) TrackTuneBtn->SetPicture(MakeRaisedTunePicture(track.Tune));
    picture_button->move(picture_button->x(), top + 6);
    picture_button->show();
    TrackButtonsShown = true;
  } else {
    picture_button->hide();
  }
  other_button->hide();
  // The one image tested on both axes: it is much lower than the row, so x alone would show it
  // along the row's full height.
  if (x >= 71 && x <= 83 && y > top + 15 && y < top + 30) {
    TrackDeleteBtn->move(TrackDeleteBtn->x(), top + 15);
    TrackDeleteBtn->show();
    TrackButtonsShown = true;
  } else {
    TrackDeleteBtn->hide();
  }
  if (x >= 100 && x <= 134) {
    TrackPlayBtn->move(TrackPlayBtn->x(), top + 7);
    TrackPlayBtn->show();
    TrackButtonsShown = true;
  } else {
    TrackPlayBtn->hide();
  }
}

void MainFrm::TrackTuneBtnMouseMove() {
  if (ButtonTrackNo < 1 || ButtonTrackNo > CurSong.TrackCount) {
    TrackTuneBtn->hide();
    return;
  }
  // Starting a running QTimer restarts it, so each move over the button puts the next preview off
  // by a full interval.
  TrackTitlePlayTimer.start();
  const std::string& name = CurSong.Tracks[ButtonTrackNo].Tune.Name;
  TrackTuneBtn->setToolTip(QString::fromStdString(name.empty() ? "Tune Button" : name));
}

void MainFrm::TrackTitlePlayTimer_Tick() {
  // Returning here leaves the timer running, so the preview is tried again at the next interval
  // once the track has stopped playing.
  if (PreviewBusy || PlayTrackNo != 0) return;
  PreviewBusy = true;
  const int32_t t = ButtonTrackNo;
  const bool known = t >= 1 && t <= CurSong.TrackCount;
  if (!TrackTuneBtn->isHidden()) {
    if (known) {
      KidsTuneType& tune = CurSong.Tracks[t].Tune;
      // The tune's wave is rendered on first use and kept. The flag is tested again because
      // rendering may leave no wave to play.
      if (!tune.TuneWaveReady) RenderTrackTune(tune);
      if (tune.TuneWaveReady) PlayWave(tune.TuneWave, "Playing Star", false);
      TrackTitlePlayTimer.stop();
      TrackTitlePlayTimer.setInterval(Interval(TuneSeconds(tune), 1));
      TrackTitlePlayTimer.start();
    }
  } else if (!TrackAudioBtn->isHidden()) {
    // Stays 0 when there is nothing to play, which makes the next tick come after one second.
    double seconds = 0;
    // A recording without a sample rate counts as empty.
    if (known && CurSong.Tracks[t].Kind == kAudioTrack && CurSong.Tracks[t].Audio.Length > 0 &&
        CurSong.Tracks[t].Audio.SampleRate > 0) {
      const WaveType& audio = CurSong.Tracks[t].Audio;
      PlayWave(audio, "Playing Audio/Recording", false);
      seconds = double(audio.Length) / audio.SampleRate;
    }
    TrackTitlePlayTimer.stop();
    TrackTitlePlayTimer.setInterval(Interval(seconds, 1));
    TrackTitlePlayTimer.start();
  } else if (Painting && CurrentTool == 1) {
    // While painting, the cycle repeats without a pause. A wave that is not ready is not rendered
    // here; the sound stops instead.
    double seconds = 0;
    if (PaintTrackNo >= 1 && PaintTrackNo <= CurSong.TrackCount) {
      const KidsTuneType& tune = CurSong.Tracks[PaintTrackNo].Tune;
      if (tune.TuneWaveReady) {
        PlayWave(tune.TuneWave, "Playing Star", false);
      } else {
        StopPlay();
      }
      seconds = TuneSeconds(tune);
    }
    TrackTitlePlayTimer.stop();
    TrackTitlePlayTimer.setInterval(Interval(seconds, 0));
    TrackTitlePlayTimer.start();
  } else {
    // Nothing is hovered or painted, so the timer ends itself until something starts it again.
    TrackTitlePlayTimer.stop();
  }
  PreviewBusy = false;
}

}  // namespace totloom
