// The arrangement window's button frames: the track, play, view and help picture buttons, the
// song's tempo slider, each frame with its fold handle.
#include <QLabel>
#include <algorithm>
#include <span>

#include "composer/arrangement/mouse_relay.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/arrangement/tracks_shell.h"
#include "composer/engine/edit_copy.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/track_edit.h"
#include "composer/engine/track_length.h"
#include "composer/shell/play_row.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/status_tips.h"
#include "composer/skin/slider.h"
#include "platform/reporting_failure.h"
#include "playback/loop_setting.h"

namespace songloom {

namespace {

// Builds the five folding button frames and routes their clicks. Tables describe the buttons, and
// BuildButtonArray ties each set to its frame's click handler. Frames 1 to 4 stand side by side,
// so a fold is followed by ArrangeButtonFrames. The tempo travels two ways: DisplayTempo shows the
// song's value with TempoUpdating set, while TempoSlider_Change stores the user's value, marks the
// tunes, recalculates track lengths and passes each track to the mixer.
constexpr int kFoldedWidth = 8;
constexpr int kFrameHeight = 26;
constexpr int kButtonPitch = 34;
constexpr int kTempoWidth = 190;

// Index is the number TrackBtnPic_Click switches on and Slot sets the place in the frame, so a
// button can be moved by its Slot without touching the handler.
constexpr ButtonDesign kTrackButtons[] = {
    {.Index = 0,
     .Slot = 0,
     .ToolTip = "Add Track (Step Cycle)",
     .Tip = "Click to add a new Step Cycle Track and insert it next to the current track."},
    {.Index = 1,
     .Slot = 1,
     .ToolTip = "Add Track (Bar Cycle)",
     .Tip = "Click to add a new Bar Cycle Track and insert it next to the current track."},
    {.Index = 2,
     .Slot = 2,
     .ToolTip = "Add Track (Single File/Voice)",
     .Tip = "Click to add a new Single File/Voice Track and insert it next to the current "
            "track."},
    {.Index = 3,
     .Slot = 3,
     .ToolTip = "Copy Current Track",
     .Tip = "Click to copy the current track"},
    {.Index = 4,
     .Slot = 4,
     .ToolTip = "Paste Copied Track",
     .Tip = "Click to paste the copied track"},
    {.Index = 5,
     .Slot = 5,
     .ToolTip = "Delete Current Track",
     .Tip = "Click to delete the current track"},
    {.Index = 6,
     .Slot = 6,
     .ToolTip = "Edit Current Track",
     .Tip = "Use this button to Edit Music Cycle of current track"},
    {.Index = 7,
     .Slot = 7,
     .ToolTip = "Edit Current Track",
     .Tip = "Use this button to Edit Music Cycle of current track"},
};

// Index and Slot part ways in this table: index 6 stands in slot 4 and index 7 in slot 5.
// PlayBtnPic_Click goes by Index, the frame's width by Slot.
constexpr ButtonDesign kPlayButtons[] = {
    {.Index = 0,
     .Slot = 0,
     .ToolTip = "Play All (for selected range)",
     .Tip = "Play final output for the selected range"},
    kPauseButton,
    kStopButton,
    kLoopButton,
    kContinueButton,
    kLoopOnButton,
    {.Index = 6, .Slot = 4, .ToolTip = "Play this Track (for selected range)", .Tip = nullptr},
    {.Index = 7,
     .Slot = 5,
     .ToolTip = "Edit Play time",
     .Tip = "Click for menu to edit play positions on track for the selected range."},
};

constexpr ButtonDesign kViewButtons[] = {
    {.Index = 0, .Slot = 0, .ToolTip = "Zoom In", .Tip = "Zoom-in on wave form display on track"},
    {.Index = 1, .Slot = 1, .ToolTip = "Zoom Out", .Tip = "Zoom-out on wave form display on track"},
    {.Index = 2,
     .Slot = 2,
     .ToolTip = "Select All (to play)",
     .Tip = "Click to select the whole track length to play"},
    {.Index = 3,
     .Slot = 3,
     .ToolTip = "Clear Selection",
     .Tip = "Click to clear the selection on the track"},
    {.Index = 4, .Slot = 4, .ToolTip = "Zoom 1:1", .Tip = nullptr},
    {.Index = 5, .Slot = 5, .ToolTip = "Zoom All", .Tip = nullptr},
};

constexpr ButtonDesign kHelpButtons[] = {
    {.Index = 0,
     .Slot = 0,
     .ToolTip = "Help on this Window",
     .Tip = "Use this button to view help on this window"},
};

constexpr const char* kTempoHint = "Tempo of the song. Slide the red pointer to change";

}  // namespace

void TracksFrm::MakeButtonFrames() {
  // Frame 0 has a band to itself and the other four share the top band, which is why
  // ArrangeButtonFrames starts a second row at frame 1.
  QWidget* const bands[] = {TrackBtnFramePic, TopFramePic, TopFramePic, TopFramePic, TopFramePic};
  for (int i = 0; i < 5; ++i) {
    BtnFramePic[i] = new QWidget(bands[i]);
    BtnFramePic[i]->setObjectName(QString("BtnFramePic%1").arg(i));
    BtnFramePic[i]->move(0, 2);
  }
  // Each frame is as wide as its slots and its fold handle.
  const auto build = [this](const char* array_name, std::span<const ButtonDesign> designs,
                            std::span<PictureButton*> buttons, int frame,
                            void (TracksFrm::*click)(int16_t)) {
    BuildButtonArray(array_name, designs, buttons, BtnFramePic[frame], QPoint(0, 1),
                     [this, click](int16_t index) { (this->*click)(index); });
    int slot_count = 0;
    // The width follows the highest slot, not the number of buttons, as the two can differ. The
    // track buttons reach slot 7, so their frame is 8 * 34 + 8 = 280 pixels wide.
    for (const ButtonDesign& design : designs) slot_count = std::max(slot_count, design.Slot + 1);
    BtnFramePic[frame]->resize(slot_count * kButtonPitch + kFoldedWidth, kFrameHeight);
  };
  build("TrackBtnPic", kTrackButtons, TrackBtnPic, 0, &TracksFrm::TrackBtnPic_Click);
  build("PlayBtnPic", kPlayButtons, PlayBtnPic, 1, &TracksFrm::PlayBtnPic_Click);
  build("ViewBtnPic", kViewButtons, ViewBtnPic, 2, &TracksFrm::ViewBtnPic_Click);
  build("HelpBtnPic", kHelpButtons, HelpBtnPic, 4, &TracksFrm::HelpBtnPic_Click);

  // Frame 3 has no button table and is skipped by the calls above; it is sized and filled by hand
  // here.
  QWidget* tempo = BtnFramePic[3];
  tempo->resize(kTempoWidth + kFoldedWidth, kFrameHeight);
  // The background label is created before the frame's other children, because Qt stacks later
  // siblings on top and it would otherwise cover the slider and the texts.
  TempoBackImg = new QLabel(tempo);
  TempoBackImg->setGeometry(0, 0, kTempoWidth, kFrameHeight);
  TempoBackImg->setStyleSheet("background-color: #c8c0c4; border: 1px solid #8c8084;");
  TempoLbl = new QLabel("Tempo:", tempo);
  TempoLbl->setGeometry(4, 5, 44, 16);
  TempoSlider = MakeWindowSlider(tempo, {.Place = QRect(48, 5, 100, 16),
                                         .MinVal = 50,
                                         .MaxVal = 200,
                                         .Horizontal = true,
                                         .Thumb = "SliderPointer_Pan"});
  TempoSlider->SetSliderWidth(7);
  TempoValueLbl = new QLabel("100%", tempo);
  TempoValueLbl->setGeometry(152, 5, 36, 16);
  for (QLabel* label : {TempoLbl, TempoValueLbl, TempoBackImg}) {
    label->setToolTip("Tempo");
    SetStatusTip(label, kTempoHint);
  }
  connect(TempoSlider, &Slider::MouseMove, this, [] { StatusBar_ShowTip(kTempoHint); });
  connect(TempoSlider, &Slider::ValueSliding, this,
          [this](int32_t& value) { TempoValueLbl->setText(QString("%1%").arg(value)); });
  connect(TempoSlider, &Slider::ValueChanged, this, [this] { TempoSlider_Change(); });
  {
    // The handlers are already connected, so the signals are blocked for this first value;
    // otherwise TempoSlider_Change could run and write 100 into the song while the window is being
    // built.
    const QSignalBlocker quiet(TempoSlider);
    TempoSlider->SetValue(100);
  }

  for (int i = 0; i < 5; ++i) {
    BtnFrmFoldImg[i] = new QLabel(BtnFramePic[i]);
    BtnFrmFoldImg[i]->setPixmap(ButtonDesignPicture("BtnFrmFoldLeftImg"));
    // The handle takes the last 8 pixels of the frame, which is exactly what remains visible when
    // the frame is folded to that width.
    BtnFrmFoldImg[i]->setGeometry(BtnFramePic[i]->width() - kFoldedWidth, 0, kFoldedWidth,
                                  kFrameHeight);
    BtnFrmFoldImg[i]->setToolTip("Fold/Unfold");
    new MouseRelay(BtnFrmFoldImg[i], [this, i](const RelayedMouse& mouse) {
      // Only the left button's release counts as a click on the handle.
      if (mouse.Type == QEvent::MouseButtonRelease && mouse.Button == 1) {
        BtnFrmFoldImg_Click(static_cast<int16_t>(i));
      }
    });
    // The full width is recorded before any fold can happen; BtnFrmFoldImg_Click restores the
    // frame from it.
    FrameWidths[i] = BtnFramePic[i]->width();
  }
  // The positions are sums of widths, so this has to wait until each frame has its size.
  ArrangeButtonFrames();
  ShowPlayState(false);
  ShowLoopState(playback::LoopPlayOn);
}

void TracksFrm::ArrangeButtonFrames() {
  BtnFramePic[0]->move(0, BtnFramePic[0]->y());
  BtnFramePic[1]->move(0, BtnFramePic[1]->y());
  // Going up in index matters, since each frame reads the position its neighbour has just been
  // given. With frame 1 folded to 8 pixels, frame 2 moves to x 8.
  for (std::size_t i = 2; i < BtnFramePic.size(); ++i) {
    BtnFramePic[i]->move(BtnFramePic[i - 1]->x() + BtnFramePic[i - 1]->width(),
                         BtnFramePic[i]->y());
  }
}

// Toggles one frame. Its current width is the only record of the fold: 8 pixels means folded, and
// a click then brings back the width in FrameWidths. The handle moves to the new right end, and
// the frames after it close up or make room.
void TracksFrm::BtnFrmFoldImg_Click(int16_t Index) {
  if (Index < 0 || Index >= static_cast<int16_t>(BtnFramePic.size())) return;
  QWidget* frame = BtnFramePic[Index];
  const bool folded = frame->width() == kFoldedWidth;
  frame->resize(folded ? FrameWidths[Index] : kFoldedWidth, frame->height());
  BtnFrmFoldImg[Index]->setPixmap(
      ButtonDesignPicture(folded ? "BtnFrmFoldLeftImg" : "BtnFrmFoldRightImg"));
  BtnFrmFoldImg[Index]->move(frame->width() - kFoldedWidth, 0);
  ArrangeButtonFrames();
}

void TracksFrm::TrackBtnPic_Click(int16_t Index) {
  platform::ReportingFailure([this, Index] {
    switch (Index) {
      case 0:
      case 1:
      case 2:
        // The buttons run opposite to the argument: 0, 1 and 2 (step cycle, bar cycle, single
        // file) pass 2, 1 and 0.
        Track_Add(kTrackAddNew, 2 - Index);
        break;
      case 3:
        Edit_Copy(EditWhat_Track);
        break;
      case 4:
        Edit_Paste(EditWhat_Track);
        break;
      case 5:
        Track_Delete();
        break;
      case 6:
      case 7:
        shell_->PlayDispatch(2, 0, 0);
        EditCurrentTrackMusicCycle();
        break;
      default:
        break;
    }
  });
}

void TracksFrm::PlayBtnPic_Click(int16_t Index) {
  platform::ReportingFailure([this, Index] {
    const auto dispatch = [this](int16_t action) { shell_->PlayDispatch(action, 0, 0); };
    // The shared play row is asked first. When it reports the click as handled nothing more
    // happens, so the switch deals with this window's own buttons.
    if (PlayRowClick(Index, dispatch)) return;
    switch (Index) {
      case 0:
        // Equal ticks mean an empty range with nothing to play, so the user is asked to make a
        // selection and no play action is dispatched.
        if (Song.SelStartTick == Song.SelEndTick) {
          ShowMessage(
              "Make a selection (of the portion you want to play) on the top (common) track "
              "waveform display",
              "");
          return;
        }
        shell_->PlayDispatch(1, 6, 0);
        break;
      case 6:
        PlayTrackRange();
        break;
      case 7:
        shell_->PopUpMenu("PlayTimeEdit_Mnu");
        break;
      default:
        break;
    }
  });
}

// Buttons 0 and 1 pass their index on as the zoom direction, in and out. Buttons 2 and 3 become 0
// and 1, for select all and clear selection.
void TracksFrm::ViewBtnPic_Click(int16_t Index) {
  if (Index == 0 || Index == 1) ZoomTrackDisplay(Index);
  if (Index == 2 || Index == 3) TrackSelectAllOrNone(static_cast<int16_t>(Index - 2));
}

void TracksFrm::HelpBtnPic_Click(int16_t Index) {
  if (Index == 0) shell_->Help_Mnu_Click(3);
}

void TracksFrm::ShowLoopState(bool loop_on) {
  ShowPlayRowLoop(PlayBtnPic, loop_on);
}

void TracksFrm::ShowPlayState(bool playing) {
  ShowPlayRowPlaying(PlayBtnPic, playing);
}

// Shows the song's tempo without treating it as a user's change: TempoUpdating makes
// TempoSlider_Change return at once. The label is read back from the slider, so the two agree.
void TracksFrm::DisplayTempo() {
  TempoUpdating = true;
  TempoSlider->SetValue(Song.Tempo);
  TempoValueLbl->setText(QString("%1%").arg(TempoSlider->Value()));
  TempoUpdating = false;
}

// Applies the slider's tempo to the whole song, or puts the slider back when the value is out of
// range. The label and the rows are refreshed in both cases.
void TracksFrm::TempoSlider_Change() {
  if (TempoUpdating) return;
  const int32_t tempo = TempoSlider->Value();
  if (tempo >= 50 && tempo <= 200) {
    platform::ReportingFailure([tempo] {
      // The tempo is stored before the loops, because the track lengths recalculated there have to
      // come from the new value.
      Song.Tempo = tempo;
      SongChanged = true;
      // Every pattern is marked for the new tempo before any track goes to the mixing server: a
      // server lost part way leaves no track to be rendered on the old tempo for the next one.
      for (int32_t t = 1; t <= Song.TrackCount; ++t) {
        TrackType& track = Song.Tracks[t];
        // The second condition keeps p inside Tunes if TuneCount is larger than the array.
        for (int32_t p = 1; p <= track.TuneCount && p <= track.Tunes.Upper(); ++p) {
          track.Tunes[p].ChangeStamp += 1;
        }
        // A single file's block lasts as many ticks as the new tempo makes of its wave.
        Track_CalcLength(track);
      }
      // Built once, after the stamps and lengths are updated, and shared by the calls for all
      // tracks, so it is not created from a song that is only partly on the new tempo.
      SongRender render(Song);
      for (int32_t t = 1; t <= Song.TrackCount; ++t) {
        LocalMixerClass& mixer = LocalMixer_Use();
        mixer.FormatChanged();
        mixer.SourceWavChanged(t, false, render);
      }
    });
  } else {
    // The slider returns to the song's tempo with the flag set, so this correction does not start
    // another change.
    TempoUpdating = true;
    TempoSlider->SetValue(Song.Tempo);
    TempoUpdating = false;
  }
  TempoValueLbl->setText(QString("%1%").arg(TempoSlider->Value()));
  // Tempo alters the ruler's times and can alter block lengths, so everything is redrawn; a first
  // argument of 0 stands for all tracks.
  Track_GraphRefresh(0, 0);
}

}  // namespace songloom
