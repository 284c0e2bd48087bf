// The editor's play controls: the picture buttons that play, pause and stop the track's music
// cycle and switch loop play, the buttons that play the current note, and the loop and play
// state the shell shows on them.
#include <QCheckBox>
#include <QFrame>
#include <span>

#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/play_dispatch.h"
#include "composer/shell/picture_button.h"
#include "composer/shell/shell_routines.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "playback/loop_setting.h"
#include "playback/play_state.h"

namespace songloom {

namespace {

struct ButtonDesign {
  int16_t Index;
  int Slot;  // place in its row: 4 lies over 1, 5 over 3
  const char* ToolTip;
  const char* Tip;
};

constexpr ButtonDesign kPlayButtons[] = {
    {.Index = 0,
     .Slot = 0,
     .ToolTip = "Play",
     .Tip = "Play this music cycle after adding volume, pan etc.."},
    {.Index = 1,
     .Slot = 1,
     .ToolTip = "Pause/Continue",
     .Tip = "Pause/Continue the currently playing sound"},
    {.Index = 2, .Slot = 2, .ToolTip = "Stop", .Tip = "Stops the currently playing sound"},
    {.Index = 3, .Slot = 3, .ToolTip = "Loop", .Tip = "Set the loop play ON/OFF"},
    {.Index = 4,
     .Slot = 1,
     .ToolTip = "Pause/Continue",
     .Tip = "Pause/Continue the currently playing sound"},
    {.Index = 5, .Slot = 3, .ToolTip = "Loop", .Tip = "Set the loop play ON/OFF"},
};

constexpr ButtonDesign kViewButtons[] = {
    {.Index = 0, .Slot = 0, .ToolTip = "Zoom In", .Tip = "Zoom in button"},
    {.Index = 1, .Slot = 1, .ToolTip = "Zoom Out", .Tip = "Zoom out button"},
    {.Index = 4, .Slot = 2, .ToolTip = "Zoom 1:1", .Tip = "Zoom 1:1 button"},
    {.Index = 5, .Slot = 3, .ToolTip = "Zoom All", .Tip = "Zoom all button"},
};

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
  const auto build = [this](const char* array_name, std::span<const ButtonDesign> designs,
                            std::array<PictureButton*, 6>& buttons, int top,
                            void (TrackSrcFrm::*click)(int16_t)) {
    std::vector<PictureButton*> made;
    for (const ButtonDesign& design : designs) {
      const std::string key = array_name + std::to_string(design.Index);
      auto* button = new PictureButton(array_name, design.Index, ButtonDesignPicture(key),
                                       design.ToolTip, TunLeftFramPic);
      button->move(4 + design.Slot * (button->width() + 2), top);
      button->OnClick([this, click, index = design.Index] { (this->*click)(index); });
      button->OnMouseMove([tip = design.Tip] { StatusBar_ShowTip(tip); });
      buttons[design.Index] = button;
      made.push_back(button);
    }
    RegisterButtonArray(made);
  };
  PlayBtnPic.fill(nullptr);
  ViewBtnPic.fill(nullptr);
  build("PlayBtnPic", kPlayButtons, PlayBtnPic, 4, &TrackSrcFrm::PlayBtnPic_Click);
  build("ViewBtnPic", kViewButtons, ViewBtnPic, 32, &TrackSrcFrm::ViewBtnPic_Click);

  FilePlayBtn.fill(nullptr);
  for (const ButtonDesign& design : kFilePlayButtons) {
    const std::string name = "FilePlayBtn" + std::to_string(design.Index);
    auto* button = new PictureLabel(ButtonFramPic);
    button->setPixmap(QPixmap::fromImage(DesignPicture(picture_folder_, name.c_str(), 26, 22)));
    button->setGeometry(4 + design.Slot * 28, FilePlayTop, 26, 22);
    button->setFrameStyle(QFrame::Panel | QFrame::Raised);
    button->setToolTip(design.ToolTip);
    connect(button, &PictureLabel::Click, this,
            [this, index = design.Index] { FilePlayBtn_Click(index); });
    connect(button, &PictureLabel::MouseMove, this, [tip = design.Tip] { StatusBar_ShowTip(tip); });
    FilePlayBtn[design.Index] = button;
  }
  PauseImg = DesignPicture(picture_folder_, "PauseImg", 26, 22);
  ContinueImg = DesignPicture(picture_folder_, "ContinueImg", 26, 22);
  LoopOnChk[0] = new QCheckBox("Loop", ButtonFramPic);
  LoopOnChk[0]->setGeometry(4 + 3 * 28 + 4, FilePlayTop + 2, 60, 18);
  connect(LoopOnChk[0], &QCheckBox::clicked, this, [this] { LoopOnChk_Click(0); });
  ShowPlayState(playback::PlayState != playback::kPlayStopped);
  ShowLoopState(playback::LoopPlayOn);
}

void TrackSrcFrm::PlayBtnPic_Click(int16_t Index) {
  try {
    switch (Index) {
      case 0:
        Play_Dispatch(PlayAction_Play, PlayKind_Cycle, 0);
        break;
      case 1:
      case 4:
        Play_Dispatch(PlayAction_PauseKey, PlayKind_None, 0);
        break;
      case 2:
        Play_Dispatch(PlayAction_Stop, PlayKind_None, 0);
        break;
      case 3:
      case 5:
        playback::LoopPlayOn = !playback::LoopPlayOn;
        ApplyLoopSetting();
        break;
      default:
        break;
    }
  } catch (const AppError& error) {
    ShowMessage(error.Description, "");
  }
}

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
  PlayBtnPic[3]->setVisible(!loop_on);
  PlayBtnPic[5]->setVisible(loop_on);
}

void TrackSrcFrm::ShowPlayState(bool playing) {
  PlayBtnPic[1]->setVisible(!playing);
  PlayBtnPic[4]->setVisible(playing);
  FilePlayBtn[3]->setPixmap(QPixmap::fromImage(playing ? PauseImg : ContinueImg));
}

}  // namespace songloom
