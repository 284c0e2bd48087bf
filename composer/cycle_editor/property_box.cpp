// The property box of a block, step or single file (pop-up box 1): its controls, and the
// property button over the grid that opens it, chooses the note's source or deletes a block.
// The source box shows with it while "View Waveform" is ticked.
//
//   PropTitleLbl                                  CloseBtnImg(1)
//   PianoRollPic: ten octaves of keys, the marker on the note's pitch
//   PianoArrow(0)  PianoRollScroll               PianoArrow(1)
//   Pitch  FlFreqSlider                           FlFreqLbl
//   Pan    FlPanSlider                            FlPanLbl
//   Vol  Trim   WaveSrcGrpLbl, WaveSrcFileLbl
//   |    |      TunBlkPlayBtn TunBlkEffBtn TunBlkCpyBtn
//   FlVolumeSlider, FlHeightSlider with their labels under them, TunBlkViewChk
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/pattern_texts.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/tune_block_delete.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/slider.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// Lays out the property box, connects its controls and runs the button that opens it.
// BuildPropertyBox makes the controls and must come before ConnectPropertyBox, which connects
// them. EditBtnMode then decides what a click on StepEditBtn does: choose a source, open the box
// or delete a block. Opening settles PropTuneNo and PropNoteNo, fills the sliders and labels, and
// only then shows the box.
constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 236;
constexpr int kRollHeight = 46;  // the height of an octave picture

// The roll's scroll bar: its range, steps and start.
constexpr int kScrollMin = 20;
constexpr int kScrollMax = 100;
// A page is one octave: 12 keys of 6 pixels move the roll by 72.
constexpr int kScrollLargeStep = 12;
// At 60 the left edge of octave 5 is C - 360 + 360 = C, so the key of pitch 0 starts at the middle
// of the roll.
constexpr int kScrollStart = 60;

// The parent owns the label and deletes it, so a caller may drop the returned pointer.
QLabel* Caption(QWidget* parent, const char* text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, 16);
  return label;
}

// One of the note's sliders with its value label at label_place.
Slider* MakeNoteSlider(QWidget* box, const SliderLayout& layout, QRect label_place,
                       PictureLabel*& label) {
  Slider* slider = MakeWindowSlider(box, layout);
  label = new PictureLabel(box);
  label->setGeometry(label_place);
  return slider;
}

}  // namespace

// Pop-up box 1 must exist already, as must CloseBtnImg[1], WaveSrcGrpLbl, WaveSrcFileLbl,
// TunBlkEffBtn and TunBlkViewChk, which are only moved into place here. The new controls are
// children of the box and go when it goes.
void TrackSrcFrm::BuildPropertyBox() {
  QWidget* box = PopSliderPic[1];
  box->resize(kBoxWidth, kBoxHeight);
  PropTitleLbl = new QLabel(box);
  PropTitleLbl->setGeometry(6, 3, 240, 16);
  QFont bold = PropTitleLbl->font();
  bold.setBold(true);
  PropTitleLbl->setFont(bold);
  CloseBtnImg[1]->move(kBoxWidth - CloseBtnImg[1]->width() - 4, 4);

  PianoRollPic = new PictureBox(box, 0xFFFFFF);
  PianoRollPic->setGeometry(6, 22, kBoxWidth - 12, kRollHeight);
  PianoRollScroll = new QScrollBar(Qt::Horizontal, box);
  PianoRollScroll->setGeometry(24, 70, kBoxWidth - 48, 14);
  PianoRollScroll->setRange(kScrollMin, kScrollMax);
  PianoRollScroll->setSingleStep(1);
  PianoRollScroll->setPageStep(kScrollLargeStep);
  // The start value is set before valueChanged is connected, so it asks for no draw while the key
  // pictures are still to be loaded.
  PianoRollScroll->setValue(kScrollStart);
  for (int e = 0; e < 2; ++e) {
    PianoArrow[e] = new PictureLabel(box);
    PianoArrow[e]->setPixmap(QPixmap::fromImage(
        DesignPicture(picture_folder_, "PianoArrow" + std::to_string(e), 14, 9)));
    PianoArrow[e]->setGeometry(e == 0 ? 6 : kBoxWidth - 20, 72, 14, 9);
    // Both arrows stay hidden until PianoRoll_Draw has compared the marked key with the scroll
    // value.
    PianoArrow[e]->hide();
  }
  // Picture 0 is the common octave, 1 the middle octave and 2 the hit map that clicks are read
  // from. The designs stay clean, while KeysPic 0 and 1 are painted over at each draw.
  for (size_t e = 0; e < KeysPic.size(); ++e) {
    keys_design_[e] = DesignPicture(picture_folder_, "KeysPic" + std::to_string(e), 73, 46);
    KeysPic[e] = keys_design_[e];
  }
  octave_font_ = font();
  // The size is in pixels because the numbers are painted into pictures of a fixed pixel size.
  octave_font_.setPixelSize(10);

  Caption(box, "Pitch:", 6, 90, 40);
  // The range is that of the roll's keys: -60 is key 1 and 59 is key 120.
  FlFreqSlider = MakeNoteSlider(box,
                                {.Place = QRect(46, 88, 200, 18),
                                 .MinVal = -60,
                                 .MaxVal = 59,
                                 .Horizontal = true,
                                 .Thumb = "SliderPointer_Piano"},
                                QRect(252, 90, 64, 16), FlFreqLbl);
  Caption(box, "Pan:", 6, 112, 40);
  FlPanSlider = MakeNoteSlider(box,
                               {.Place = QRect(46, 110, 200, 18),
                                .MinVal = -100,
                                .MaxVal = 100,
                                .Horizontal = true,
                                .Thumb = "SliderPointer_Pan"},
                               QRect(252, 112, 66, 16), FlPanLbl);
  Caption(box, "Vol", 10, 134, 30);
  // The slider holds the volume negated, so -200 stands for 200% and 0 for 0%. Whatever reads or
  // sets it has to turn the sign.
  FlVolumeSlider = MakeNoteSlider(box,
                                  {.Place = QRect(12, 150, 18, 62),
                                   .MinVal = -200,
                                   .MaxVal = 0,
                                   .Horizontal = false,
                                   .Thumb = "SliderPointer_Vol"},
                                  QRect(4, 214, 40, 16), FlVolumeLbl);
  Caption(box, "Trim", 50, 134, 34);
  FlHeightSlider = MakeNoteSlider(box,
                                  {.Place = QRect(56, 150, 18, 62),
                                   .MinVal = -100,
                                   .MaxVal = 1,
                                   .Horizontal = false,
                                   .Thumb = "SliderPointer_Vol"},
                                  QRect(48, 214, 40, 16), FlHeightLbl);

  // The labels show the sliders' starting value until a note is shown.
  FlFreqLbl->setText(QString::fromStdString(PitchText(FlFreqSlider->Value())));
  FlPanLbl->setText(QString::fromStdString(PanLabelText(FlPanSlider->Value())));
  // The sign is turned back for the label: a slider at -80 reads "80%".
  FlVolumeLbl->setText(QString::fromStdString(PercentText(-FlVolumeSlider->Value())));
  FlHeightLbl->setText(QString::fromStdString(PercentText(-FlHeightSlider->Value())));

  Caption(box, "Source:", 100, 134, 60);
  WaveSrcGrpLbl->setGeometry(100, 150, 214, 16);
  WaveSrcFileLbl->setGeometry(100, 166, 214, 16);
  TunBlkPlayBtn = new PictureLabel(box);
  TunBlkPlayBtn->setPixmap(
      QPixmap::fromImage(DesignPicture(picture_folder_, "TunBlkPlayBtn", 40, 20)));
  TunBlkPlayBtn->setGeometry(100, 188, 40, 20);
  TunBlkPlayBtn->setToolTip("Play Block");
  TunBlkEffBtn->setToolTip("Effects - Block");
  TunBlkEffBtn->move(146, 188);
  TunBlkCpyBtn = new PictureLabel(box);
  TunBlkCpyBtn->setPixmap(
      QPixmap::fromImage(DesignPicture(picture_folder_, "TunBlkCpyBtn", 40, 20)));
  TunBlkCpyBtn->setGeometry(192, 188, 40, 20);
  TunBlkCpyBtn->setToolTip("Duplicate");
  TunBlkViewChk->setGeometry(100, 212, 140, 18);
}

// Needs the controls from BuildPropertyBox, since connect and installEventFilter are called on
// them without a check.
void TrackSrcFrm::ConnectPropertyBox() {
  connect(StepEditBtn, &PictureLabel::Click, this, [this] { StepEditBtn_Click(); });
  connect(StepEditBtn, &PictureLabel::MouseMove, this, [this] { StepEditBtn_MouseMove(); });
  connect(PianoRollPic, &PictureBox::MouseDown, this, &TrackSrcFrm::PianoRollPic_MouseDown);
  connect(PianoRollPic, &PictureBox::MouseMove, this, [] {
    StatusBar_ShowTip(
        "Pitch shift of current block/step. See the red point showing position. Click on a key "
        "to change or Slide the red pointer on the vertical slider.");
  });
  // A drag of the thumb repaints as the value changes, as a click beside it does.
  connect(PianoRollScroll, &QScrollBar::valueChanged, this, [this] { PianoRollScroll_Change(); });
  PianoRollScroll->installEventFilter(this);
  connect(TunBlkPlayBtn, &PictureLabel::Click, this, [this] { TunBlkPlayBtn_Click(); });
  connect(TunBlkCpyBtn, &PictureLabel::Click, this, [this] { TunBlkCpyBtn_Click(); });
  // Both arrows give the same message; neither scrolls the roll.
  for (PictureLabel* arrow : PianoArrow) {
    connect(arrow, &PictureLabel::Click, this, [this] { PianoArrow_Click(); });
  }
  connect(FlFreqSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { FlFreqSlider_Change(value); });
  connect(FlVolumeSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { FlVolumeSlider_Change(value); });
  connect(FlHeightSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { FlHeightSlider_Change(value); });
  connect(FlPanSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { FlPanSlider_Change(value); });
  // A drag shows its value only; the Change at its end stores it.
  connect(FlFreqSlider, &Slider::ValueSliding, this,
          [this](int32_t& value) { FlFreqLbl->setText(QString::fromStdString(PitchText(value))); });
  // The value is negated here as in the starting label, so the text does not change sign during a
  // drag.
  connect(FlVolumeSlider, &Slider::ValueSliding, this, [this](int32_t& value) {
    FlVolumeLbl->setText(QString::fromStdString(PercentText(-value)));
  });
  connect(FlHeightSlider, &Slider::ValueSliding, this, [this](int32_t& value) {
    FlHeightLbl->setText(QString::fromStdString(PercentText(-value)));
  });
  connect(FlPanSlider, &Slider::ValueSliding, this, [this](int32_t& value) {
    FlPanLbl->setText(QString::fromStdString(PanLabelText(value)));
  });
  const std::pair<QWidget*, const char*> tips[] = {
      {FlFreqLbl, "Pitch shift display"},
      {FlFreqSlider,
       "Pitch shift of current block/step. Slide the red pointer to change or use the piano "
       "roll."},
      {FlVolumeLbl, "Volume display"},
      {FlVolumeSlider, "Volume of current block/step. Slide the red pointer to change."},
      {FlHeightLbl, "Trim height display"},
      {FlHeightSlider, "Trim height of current block/step. Slide the red pointer to change."},
      {FlPanLbl, "Pan display"},
      {FlPanSlider, "Pan/side of current block/step. Slide the red pointer to change."},
      {TunBlkPlayBtn, "Play the current block/step."},
      {TunBlkCpyBtn,
       "Use this to copy properties of current block/step to multiple/other blocks/step"},
  };
  // Mouse tracking makes moves arrive with no button pressed. "StatusTip" is a property of its own
  // beside Qt's statusTip, as property names heed case, so Qt's own status tips do not use it.
  for (const auto& [control, tip] : tips) {
    control->setMouseTracking(true);
    control->setProperty("StatusTip", tip);
    control->installEventFilter(this);
  }
}

// Looks up the tip that belongs to EditBtnMode; a mode outside 1 to 7 leaves the status bar as it
// was.
void TrackSrcFrm::StepEditBtn_MouseMove() {
  struct ModeTip {
    int32_t Mode;
    const char* Tip;
  };
  static constexpr ModeTip kTips[] = {
      {.Mode = 1, .Tip = "Use this button to choose a source instrument sound file for this Step"},
      {.Mode = 2, .Tip = "Use this button to edit more properties for this Step"},
      {.Mode = 3, .Tip = "Use this button to choose a source instrument sound file for this Block"},
      {.Mode = 4, .Tip = "Use this button to edit more properties for this Block"},
      {.Mode = 5, .Tip = "Use this button to choose a source file for this Single file track"},
      {.Mode = 6, .Tip = "Use this button to edit more properties for this Single file"},
      {.Mode = 7, .Tip = "Use this button to delete this bar(one block)"},
  };
  for (const ModeTip& entry : kTips) {
    if (entry.Mode == EditBtnMode) StatusBar_ShowTip(entry.Tip);
  }
}

// Modes 1, 3 and 5 choose a source for a step, block or single file, 2, 4 and 6 open the box for
// the same three, and 7 deletes a block. Any other mode only hides the button.
void TrackSrcFrm::StepEditBtn_Click() {
  // Hiding keeps the button's place and size, which PropertyBox_Open still reads to place the box.
  StepEditBtn->hide();
  switch (EditBtnMode) {
    case 1:
    case 3:
    case 5:
      // Play stops before the source is chosen, not after.
      StopPlay();
      Note_ChooseSource();
      break;
    case 2:
    case 4:
    case 6:
      PropertyBox_Open();
      break;
    case 7:
      PropertyBox_DeleteBlock();
      break;
    default:
      break;
  }
}

void TrackSrcFrm::PropertyBox_Open() {
  PropTitleLbl->setText(EditBtnMode == 2   ? "Step Properties:"
                        : EditBtnMode == 4 ? "Bar Properties:"
                                           : "Single File Properties:");
  TrackType& track = Track();
  // A single file track has one note, so tune 1 and note 1 are used whatever CurTune says.
  if (track.Kind == TrackKind_SingleFile) {
    PropTuneNo = 1;
    PropNoteNo = 1;
  } else {
    PropTuneNo = track.CurTune;
    // Note 0 stands for no note and stays when CurTune is outside 1 to TuneCount, so Tunes is not
    // read with a bad index.
    PropNoteNo = 0;
    if (PropTuneNo >= 1 && PropTuneNo <= track.TuneCount) {
      const TuneType& tune = track.Tunes[PropTuneNo];
      // A step pattern keeps its current place in CurStep, the other kinds handled here in
      // CurBlock.
      PropNoteNo = track.Kind == TrackKind_StepCycle ? tune.CurStep : tune.CurBlock;
    }
  }
  Note_ShowVolumeTrim();
  Note_ShowPan();
  Note_ShowPitch();
  SourceLabels_FillUp();

  // A single file's box opens right of the button, near the grid's top; a block's or step's
  // with its corner on the button.
  const int32_t grid_left = TunFramPic->x() + 2;
  const int32_t grid_top = TunFramPic->y() + 2;
  const bool single_file = EditBtnMode == 6;
  // With grid_left 102 and a button at 50 that is 20 wide, a single file's box opens at 102 + 50 +
  // 20 + 10 = 182, a block's at 152.
  const int32_t x = single_file ? grid_left + StepEditBtn->x() + StepEditBtn->width() + 10
                                : grid_left + StepEditBtn->x();
  const int32_t y = single_file ? grid_top + 20 : grid_top + StepEditBtn->y();
  // Mode 0 takes x and y as the box's corner, and ShowPopUpAt pulls the box back if it would stick
  // out of the window.
  ShowPopUpAt(x, y, 1, 0);
  if (TunBlkViewChk->isChecked()) {
    SrcFramPic_Place();
    SrcFramPic->show();
    // Raised after the property box, so the source box lies on top where the two overlap.
    SrcFramPic->raise();
    Note_DrawWave();
  }
}

// Hands the current block to TuneBlock_Delete and tells from the block count whether it went. The
// tune pointer is read again after that call, so the call must leave the tune where it is in
// Tunes.
void TrackSrcFrm::PropertyBox_DeleteBlock() {
  TrackType& track = Track();
  const TuneType* tune = track.CurTune >= 1 && track.CurTune <= track.TuneCount
                             ? &track.Tunes[track.CurTune]
                             : nullptr;
  // TuneBlock_Delete takes no arguments, so the tune and block numbers are set before it is
  // called.
  DeleteTuneNo = track.CurTune;
  DeleteBlockNo = tune ? tune->CurBlock : 0;
  // The count from before is kept for comparison: 4 blocks then 3 marks the cycle as modified,
  // while 4 and still 4 leaves the flag alone.
  const int32_t blocks = tune ? tune->BlockCount : 0;
  TuneBlock_Delete();
  // A deleted block is an edit of the cycle like any other: the editor's Cancel undoes it.
  if (tune && tune->BlockCount < blocks) Cycle_Modified = true;
  // The scroll bars, the drawing and the sending follow in each case, even when no block was
  // deleted.
  ScrollBars_Adjust();
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
}

}  // namespace songloom
