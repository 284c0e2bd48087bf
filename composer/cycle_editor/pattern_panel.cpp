// The pattern panel beside the grid: a press chooses the current pattern (the pattern menu on
// the right button), the pointer brings up the delete, mute, play and stop buttons over their
// own columns of the row it is on, and those buttons' clicks.
#include <QCursor>
#include <QMenu>

#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/play_dispatch.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_routines.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// The number that ButtonsOf gives for the right button.
constexpr int16_t kRightMouseButton = 2;

}  // namespace

void TrackSrcFrm::TunPropPic_MouseDown(int16_t Button, int16_t, float, float Y) {
  PopUps_HideAll();
  const GridPlace place = GridNow();
  // A press on the strip closes the pop-ups and does nothing more.
  if (InStrip(place, Y)) return;
  TrackType& track = Track();
  if (track.Kind == TrackKind_SingleFile) {
    HotTuneNo = 1;
    return;
  }
  const int32_t row = PanelRowAt(place, track.TuneCount, Y);
  // Row 0 means the press hit no pattern: the current one stays, though the right button still
  // opens the menu.
  if (row != 0) {
    track.CurTune = row;
    Tune_DrawAll();
  }
  // The menu comes after the row has become current, because exec does not return until the menu
  // closes and its commands should find the pressed pattern current.
  if (Button == kRightMouseButton) {
    if (Mother_Frm* main = MainForm()) {
      if (QMenu* menu = main->Menus.Menu("Tune_Mnu")) menu->exec(QCursor::pos());
    }
  }
}

// The wanted buttons are first marked and then shown or hidden in one pass at the end, which each
// branch reaches; leaving the rows therefore hides them. HotTuneNo keeps the last row, and the
// buttons' clicks act on it.
void TrackSrcFrm::TunPropPic_MouseMove(int16_t, int16_t, float X, float Y) {
  struct RowButton {
    QWidget* Button;
    bool Wanted;
  };
  std::array<RowButton, 4> buttons = {
      {{TunDeleteBtn, false}, {TunMuteBtn, false}, {TunStopBtn[0], false}, {TunPlayBtn[0], false}}};
  const GridPlace place = GridNow();
  const TrackType& track = Track();
  if (InStrip(place, Y)) {
    StatusBar_ShowTip("");
  } else if (track.Kind == TrackKind_SingleFile) {
    HotTuneNo = 1;
    StatusBar_ShowTip("");
  } else {
    const int32_t row = PanelRowAt(place, track.TuneCount, Y);
    if (row != 0) {
      HotTuneNo = row;
      const int32_t top = RowTop(place, row) + 1;
      for (RowButton& entry : buttons) {
        QWidget* button = entry.Button;
        // Only the column counts here, and the right edge is outside: a button at 100 with width
        // 20 takes X from 100 up to, but not including, 120.
        if (X < button->x() || X >= button->x() + button->width()) continue;
        // The last remaining pattern gets no delete button, in line with TuneDelete, which refuses
        // it.
        if (button == TunDeleteBtn && track.TuneCount <= 1) continue;
        // Moved before it is shown, so it appears on the new row at once.
        button->move(button->x(), top);
        entry.Wanted = true;
      }
      // One mute button serves all the rows, so its picture has to be chosen again for the row
      // under the pointer.
      const bool muted = track.Tunes[row].Mute == 1;
      TunMuteBtn->setPixmap((muted ? MuteRedPic : MuteGreenPic)->pixmap());
      StatusBar_ShowTip("Pattern shown in light blue is current. Right click for menu.");
    } else {
      StatusBar_ShowTip(
          "Move mouse on Pattern to see controls. Pattern shown in light blue is current.");
    }
  }
  // Only the buttons whose state changes are touched.
  for (const RowButton& entry : buttons) {
    // isVisibleTo leaves the panel's own visibility out of the answer, so the comparison also
    // holds while the panel itself is hidden.
    if (entry.Button->isVisibleTo(TunPropPic) != entry.Wanted)
      entry.Button->setVisible(entry.Wanted);
  }
}

void TrackSrcFrm::TunMuteBtn_Click() {
  // The next pointer move over the column brings the button back with the picture for the new
  // state.
  TunMuteBtn->hide();
  TrackType& track = Track();
  // HotTuneNo can outlast the pattern it was set for, for example after a delete, so it is checked
  // before it is used as an index.
  if (HotTuneNo < 1 || HotTuneNo > track.TuneCount) return;
  TuneType& tune = track.Tunes[HotTuneNo];
  // Any value other than 1 counts as sounding and turns into 1.
  tune.Mute = tune.Mute == 1 ? 0 : 1;
  ++tune.ChangeStamp;
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

void TrackSrcFrm::TunPlayBtn_Click(int16_t Index) {
  if (Index != 0) return;
  TunPropPic->setFocus();
  Play_Dispatch(PlayAction_Play, PlayKind_Pattern, HotTuneNo);
}

// The index makes no difference: each stop button sends the same stop, which names no pattern.
void TrackSrcFrm::TunStopBtn_Click(int16_t) {
  Play_Dispatch(PlayAction_Stop, PlayKind_None, 0);
}

void TrackSrcFrm::ConnectPatternPanel() {
  connect(TunPropPic, &PictureBox::MouseDown, this, &TrackSrcFrm::TunPropPic_MouseDown);
  connect(TunPropPic, &PictureBox::MouseMove, this, &TrackSrcFrm::TunPropPic_MouseMove);
  connect(TunMuteBtn, &PictureLabel::Click, this, [this] { TunMuteBtn_Click(); });
  connect(TunPlayBtn[0], &PictureLabel::Click, this, [this] { TunPlayBtn_Click(0); });
  // All the stop buttons are connected, with i captured by value so that each keeps its own index;
  // just the first one, which moves along the rows, gets a hint and a tool tip below.
  for (int16_t i = 0; i < static_cast<int16_t>(TunStopBtn.size()); ++i) {
    connect(TunStopBtn[i], &PictureLabel::Click, this, [this, i] { TunStopBtn_Click(i); });
  }
  connect(TunDeleteBtn, &PictureLabel::Click, this, [this] { TunDeleteBtn_Click(); });
  const std::pair<PictureLabel*, const char*> hints[] = {
      {TunMuteBtn, "Use this button to Mute or unMute this Pattern."},
      {TunPlayBtn[0], "Click to play this Pattern."},
      {TunStopBtn[0], "Stops the currently playing sound."},
      {TunDeleteBtn, "Use this button to delete this Pattern."},
  };
  for (const auto& [button, hint] : hints) {
    connect(button, &PictureLabel::MouseMove, this, [hint] { StatusBar_ShowTip(hint); });
  }
  TunDeleteBtn->setToolTip("Delete Pattern");
  TunMuteBtn->setToolTip("Mute Pattern (On/Off)");
  TunPlayBtn[0]->setToolTip("Play Pattern");
  TunStopBtn[0]->setToolTip("Stop Play");
}

}  // namespace songloom
