// The editor's play controls: the picture buttons that play, pause and stop the track's music
// cycle and switch loop play, the buttons that play the current note, and the loop and play
// state the shell shows on them.
#include <QCheckBox>
#include <QFrame>

#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/play_dispatch.h"
#include "composer/shell/play_row.h"
#include "composer/shell/shell_routines.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/reporting_failure.h"
#include "playback/loop_setting.h"
#include "playback/play_state.h"

namespace songloom {

namespace {

// Builds the play, zoom and file play buttons from tables and sends their clicks to Play_Dispatch
// or the zoom handler. The handlers leave the pictures alone: ShowPlayState and ShowLoopState set
// them from the state they are given. Both use the buttons and the loop box without a check, so
// BuildPlayControls must have run first.
constexpr ButtonDesign kPlayButtons[] = {
    {.Index = 0,
     .Slot = 0,
     .ToolTip = "Play",
     .Tip = "Play this music cycle after adding volume, pan etc.."},
    kPauseButton,
    kStopButton,
    kLoopButton,
    kContinueButton,
    kLoopOnButton,
};

constexpr ButtonDesign kViewButtons[] = {
    {.Index = 0, .Slot = 0, .ToolTip = "Zoom In", .Tip = "Zoom in button"},
    {.Index = 1, .Slot = 1, .ToolTip = "Zoom Out", .Tip = "Zoom out button"},
    {.Index = 4, .Slot = 2, .ToolTip = "Zoom 1:1", .Tip = "Zoom 1:1 button"},
    {.Index = 5, .Slot = 3, .ToolTip = "Zoom All", .Tip = "Zoom all button"},
};

// Index names the picture, the array element and the case in FilePlayBtn_Click, while Slot gives
// the place: the button with Index 3 stands in Slot 2, at x = 4 + 2 x 28 = 60.
constexpr ButtonDesign kFilePlayButtons[] = {
    {.Index = 1,
     .Slot = 0,
     .ToolTip = "Play",
     .Tip = "Play selected file after adding pitch, volume etc.."},
    {.Index = 2, .Slot = 1, .ToolTip = "Stop", .Tip = "Stops the currently playing sound"},
    {.Index = 3,
     .Slot = 2,
     .ToolTip = "Pause/Continue",
     .Tip = "Pause/Continue the currently playing sound"},
};

}  // namespace

void TrackSrcFrm::BuildPlayControls() {
  PlayBtnPic.fill(nullptr);
  ViewBtnPic.fill(nullptr);
  BuildButtonArray("PlayBtnPic", kPlayButtons, PlayBtnPic, TunLeftFramPic, QPoint(4, 4),
                   [this](int16_t index) { PlayBtnPic_Click(index); });
  BuildButtonArray("ViewBtnPic", kViewButtons, ViewBtnPic, TunLeftFramPic, QPoint(4, 32),
                   [this](int16_t index) { ViewBtnPic_Click(index); });

  // Element 0 stays null, because the indexes of this row start at 1.
  FilePlayBtn.fill(nullptr);
  for (const ButtonDesign& design : kFilePlayButtons) {
    const std::string name = "FilePlayBtn" + std::to_string(design.Index);
    auto* button = new PictureLabel(ButtonFramPic);
    button->setPixmap(QPixmap::fromImage(DesignPicture(picture_folder_, name.c_str(), 26, 22)));
    button->setGeometry(4 + design.Slot * 28, FilePlayTop, 26, 22);
    button->setFrameStyle(QFrame::Panel | QFrame::Raised);
    button->setToolTip(design.ToolTip);
    // The index is captured by value, so each button keeps its own after the loop has moved on.
    connect(button, &PictureLabel::Click, this,
            [this, index = design.Index] { FilePlayBtn_Click(index); });
    connect(button, &PictureLabel::MouseMove, this, [tip = design.Tip] { StatusBar_ShowTip(tip); });
    FilePlayBtn[design.Index] = button;
  }
  PauseImg = DesignPicture(picture_folder_, "PauseImg", 26, 22);
  ContinueImg = DesignPicture(picture_folder_, "ContinueImg", 26, 22);
  LoopOnChk[0] = new QCheckBox("Loop", ButtonFramPic);
  LoopOnChk[0]->setGeometry(4 + 3 * 28 + 4, FilePlayTop + 2, 60, 18);
  // QCheckBox sends clicked for a user's click but not for setChecked, so ShowLoopState can tick
  // the box without switching loop play again.
  connect(LoopOnChk[0], &QCheckBox::clicked, this, [this] { LoopOnChk_Click(0); });
  // The state is shown last, once the buttons, both pictures and the loop box exist.
  ShowPlayState(playback::PlayState != playback::kPlayStopped);
  ShowLoopState(playback::LoopPlayOn);
}

// PlayRowClick has the first try at the click; only when it returns false for button 0 does the
// music cycle start to play.
void TrackSrcFrm::PlayBtnPic_Click(int16_t Index) {
  platform::ReportingFailure([Index] {
    const auto dispatch = [](int16_t action) { Play_Dispatch(action, PlayKind_None, 0); };
    if (!PlayRowClick(Index, dispatch) && Index == 0) {
      Play_Dispatch(PlayAction_Play, PlayKind_Cycle, 0);
    }
  });
}

// An AppError ends here as a message, because an exception must not leave a handler that Qt has
// called.
void TrackSrcFrm::FilePlayBtn_Click(int16_t Index) {
  try {
    switch (Index) {
      case 1:
        Play_Dispatch(PlayAction_Play, PlayKind_Note, 0);
        break;
      case 2:
        Play_Dispatch(PlayAction_Stop, PlayKind_None, 0);
        break;
      case 3:
        Play_Dispatch(PlayAction_PauseKey, PlayKind_None, 0);
        break;
      default:
        break;
    }
  } catch (const AppError& error) {
    ShowMessage(error.Description, "");
  }
}

void TrackSrcFrm::LoopOnChk_Click(int16_t Index) {
  // The box switches loop play as the loop pictures do; the shell then shows the new state.
  if (Index != 0) return;
  PlayBtnPic_Click(3);
}

void TrackSrcFrm::ShowLoopState(bool loop_on) {
  LoopOnChk[0]->setChecked(loop_on);
  ShowPlayRowLoop(PlayBtnPic, loop_on);
}

// Button 3 serves for both pause and continue, so its picture has to follow the state.
void TrackSrcFrm::ShowPlayState(bool playing) {
  ShowPlayRowPlaying(PlayBtnPic, playing);
  FilePlayBtn[3]->setPixmap(QPixmap::fromImage(playing ? PauseImg : ContinueImg));
}

}  // namespace songloom
