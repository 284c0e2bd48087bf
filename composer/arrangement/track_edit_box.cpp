// The track header boxes and the current track's edit box: its number, name field, active ball
// and the pan, volume and trim sliders, which change the track at once.
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/header_box.h"
#include "composer/arrangement/mouse_relay.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/arrangement/tracks_shell.h"
#include "composer/engine/play_pos_edit.h"
#include "composer/engine/track_edit.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/status_tips.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/slider.h"
#include "composer/skin/super_label.h"
#include "composer/skin/trans_display.h"

namespace songloom {

namespace {

// Builds the current track's edit box and moves values between its controls and the song. Filling
// copies the track into the controls with filling_ set, which stops slider changes from being
// written back; a user's move goes the other way, through EditSlider_Change into the track and on
// to Track_DataEdited. The volume and trim sliders hold negated values, so the sign is turned on
// the way in and on the way out. MakeEditBox has to run first, since the other methods use the
// controls it creates.
constexpr int32_t kFoldedHeight = 28;
constexpr int32_t kOpenHeight = 90;

// The value is set to min before MakeEditBox connects any handler, so this first setting cannot
// reach a track. The track's own value arrives later, in Track_FillupCurCyEditBox.
Slider* EditSlider(QWidget* parent, QRect place, int32_t min, int32_t max, bool horizontal,
                   const char* thumb) {
  Slider* slider = MakeWindowSlider(
      parent,
      {.Place = place, .MinVal = min, .MaxVal = max, .Horizontal = horizontal, .Thumb = thumb});
  // The thumb's length set at once and a value set after sizing place the thumb for the
  // control's size before it is first shown.
  slider->SetSliderWidth(7);
  slider->SetValue(min);
  return slider;
}

// A value of -30 reads "Pan: Left 30%". Widening before the negation keeps the lowest 32-bit value
// from overflowing.
std::string PanText(int32_t v) {
  if (v == 0) return "Pan: Mid";
  return v < 0 ? "Pan: Left " + std::to_string(-static_cast<int64_t>(v)) + "%"
               : "Pan: Right " + std::to_string(v) + "%";
}

}  // namespace

void TracksFrm::MakeEditBox() {
  TrackBackOpenImg = TracksPicture(picture_folder_, "TrackBackOpen", QSize(192, kOpenHeight));
  TrackBackCloseImg = TracksPicture(picture_folder_, "TrackBackClose", QSize(192, kFoldedHeight));
  TrackEditPic->setFocusPolicy(Qt::ClickFocus);
  TrackSNoLbl = new SuperLabel(TrackEditPic);
  TrackSNoLbl->setGeometry(2, 2, 22, 15);
  TrackSNoLbl->SetPictureName("Txt_Lbl");
  TrackSNoLbl->SetAlignment(2);
  TrackNameTxt = new TransDisplay(TrackEditPic);
  TrackNameTxt->setGeometry(26, 2, 93, 19);
  TrackNameTxt->SetPictureName("Txt_Lbl");
  TrackNameTxt->SetAlignment(2);
  TrackActiveChk = new OptionBall(TrackEditPic);
  TrackActiveChk->setGeometry(122, 2, 20, 20);
  TrackActiveChk->SetPicture0Name("Ball_Red");
  TrackActiveChk->SetPicture1Name("Ball_Green");
  CyPanSlider = EditSlider(TrackEditPic, {72, 67, 57, 16}, -100, 100, true, "SliderPointer_Pan");
  // Volume 0 to 200 is held as 0 to -200, and trim 0 to 100 below as 0 to -100; a volume of 80 is
  // the slider value -80.
  CyVolumeSlider = EditSlider(TrackEditPic, {136, 26, 15, 57}, -200, 0, false, "SliderPointer_Vol");
  CyHeightSlider = EditSlider(TrackEditPic, {160, 26, 15, 57}, -100, 0, false, "SliderPointer_Vol");
  DisplayLbl = new QLabel(TrackBtnLeftFramePic);
  DisplayLbl->setObjectName("DisplayLbl");
  // Beside the band's title "Tracks:".
  DisplayLbl->setGeometry(56, 7, 130, 16);
  SetStatusTip(DisplayLbl, "Display");
  MakeBlockPanel();

  const struct {
    Slider* control;
    const char* hint;
  } sliders[] = {
      {.control = CyPanSlider,
       .hint = "Pan/side for the current track, slide the red pointer to change"},
      {.control = CyVolumeSlider,
       .hint = "Volume for the current track, slide the red pointer to change"},
      {.control = CyHeightSlider,
       .hint = "Trim height for the current track, slide the red pointer to change"},
  };
  for (const auto& slider : sliders) {
    Slider* control = slider.control;
    // The lambda copies the control and hint pointers, so it does not depend on the local array
    // after this method returns; the hints are string literals and live on.
    connect(control, &Slider::MouseMove, this, [this, control, hint = slider.hint] {
      StatusBar_ShowTip(hint);
      EditSlider_ShowValue(control, false);
    });
    // While the thumb slides only the text follows. The track is written by the ValueChanged
    // handler below.
    connect(control, &Slider::ValueSliding, this,
            [this, control] { EditSlider_ShowValue(control, false); });
    connect(control, &Slider::ValueChanged, this, [this, control] { EditSlider_Change(control); });
  }
  connect(TrackSNoLbl, &SuperLabel::MouseMove, this,
          [] { StatusBar_ShowTip("Serial no of current Track"); });
  connect(TrackNameTxt, &TransDisplay::MouseMove, this,
          [] { StatusBar_ShowTip("Name of this current Track, Click to edit"); });
  connect(TrackActiveChk, &OptionBall::MouseMove, this, [] {
    StatusBar_ShowTip("Make this Track Active(On) or Inactive(mute) to for final output");
  });
  connect(TrackActiveChk, &OptionBall::Click, this, [this] { TrackActiveChk_Click(); });
  connect(TrackNameTxt, &TransDisplay::KeyPress, this,
          [this](int16_t& key) { TrackNameTxt_KeyPress(key); });
  // A press on the number label is one on the edit box.
  connect(TrackSNoLbl, &SuperLabel::MouseDown, this, [this](int16_t button) {
    if (button == 2) PopTrackMenu();
  });
  new MouseRelay(TrackEditPic, [this](const RelayedMouse& mouse) {
    if (mouse.Type == QEvent::MouseButtonPress && mouse.Button == 2) {
      PopTrackMenu();
    } else if (mouse.Type == QEvent::MouseMove) {
      BlkPropPopPic->hide();
      AllWavMouShp->move(-2, AllWavMouShp->y());
      StatusBar_ShowTip("Right mouse for menu.");
      DisplayLbl->hide();
    }
  });
}

// Recomposes the header picture of one track. The number is checked against both the boxes that
// exist and the tracks in the song, as the two are separate counts. TrackRows is then indexed
// without a check, so it must reach as far as TrackTextPic.
void TracksFrm::Track_FillupOthCyBox(int32_t TrackNo) {
  if (TrackNo < 1 || TrackNo >= static_cast<int32_t>(TrackTextPic.size()) ||
      TrackNo > Song.TrackCount) {
    return;
  }
  const bool folded = TrackRows[TrackNo].Folded;
  const QImage box =
      HeaderBox_Compose(TrackNo, Song.Tracks[TrackNo], folded,
                        folded ? TrackBackCloseImg : TrackBackOpenImg, {SourcePic, MaskPic});
  TrackTextPic[TrackNo]->setPixmap(QPixmap::fromImage(box));
}

// Lays the edit box over the track's row and fills it from the track. A number out of range or a
// row that is not shown leaves the box hidden.
void TracksFrm::Track_FillupCurCyEditBox(int32_t TrackNo) {
  if (TrackNo < 1 || TrackNo >= static_cast<int32_t>(TrackRows.size()) ||
      TrackNo > Song.TrackCount || !TrackRows[TrackNo].Shown) {
    TrackEditPic->hide();
    return;
  }
  const TrackType& track = Song.Tracks[TrackNo];
  const bool folded = TrackRows[TrackNo].Folded;
  TrackEditPic->hide();
  // The height has to be set before Image is called, because Image fits the picture to the box and
  // the background is drawn into that size.
  TrackEditPic->setGeometry(0, TrackRows[TrackNo].RowTop, TrackEditPic->width(),
                            folded ? kFoldedHeight : kOpenHeight);
  QImage& picture = TrackEditPic->Image();
  picture.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter(&picture).drawImage(0, 0, folded ? TrackBackCloseImg : TrackBackOpenImg);
  TrackSNoLbl->SetCaption(QString::number(TrackNo));
  TrackNameTxt->SetText(QString::fromStdString(track.Name));
  HeaderBox_PutKindIcon(picture, track.Kind, folded, {SourcePic, MaskPic});
  TrackEditPic->Shown();
  // A folded row has no room for the sliders: their ticks would show through into it.
  for (Slider* slider : {CyPanSlider, CyVolumeSlider, CyHeightSlider}) slider->setVisible(!folded);
  // Filling shows the track; a value beyond a slider's end shows at that end and stays the
  // track's until the user moves the slider.
  filling_ = true;
  TrackActiveChk->SetValue(track.Active);
  // Without filling_, a change event from these calls could write a shown value back: a volume of
  // 250 stands at the slider's end of 200 and would be lost from the track.
  CyVolumeSlider->SetValue(-track.Volume);
  CyHeightSlider->SetValue(-track.TrimHeight);
  CyPanSlider->SetValue(track.Side);
  filling_ = false;
  DisplayLbl->setText("");
  TrackEditPic->show();
  RaiseEditBox();
}

// The order matters: raising the edit box puts it above its siblings, so the current row's lever
// is raised after it to stay on top.
void TracksFrm::RaiseEditBox() {
  TrackEditPic->raise();
  const int32_t t = Song.CurTrack;
  if (t >= 1 && t < static_cast<int32_t>(TrackLeverOpn.size())) TrackLeverOpn[t]->raise();
}

// Changed selects the short form for volume and trim: -80 on the volume slider reads "Volume: 80%"
// during a move and "80%" once changed. The pan text has the same form in both cases.
void TracksFrm::EditSlider_ShowValue(Slider* Control, bool Changed) {
  const int32_t value = Control->Value();
  std::string text;
  if (Control == CyPanSlider) {
    text = PanText(value);
  } else {
    const std::string percent = std::to_string(-static_cast<int64_t>(value)) + "%";
    const char* prefix = Control == CyVolumeSlider ? "Volume: " : "Trim Ht. : ";
    text = Changed ? percent : prefix + percent;
  }
  DisplayLbl->setText(QString::fromStdString(text));
  DisplayLbl->show();
}

// Writes a moved slider into the current track, with the sign turned back for volume and trim.
void TracksFrm::EditSlider_Change(Slider* Control) {
  if (filling_) return;
  EditSlider_ShowValue(Control, true);
  const int32_t t = Song.CurTrack;
  if (t < 1 || t > Song.TrackCount) return;
  TrackType& track = Song.Tracks[t];
  const int32_t value = Control->Value();
  // This is a reference into the track, so the assignment to it below changes the song itself.
  int32_t& field = Control == CyPanSlider      ? track.Side
                   : Control == CyVolumeSlider ? track.Volume
                                               : track.TrimHeight;
  const int32_t v = Control == CyPanSlider ? value : -value;
  // A value equal to the stored one ends here, so Track_DataEdited runs only for a real change.
  if (field == v) return;
  field = v;
  Track_DataEdited(t);
}

void TracksFrm::TrackActiveChk_Click() {
  const int32_t t = Song.CurTrack;
  if (t < 1 || t > Song.TrackCount) return;
  Song.Tracks[t].Active = TrackActiveChk->Value() != 0 ? 1 : 0;
  // PaintTrackRow does not read Active, so the row's picture stays right without a redraw.
  Track_DataEdited(t, RowRedraw::No);
}

// Handles Escape (27), which cancels the edit, and Enter (13), which renames the current track and
// ends the edit. Other keys are left as they are.
void TracksFrm::TrackNameTxt_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii == 27) {
    TrackNameTxt->CancelEdit();
    return;
  }
  if (KeyAscii != 13 || renaming_) return;
  // If the rename or the focus change below leads back here, for example through ValidateControls
  // while the field is still being edited, the nested call returns at once and the name is taken a
  // single time.
  renaming_ = true;
  const int32_t t = Song.CurTrack;
  if (t >= 1 && t <= Song.TrackCount) {
    std::string name = TrackNameTxt->Text().toStdString();
    Track_Rename(t, name);
  }
  // Focus is moved only when this window is active and the box is visible, so a rename finished
  // from elsewhere does not ask for the keyboard.
  if (isActiveWindow() && TrackEditPic->isVisible()) TrackEditPic->setFocus();
  TrackNameTxt->AcceptEdit();
  renaming_ = false;
}

void TracksFrm::ShowTrackName(const std::string& Name) {
  TrackNameTxt->SetText(QString::fromStdString(Name));
}

// Completes an open name edit by passing it an Enter key, so the typed name is stored by the same
// path as a real key press. Without an open edit it does nothing.
void TracksFrm::ValidateControls() {
  if (!TrackNameTxt->Editing()) return;
  int16_t enter = 13;
  TrackNameTxt_KeyPress(enter);
}

void TracksFrm::TrackTextPic_MouseDown(int32_t Index, int16_t Button) {
  if (Index < 1 || Index > Song.TrackCount) return;
  // Selecting comes before the menu, so the clicked track has been selected by the time the menu
  // opens.
  Track_Select(Index);
  if (Button == 2) PopTrackMenu();
}

void TracksFrm::PopTrackMenu() {
  // The play-range entry is switched on before each opening from here, whatever state it was left
  // in.
  shell_->SetMenuItemVisible("MusCycleList_PlayRange_Mnu", true);
  shell_->PopUpMenu("MusCycleList_Mnu");
}

void TracksFrm::TrackTextPic_MouseMove(int32_t Index) {
  if (Index == 0) return;
  BlkPropPopPic->hide();
  AllWavMouShp->move(-2, AllWavMouShp->y());
  StatusBar_ShowTip("Click here to make this current to edit. Right mouse for menu.");
}

}  // namespace songloom
