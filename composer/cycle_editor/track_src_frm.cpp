// The music-cycle editor's window: its controls, its load, its fill for the current track, the
// caption, OK, Cancel, the close box, help, the source labels and the status tips.
#include "composer/cycle_editor/track_src_frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>

#include "composer/cycle_editor/editor_settings.h"
#include "composer/cycle_editor/graphical_button.h"
#include "composer/cycle_editor/pattern_texts.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/raster.h"
#include "composer/engine/collection.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/picture_button.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/slider.h"
#include "composer/skin/super_label.h"
#include "composer/skin/trans_display.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/screen_size.h"

namespace songloom {

namespace {

// Design sizes and colours of the window.
constexpr int kLeftColumnWidth = 250;  // TunLeftFramPic and TunPropPic
constexpr int kHeadingHeight = 20;
constexpr int kOutputHeight = 90;
// The kind choice above Ok, Cancel and Help: the heading, then a column per kind wide enough for
// its picture and its whole caption, within the smallest default width of the window (480).
constexpr int kKindHeadingWidth = 34;
constexpr int kKindColumnWidth = 148;
// With these values the bar is 34 + 3 * 148 = 478 pixels wide, two below the 480 named above. One
// more pixel per column would give 481 and pass that limit. The Ok, Cancel and Help buttons are
// placed back from this width, so they move with it.
constexpr int kButtonBarWidth = kKindHeadingWidth + 3 * kKindColumnWidth;
constexpr int kKindPaneHeight = 40;
// 40 + 32 = 72 pixels. The buttons start at the kind pane's lower edge and are 25 high, which
// leaves 7 pixels free below them.
constexpr int kButtonBarHeight = kKindPaneHeight + 32;
constexpr BgrColor kGridBackColor = 0xF4ECE4;
constexpr BgrColor kPanelBackColor = 0xE8DCD0;
constexpr BgrColor kRowsBackColor = 0xF0F0F0;

// The kinds' option captions and texts.
constexpr std::array<const char*, 3> kKindCaptions = {"Single File/Voice", "Bar Cycle",
                                                      "Step Cycle"};
// Indexed by the track's kind, as kKindCaptions and the CycTypeOpn, CycTypeImg and CycTypeLbl
// arrays are, so the order of the entries must stay the same in all of them.
constexpr std::array<const char*, 3> kKindTexts = {"one wave/voice", "blocks on ticks",
                                                   "steps on or off"};

// A child widget shows its parent through itself until autoFillBackground is set, so the palette
// colour alone would have no effect. The colour is a BgrColor and has to pass through RgbOf before
// Qt can read it. The parent owns the frame.
QFrame* MakeFrame(QWidget* parent, BgrColor back) {
  auto* frame = new QFrame(parent);
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(RgbOf(back)));
  frame->setPalette(palette);
  return frame;
}

// The label takes the picture's size and stays at its parent's top-left corner until the caller
// moves it.
PictureLabel* MakePicture(QWidget* parent, const QImage& picture) {
  auto* label = new PictureLabel(parent);
  label->setPixmap(QPixmap::fromImage(picture));
  label->resize(picture.size());
  return label;
}

QLabel* MakeLabel(QWidget* parent, int x, int y, int width) {
  auto* label = new QLabel(parent);
  label->setGeometry(x, y, width, 16);
  return label;
}

TransDisplay* MakeField(QWidget* parent, int x, int y) {
  auto* field = new TransDisplay(parent);
  field->setGeometry(x, y, 38, 20);
  return field;
}

// Reads the picture back from the label, so the label must have its pixmap already. The fixed
// RGB32 format matches the white image from which Form_Load makes the masks.
QImage PictureOf(const QLabel* label) {
  return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The window is built but not yet filled when the constructor returns: FormFilling is still true,
// and FillUpForm has to run to size the window, show the current track and clear the flag.
TrackSrcFrm::TrackSrcFrm(const std::string& picture_folder, QWidget* parent)
    : QDialog(parent), picture_folder_(picture_folder) {
  Form_Load();
}

TrackSrcFrm::~TrackSrcFrm() = default;

// Looks the track up at each call, so the result follows Song.CurTrack. A reference kept across a
// change of the current track would still name the old one. CurTrack must be a valid index, as it
// is used as it stands.
TrackType& TrackSrcFrm::Track() {
  return Song.Tracks[Song.CurTrack];
}

// Puts the kind's number before the name, so each kind keeps its own entry in the settings: for
// kind 1, "Window Size" becomes "1Window Size". The key changes with the track's kind, so a caller
// that needs the old kind's key must take it before the switch.
std::string TrackSrcFrm::KindKey(const char* name) {
  return std::to_string(Track().Kind) + name;
}

void TrackSrcFrm::StopPlay() {
  StopPlaying();
}

// Makes every control with a parent, so Qt deletes them with the window and the raw pointers need
// no clean-up. The control pointers have no initial value in the class, so nothing may read them
// before this has run. Siblings made later lie over earlier ones, so the order of creation also
// decides what covers what, as with the pop-up boxes made near the end.
void TrackSrcFrm::BuildControls() {
  const std::string& folder = picture_folder_;
  auto picture = [&folder](const char* name, int width, int height) {
    return DesignPicture(folder, name, width, height);
  };
  setMinimumSize(1, 1);

  Heading2Lbl = new SuperLabel(this);
  Heading2Lbl->resize(kLeftColumnWidth, kHeadingHeight);
  TunLeftFramPic = MakeFrame(this, kPanelBackColor);
  TunLeftFramPic->resize(kLeftColumnWidth, kOutputHeight);
  DurLbl = new QLabel(TunLeftFramPic);
  DurLbl->setGeometry(8, 62, 110, 20);
  DurLbl->setToolTip("Duration of the music cycle in seconds");
  PlayingPosLbl = new QLabel(TunLeftFramPic);
  PlayingPosLbl->setGeometry(126, 62, 116, 20);
  TunDisplayPic = new PictureBox(this, 0);
  TunDisplayPic->resize(600, kOutputHeight);
  TunPlayPointerShp = new QFrame(TunDisplayPic);
  // One pixel wide at x = -2, the pointer lies wholly outside the left edge of its box, so no
  // pointer is seen until a position is set.
  TunPlayPointerShp->setGeometry(-2, 0, 1, kOutputHeight);
  TunPlayPointerShp->setAutoFillBackground(true);
  TunDisplayImg = new PictureLabel(TunDisplayPic);

  HeadingLbl = new SuperLabel(this);
  HeadingLbl->resize(kLeftColumnWidth, kHeadingHeight);
  PosTimeLbl = new QLabel(this);
  PosTimeLbl->resize(200, kHeadingHeight);

  TunPropPic = new PictureBox(this, kRowsBackColor);
  QFont rows_font = TunPropPic->font();
  rows_font.setPointSizeF(rows_font.pointSizeF() * 0.8);
  TunPropPic->setFont(rows_font);
  TunPropPic->resize(kLeftColumnWidth, 300);
  TunPropPic1 = MakeFrame(TunPropPic, kPanelBackColor);
  TunPropPic1->resize(kLeftColumnWidth - 30, 136);
  TunPropTitleLbl = new QLabel(TunPropPic1);
  TunPropTitleLbl->setGeometry(4, 2, 216, 16);
  // Sliders on the left; pan, the effect button and the fields on the right, each field with its
  // caption before it and its unit after it; no control covers another.
  TnVolumeSlider = MakeWindowSlider(
      TunPropPic1,
      {.Place = QRect(6, 20, 18, 74), .MinVal = -200, .MaxVal = 0, .Thumb = "SliderPointer_Vol"});
  // Each percentage under its slider, "200%" whole.
  TnVolumeLbl = MakeLabel(TunPropPic1, 0, 96, 29);
  TnVolumeLbl->setAlignment(Qt::AlignHCenter);
  TnHeightSlider = MakeWindowSlider(
      TunPropPic1,
      {.Place = QRect(32, 20, 18, 74), .MinVal = -100, .MaxVal = 0, .Thumb = "SliderPointer_Vol"});
  TnHeightLbl = MakeLabel(TunPropPic1, 29, 96, 29);
  TnHeightLbl->setAlignment(Qt::AlignHCenter);
  TnPanSlider = MakeWindowSlider(TunPropPic1, {.Place = QRect(58, 20, 158, 16),
                                               .MinVal = -100,
                                               .MaxVal = 100,
                                               .Horizontal = true,
                                               .Thumb = "SliderPointer_Pan"});
  TnPanLbl = MakeLabel(TunPropPic1, 58, 40, 70);
  MakeLabel(TunPropPic1, 58, 80, 78)->setText("No. of repeats:");
  TuneRepeatsTxt = MakeField(TunPropPic1, 136, 77);
  MakeLabel(TunPropPic1, 176, 80, 44)->setText("(Loops)");
  TunDurFrame1 = new QFrame(TunPropPic1);
  TunDurFrame1->setGeometry(58, 98, 162, 20);
  MakeLabel(TunDurFrame1, 0, 3, 66)->setText("No. of steps:");
  TuneTotStepsTxt = MakeField(TunDurFrame1, 66, 0);
  MakeLabel(TunDurFrame1, 106, 3, 56)->setText("(Duration)");
  TunDurFrame2 = new QFrame(TunPropPic1);
  // The same rectangle as TunDurFrame1, so just one of the two may be shown at a time; the other
  // would be covered. TunDelayFrame1 and TunDelayFrame2 share a place in the same way.
  TunDurFrame2->setGeometry(58, 98, 162, 20);
  MakeLabel(TunDurFrame2, 0, 3, 78)->setText("Duration Ticks:");
  TuneDurTxt = MakeField(TunDurFrame2, 78, 0);
  MorePatPropChk = new QCheckBox("Show/Hide Additional Pattern Properties", TunPropPic1);
  MorePatPropChk->setGeometry(0, 118, 220, 18);
  TunPropPic2 = MakeFrame(TunPropPic, kPanelBackColor);
  TunPropPic2->resize(kLeftColumnWidth - 30, 60);
  TunDelayFrame1 = new QFrame(TunPropPic2);
  TunDelayFrame1->setGeometry(4, 2, 96, 56);
  MakeLabel(TunDelayFrame1, 0, 0, 60)->setText("Delay:");
  MakeLabel(TunDelayFrame1, 0, 18, 40)->setText("Steps:");
  TuneDelayStpTxt = MakeField(TunDelayFrame1, 40, 15);
  MakeLabel(TunDelayFrame1, 0, 39, 40)->setText("Ticks:");
  // Element 0 has no control and stays null, so code that goes through this array must begin at 1.
  // Element 2 lies in the frame with the delay in steps, element 1 in the frame that has ticks
  // alone.
  TuneDelayTicTxt[0] = nullptr;
  TuneDelayTicTxt[2] = MakeField(TunDelayFrame1, 40, 36);
  TunDelayFrame2 = new QFrame(TunPropPic2);
  TunDelayFrame2->setGeometry(4, 2, 96, 56);
  MakeLabel(TunDelayFrame2, 0, 3, 60)->setText("Delay Ticks:");
  TuneDelayTicTxt[1] = MakeField(TunDelayFrame2, 60, 0);
  TunStpPrCyFrame = new QFrame(TunPropPic2);
  TunStpPrCyFrame->setGeometry(104, 2, 112, 56);
  MakeLabel(TunStpPrCyFrame, 0, 0, 112)->setText("Stepping Speed:");
  TuneCycStepsTxt = MakeField(TunStpPrCyFrame, 0, 15);
  PopBpmLbl = MakeLabel(TunStpPrCyFrame, 0, 39, 112);
  PopBpmLbl->setText("(Ticks, SPM/min)");
  for (QFrame* frame :
       {TunDelayFrame1, TunDelayFrame2, TunDurFrame1, TunDurFrame2, TunStpPrCyFrame}) {
    // Makes the frames opaque, which matters where two share a place. Their colour comes later,
    // when Form_Load gives them the palette of TunPropPic1.
    frame->setAutoFillBackground(true);
  }
  MorePatPropChk->setAutoFillBackground(true);
  PatternFramPic = MakeFrame(TunPropPic, kPanelBackColor);
  PatternFramPic->resize(kLeftColumnWidth - 30, 26);
  // Elements 0 and 1, and 2 and 3, are one button in the step and the bar look.
  constexpr std::array<const char*, 6> kPatternTips = {"Add Blank Pattern",  "Add Blank Pattern",
                                                       "Add Filled Pattern", "Add Filled Pattern",
                                                       "Copy Pattern",       "Paste Pattern"};
  // The slot sets the x position as 2 + 36 * slot: button 5 in slot 3 stands at 110, while buttons
  // 0 and 1 both stand at 2. FillUpForm shows one button of each such pair, according to the kind.
  constexpr std::array<int, 6> kPatternSlots = {0, 0, 1, 1, 2, 3};
  for (int16_t i = 0; i < 6; ++i) {
    const std::string name = "PatternBtnPic" + std::to_string(i);
    PatternBtnPic[i] =
        new PictureButton("PatternBtnPic", i, QPixmap::fromImage(picture(name.c_str(), 32, 24)),
                          kPatternTips[i], PatternFramPic);
    PatternBtnPic[i]->move(2 + 36 * kPatternSlots[i], 1);
  }
  TunEff2Btn = new GraphicalButton("Effects - Pattern", TunPropPic1);
  TunEff2Btn->setPixmap(QPixmap::fromImage(picture("TunBlkEffBtn", 40, 20)));
  // Under the pan slider with its ticks clear of the button's edge.
  TunEff2Btn->setGeometry(130, 40, 88, 36);
  TunDeleteBtn = MakePicture(TunPropPic, picture("TunDeleteBtn", 14, 14));
  TunEffImg[0] = MakePicture(TunPropPic, picture("TunEffImg0", 14, 14));
  TunEffImg[1] = MakePicture(TunPropPic, picture("TunEffImg1", 14, 14));
  TunPlayBtn[0] = MakePicture(TunPropPic, picture("TunPlayBtn0", 14, 14));
  TunStopBtn[0] = MakePicture(TunPropPic, picture("TunStopBtn0", 14, 14));
  TunMuteBtn = MakePicture(TunPropPic, picture("MuteGreenPic", 14, 14));
  MuteRedPic = MakePicture(TunPropPic, picture("MuteRedPic", 14, 14));
  MuteGreenPic = MakePicture(TunPropPic, picture("MuteGreenPic", 14, 14));
  for (QWidget* hidden : {static_cast<QWidget*>(TunEffImg[0]), static_cast<QWidget*>(TunEffImg[1]),
                          static_cast<QWidget*>(MuteRedPic), static_cast<QWidget*>(MuteGreenPic),
                          static_cast<QWidget*>(TunDeleteBtn), static_cast<QWidget*>(TunMuteBtn)}) {
    // Hiding a label does not drop its pixmap. Form_Load still reads the pictures of these labels,
    // except TunMuteBtn, into the picture store.
    hidden->hide();
  }

  TunFramPic = new PictureBox(this, kGridBackColor);
  TunFramPic->resize(600, 300);
  TunFramHScroll = new QScrollBar(Qt::Horizontal, TunFramPic);
  TunFramHScroll->resize(600, 16);
  TunFramVScroll = new QScrollBar(Qt::Vertical, TunFramPic);
  TunFramVScroll->resize(16, 300);
  StepEditBtn = new PictureLabel(TunFramPic);
  StepEditBtn->hide();
  BarHilightImg = new PictureLabel(TunFramPic);
  BarHilightImg->setStyleSheet("border: 2px solid #FFD000; background: transparent;");
  BarHilightImg->hide();
  // A child of the window and not of the grid, so it is positioned in window coordinates and the
  // grid's edges do not clip it. A place taken from the grid's mouse events must be mapped to the
  // window first.
  MbcDragLbl = new QLabel(this);
  MbcDragLbl->setStyleSheet("border: 1px dashed black; background: transparent;");
  MbcDragLbl->hide();

  ButtonFramPic = new QFrame(this);
  ButtonFramPic->resize(kButtonBarWidth, kButtonBarHeight);
  OkBtn = new QPushButton("Ok", ButtonFramPic);
  OkBtn->setGeometry(kButtonBarWidth - 240, kKindPaneHeight, 72, 25);
  // Enter presses Ok when the key reaches the dialog and no other button has the focus.
  // keyPressEvent passes Enter on to QDialog for this.
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", ButtonFramPic);
  CancelBtn->setGeometry(kButtonBarWidth - 160, kKindPaneHeight, 72, 25);
  HelpBtn = new QPushButton("Help", ButtonFramPic);
  HelpBtn->setGeometry(kButtonBarWidth - 80, kKindPaneHeight, 72, 25);

  CycTypePic = new QFrame(ButtonFramPic);
  CycTypePic->resize(kButtonBarWidth, kKindPaneHeight);
  TypeHeadingLbl = new QLabel("Type:", CycTypePic);
  TypeHeadingLbl->setGeometry(2, 10, kKindHeadingWidth - 2, 18);
  for (int k = 0; k < 3; ++k) {
    // The columns start at 34, 182 and 330, and the last one ends at 478, the width of the bar.
    const int left = kKindHeadingWidth + kKindColumnWidth * k;
    CycTypeImg[k] =
        MakePicture(CycTypePic, picture(("CycTypeImg" + std::to_string(k)).c_str(), 24, 24));
    CycTypeImg[k]->move(left, 8);
    CycTypeOpn[k] = new QRadioButton(kKindCaptions[k], CycTypePic);
    CycTypeOpn[k]->setGeometry(left + 26, 2, kKindColumnWidth - 26, 18);
    CycTypeLbl[k] = new PictureLabel(CycTypePic);
    CycTypeLbl[k]->setText(kKindTexts[k]);
    CycTypeLbl[k]->setGeometry(left + 44, 20, kKindColumnWidth - 44, 16);
  }

  // Null, as the first elements of CloseBtnImg and TuneDelayTicTxt are. The loops over these boxes
  // and their close images start at 1 and use each element without a test, so they must not be
  // widened to 0.
  PopSliderPic[0] = nullptr;
  PopSliderPic[1] = new PopUpFrame(this, kPanelBackColor);
  PopSliderPic[1]->resize(300, 200);
  CloseBtnImg[0] = nullptr;
  CloseBtnImg[1] = MakePicture(PopSliderPic[1], picture("CloseBtnImg", 12, 12));
  CloseBtnImg[1]->move(284, 4);
  // Picture labels: the pointer over one is theirs, so the box under them leaves their tips.
  WaveSrcFileLbl = new PictureLabel(PopSliderPic[1]);
  WaveSrcFileLbl->setText("File Name");
  WaveSrcFileLbl->setGeometry(8, 150, 200, 18);
  WaveSrcGrpLbl = new PictureLabel(PopSliderPic[1]);
  WaveSrcGrpLbl->setText("Group Name");
  WaveSrcGrpLbl->setGeometry(8, 170, 200, 18);
  TunBlkEffBtn = MakePicture(PopSliderPic[1], picture("TunBlkEffBtn", 40, 20));
  TunBlkEffBtn->move(252, 170);
  TunBlkEff2Btn = MakePicture(PopSliderPic[1], picture("TunBlkEff2Btn", 40, 20));
  TunBlkEff2Btn->hide();
  TunBlkViewChk = new QCheckBox("View Waveform", PopSliderPic[1]);
  TunBlkViewChk->setGeometry(170, 128, 124, 18);
  BuildPropertyBox();
  PopSliderPic[1]->hide();

  SrcFramPic = new PopUpFrame(this, kPanelBackColor);
  SrcFramPic->resize(320, 160);
  WavDisplayPic = new PictureBox(SrcFramPic, 0);
  WavPlayPointerShp = new QFrame(WavDisplayPic);
  WavPlayPointerShp->setAutoFillBackground(true);
  WavDisplayImg = new PictureLabel(WavDisplayPic);
  BuildZoomBox();
  BuildSourceBox();
  SrcFramPic->hide();
  BuildPlayControls();
}

// Check boxes and options are connected by clicked, which Qt emits for the user's action and not
// for setChecked, so Form_Load and FillUpForm can set them without running a handler. The scroll
// bars use valueChanged, which a change made by code emits too, so their handlers also run when a
// routine moves them.
void TrackSrcFrm::ConnectEvents() {
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtn_Click(); });
  connect(MorePatPropChk, &QCheckBox::clicked, this, [this] { MorePatPropChk_Click(); });
  connect(TunFramHScroll, &QScrollBar::valueChanged, this, [this] { TunFramHScroll_Change(); });
  connect(TunFramVScroll, &QScrollBar::valueChanged, this, [this] { TunFramVScroll_Change(); });
  for (int k = 0; k < 3; ++k) {
    connect(CycTypeOpn[k], &QRadioButton::clicked, this, [this, k] { CycTypeOpn_Click(k); });
    connect(CycTypeImg[k], &PictureLabel::Click, this, [this, k] { CycTypeSelect(k); });
    connect(CycTypeLbl[k], &PictureLabel::Click, this, [this, k] { CycTypeSelect(k); });
    // Without tracking, Qt reports moves only while a mouse button is down, and the status tip
    // would not appear when the pointer merely passes over. The same holds for the controls in the
    // tip table below.
    CycTypeOpn[k]->setMouseTracking(true);
    CycTypeOpn[k]->installEventFilter(this);
  }
  for (size_t i = 1; i < CloseBtnImg.size(); ++i) {
    connect(CloseBtnImg[i], &PictureLabel::Click, this, [this] { PopUps_HideAll(); });
    connect(CloseBtnImg[i], &PictureLabel::MouseMove, this,
            [] { StatusBar_ShowTip("Use it to close this pop up box"); });
  }
  // The highlight is a child of the grid and lies over it, so it would keep mouse events from the
  // grid. Hiding it at the first move lets the following moves and presses reach TunFramPic.
  connect(BarHilightImg, &PictureLabel::MouseMove, BarHilightImg, &QWidget::hide);
  constexpr std::array<const char*, 6> kPatternStatusTips = {
      "Use this button to add a new blank Pattern.", "Use this button to add a new blank Pattern.",
      "Use this button to add a filled Pattern.",    "Use this button to add a filled Pattern.",
      "Use this button to copy the current pattern", "Use this button to paste the copied pattern"};
  for (int i = 0; i < 6; ++i) {
    PatternBtnPic[i]->OnClick([this, i] { PatternBtnPic_Click(i); });
    // The capture copies the pointer, not the array entry. The array ends with this method, but
    // the string literals live as long as the program, so the tip stays valid whenever the button
    // is moved over.
    PatternBtnPic[i]->OnMouseMove([tip = kPatternStatusTips[i]] { StatusBar_ShowTip(tip); });
  }
  RegisterButtonArray({PatternBtnPic.begin(), PatternBtnPic.end()});
  ConnectPatternFields();
  ConnectPopUpBoxes();
  ConnectEffectButtons();
  ConnectPatternPanel();
  ConnectWaveViews();
  ConnectPropertyBox();
  ConnectSourceBox();
  connect(TnVolumeSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { TnVolumeSlider_Change(value); });
  connect(TnHeightSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { TnHeightSlider_Change(value); });
  connect(TnPanSlider, &Slider::ValueChanged, this,
          [this](int32_t& value) { TnPanSlider_Change(value); });
  // While a thumb is dragged only the label follows; the value goes into the pattern through
  // ValueChanged above. The two vertical sliders hold negated percentages, so a volume thumb at
  // -150 is shown as PercentText(150). Pan runs from -100 to 100 and is passed on unchanged.
  connect(TnVolumeSlider, &Slider::ValueSliding, this, [this](int32_t& value) {
    TnVolumeLbl->setText(QString::fromStdString(PercentText(-value)));
  });
  connect(TnHeightSlider, &Slider::ValueSliding, this, [this](int32_t& value) {
    TnHeightLbl->setText(QString::fromStdString(PercentText(-value)));
  });
  connect(TnPanSlider, &Slider::ValueSliding, this, [this](int32_t& value) {
    TnPanLbl->setText(QString::fromStdString(PanLabelText(value)));
  });
  const std::pair<QWidget*, const char*> tips[] = {
      {TnVolumeSlider, "Volume of current pattern. Slide the red pointer to change."},
      {TnHeightSlider, "Trim height of current pattern. Slide the red pointer to change."},
      {TnPanSlider, "Pan/side of current pattern. Slide the red pointer to change."},
      {TnVolumeLbl, "Volume display"},
      {TnHeightLbl, "Trim height display"},
      {TnPanLbl, "Pan display"},
      {PopBpmLbl, "Shows ticks per step, and steps per minute."},
      {PosTimeLbl, "Mouse position display. (Ticks, Seconds)"},
      {WaveSrcFileLbl, "This shows the file name of the instrument being used for this block/step"},
      {WaveSrcGrpLbl, "This shows the group name of the instrument being used for this block/step"},
      {TunLeftFramPic, ""},
  };
  for (const auto& [control, tip] : tips) {
    control->setMouseTracking(true);
    // A property of the window's own: names are case-sensitive, so this is not Qt's built-in
    // statusTip. eventFilter shows whatever text it finds here. The empty text of TunLeftFramPic
    // is still a valid value, so moving over that frame replaces the last tip with an empty one,
    // while a control without the property leaves the tip as it is.
    control->setProperty("StatusTip", tip);
    control->installEventFilter(this);
  }
  HelpBtn->setMouseTracking(true);
  HelpBtn->installEventFilter(this);
  TunFramHScroll->installEventFilter(this);
  TunFramVScroll->installEventFilter(this);
  connect(TunFramPic, &PictureBox::MouseDown, this, &TrackSrcFrm::TunFramPic_MouseDown);
  connect(TunFramPic, &PictureBox::MouseMove, this, &TrackSrcFrm::TunFramPic_MouseMove);
  connect(TunFramPic, &PictureBox::MouseUp, this, &TrackSrcFrm::TunFramPic_MouseUp);
  connect(HeadingLbl, &SuperLabel::MouseMove, this, [] { StatusBar_ShowTip(""); });
  connect(TunFramPic, &PictureBox::Resized, this, [this] {
    // The scroll bars lie along the grid's bottom and right edges.
    const int bar = TunFramHScroll->height();
    // In a grid of 600 by 300 with bars 16 thick, the horizontal bar gets (0, 284) and a width of
    // 584, and the vertical bar gets (584, 0) and a height of 284. Each stops short of the other,
    // so the corner square belongs to neither.
    TunFramHScroll->setGeometry(0, TunFramPic->height() - bar,
                                TunFramPic->width() - TunFramVScroll->width(), bar);
    TunFramVScroll->setGeometry(TunFramPic->width() - TunFramVScroll->width(), 0,
                                TunFramVScroll->width(), TunFramPic->height() - bar);
  });
}

// The order matters: BuildControls comes first because all later steps use the controls, the icon
// store is filled from labels that already hold their pictures, and ConnectEvents comes last so
// that setting up the controls reaches none of the handlers it connects.
void TrackSrcFrm::Form_Load() {
  // Still set when this method returns. FillUpForm clears it once the window has its real size.
  FormFilling = true;
  BuildControls();
  PlaceFixedParts();
  SrcFramPic_Resize();
  PatRowBackColor = TunFramPic->BackColor();
  StpOnPic = DesignPicture(picture_folder_, "StpOnPic", 30, 15);
  StpOffPic = DesignPicture(picture_folder_, "StpOffPic", 30, 15);
  SingleFileDefPic = DesignPicture(picture_folder_, "SingleFileDefPic", 30, 15);
  FileOnPic = DesignPicture(picture_folder_, "FileOnPic", 30, 20);
  FileOffPic = DesignPicture(picture_folder_, "FileOffPic", 30, 20);
  StepMorePropPic = DesignPicture(picture_folder_, "StepMorePropPic", 30, 20);
  DeleteBtnPic = DesignPicture(picture_folder_, "DeleteBtnPic", 30, 20);
  vkeys_design_ = DesignPicture(picture_folder_, "VKeysPic0", 30, 73);
  // QImage shares its pixels until one copy is written to. Drawing on VKeysPic[0] then gives it
  // pixels of its own, and vkeys_design_ stays clean for the next keyboard. Element 1 remains an
  // empty image.
  VKeysPic[0] = vkeys_design_;
  VKeysPic[2] = DesignPicture(picture_folder_, "VKeysPic2", 30, 74);
  // Taken from the loaded picture, so the width of a step cell follows the picture and not a
  // second constant that would have to be kept equal.
  StepCellWidth = StpOnPic.width();
  for (QFrame* frame :
       {TunDelayFrame1, TunDelayFrame2, TunDurFrame1, TunDurFrame2, TunStpPrCyFrame}) {
    frame->setPalette(TunPropPic1->palette());
  }
  MorePatPropChk->setPalette(TunPropPic1->palette());
  PianoKeys_LoadTables();
  TunDisplayPic->setFont(WavDisplayPic->font());
  NoteWaveView.WholeWave = true;
  TrackWaveView.WholeWave = true;

  // The picture store: the marker sprite, then the icons of the pattern rows and buttons.
  SourcePic[0] = DesignPicture(picture_folder_, "SourcePic0", 7, 7);
  // The position in this list becomes the index in SourcePic and MaskPic: TunDeleteBtn's picture
  // goes to 1 and MuteGreenPic's to 9. Reordering the list changes which icon an index gives.
  // Entry 0 is null because the marker sprite fills that place, so the copying loop starts at 1.
  const std::array<const QLabel*, 10> icons = {
      nullptr,      TunDeleteBtn, TunEffImg[0],  TunStopBtn[0], TunPlayBtn[0],
      TunEffImg[1], TunBlkEffBtn, TunBlkEff2Btn, MuteRedPic,    MuteGreenPic};
  for (size_t e = 1; e < icons.size(); ++e) SourcePic[e] = PictureOf(icons[e]);
  // The masks start from their white design background; black sprite pixels stay clear.
  for (size_t e = 0; e < SourcePic.size(); ++e) {
    QImage white(SourcePic[e].size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    MaskPic[e] = MakeMask(SourcePic[e], white);
  }

  // Just a number that rounds to 1 ticks the box; a missing entry reads as 0 and leaves it clear.
  // FillUpForm takes the visibility of TunPropPic2 from the box, not from the settings.
  const double show_more = RoundEven(Val(ReadAppIni(kTrkSrcSection, "Show More", "0")));
  MorePatPropChk->setChecked(show_more == 1);
  ConnectEvents();
}

// Stores the twips before the resize, so that code running during the resize event already
// compares against the new values in HeightTwips and WidthTwips. The parameters are height first,
// then width, while QWidget::resize takes the width first.
void TrackSrcFrm::ResizeTwips(int32_t height_twips, int32_t width_twips) {
  height_twips_ = height_twips;
  width_twips_ = width_twips;
  resize(static_cast<int>(RoundEven(width_twips / double{kTwipsPerPixel})),
         static_cast<int>(RoundEven(height_twips / double{kTwipsPerPixel})));
}

// A size the user gives counts in whole pixels; the size set in twips holds while the window
// keeps the pixels it gave.
int32_t TrackSrcFrm::HeightTwips() const {
  // With 15 twips to a pixel, a height of 5005 gives 334 pixels. While the window keeps 334, this
  // returns 5005 and not 334 * 15 = 5010, so saving and loading again does not shift the size.
  // Once the user drags it to 400 pixels, the result is 6000. WidthTwips works the same way.
  const bool kept = height() == static_cast<int>(RoundEven(height_twips_ / double{kTwipsPerPixel}));
  return kept ? height_twips_ : height() * kTwipsPerPixel;
}

int32_t TrackSrcFrm::WidthTwips() const {
  const bool kept = width() == static_cast<int>(RoundEven(width_twips_ / double{kTwipsPerPixel}));
  return kept ? width_twips_ : width() * kTwipsPerPixel;
}

// Brings the whole window in line with the current track: size and zoom box from the settings of
// its kind, then the layout, then the controls that belong to the kind, and the painting last,
// when the scroll bars are adjusted. It reads the kind once at the start, so a switch of kind
// needs a new call.
void TrackSrcFrm::FillUpForm() {
  TrackType& track = Track();
  const int32_t kind = track.Kind;
  const TwoNumbers size = ReadTwoNumbers(
      ReadAppIni(kTrkSrcSection, KindKey("Window Size"), DefaultWindowSizeText(kind)));
  // Marks the size changes below as the fill's own. The flag is cleared before Form_Resize is
  // called directly, so the layout runs with the final size and the zoom box in place.
  FormFilling = true;
  const QSize screen = ui::ScreenSize();
  // First is the height and Second the width, the order in which OkBtn_Click writes them. The
  // screen size is turned into twips so that both arguments have the same unit.
  ResizeTwips(WindowHeightTwips(size.First, screen.height() * kTwipsPerPixel),
              WindowWidthTwips(size.Second, screen.width() * kTwipsPerPixel));

  // The zoom box, kept in twips in the settings.
  const TwoNumbers zoom =
      ReadTwoNumbers(ReadAppIni(kTrkSrcSection, KindKey("Zoom box Position"), "-1,-1"));
  QFrame* box = ZoomFlotFramPic[1];
  // Here First is the left and Second the top, unlike the window size, which starts with the
  // height. A stored "2400,150" gives pixel position 160, 10.
  const double left = RoundEven(zoom.First / kTwipsPerPixel);
  const double top = RoundEven(zoom.Second / kTwipsPerPixel);
  // A negative left, as in the default "-1,-1", or one that would carry the box past the window's
  // right edge puts the box at the right end of the block view. The top falls back to 0 under the
  // matching conditions. Each coordinate is tested alone, so a good top is kept beside a bad left.
  const int zoom_left = zoom.First < 0 || left > width() - box->width()
                            ? WavDisplayPic->width() - box->width()
                            : static_cast<int>(left);
  const int zoom_top =
      zoom.Second < 0 || top > height() - box->height() ? 0 : static_cast<int>(top);
  box->move(zoom_left, zoom_top);
  FormFilling = false;
  Form_Resize();
  SrcFramPic_Resize();

  PatRowLeft = 10;
  PatRowTop = 6;
  UpdateMyCaption();
  TunPlayBtn[0]->hide();
  TunStopBtn[0]->hide();
  if (kind == TrackKind_SingleFile) {
    TunPropPic->hide();
    TunFramPic->move(0, TunFramPic->y());
    HeadingLbl->SetCaption(" Single File / Voice:");
    TunFramHScroll->hide();
    TunFramVScroll->hide();
    Heading2Lbl->SetCaption(" Single File Output:");
    PatternFramPic->hide();
    TunEff2Btn->hide();
    TunPropPic->Cls();
    // With PatRowTop set to 6 above, the button lies at y = 20; its x is left as it was.
    TunStopBtn[0]->move(TunStopBtn[0]->x(), PatRowTop + 14);
    // The row buttons act on HotTuneNo. With TunPropPic hidden, no pointer move over the pattern
    // rows can choose a row, so the single file's pattern 1 is set here.
    HotTuneNo = 1;
  } else if (kind == TrackKind_BarCycle || kind == TrackKind_StepCycle) {
    const bool bar = kind == TrackKind_BarCycle;
    TunPropPic->show();
    TunFramPic->move(TunPropPic->width(), TunFramPic->y());
    TunPropPic2->setVisible(MorePatPropChk->isChecked());
    HeadingLbl->SetCaption(bar ? " Bar Cycle:" : " Step Cycle:");
    TunFramHScroll->show();
    TunFramVScroll->show();
    Heading2Lbl->SetCaption(bar ? " Bar Cycle Output:" : " Step Cycle Output:");
    // A bar cycle shows buttons 1 and 3, a step cycle 0 and 2, so one button of each overlapping
    // pair remains. Buttons 4 and 5, copy and paste, serve both kinds and are not touched.
    for (int i = 0; i < 4; ++i) PatternBtnPic[i]->setVisible((i % 2 == 1) == bar);
    PatternFramPic->show();
    TunEff2Btn->show();
  }
  // The pane shows the track's kind; setting an option runs no switch.
  if (kind <= 2) CycTypeOpn[kind]->setChecked(true);
  ScrollBars_Adjust();
  Tune_DrawAll();
  Track_DrawOutputWave();
}

// Track 3 named Drums gives "Music Cycle - (For track: 3.Drums)". The text is not tied to the
// song, so this has to be called again after the name or the current track changes.
void TrackSrcFrm::UpdateMyCaption() {
  setWindowTitle(QString::fromStdString(
      "Music Cycle - (For track: " + std::to_string(Song.CurTrack) + "." + Track().Name + ")"));
}

void TrackSrcFrm::OkBtn_Click() {
  StopPlay();
  OkClicked = true;
  // Hiding a dialog run by exec ends its event loop, but the caller goes on only after this
  // handler returns. OkClicked must therefore be set by then, and the settings below are still
  // written before the caller continues.
  hide();
  // Size and zoom box are saved on Ok alone; Cancel and the close box leave the stored values as
  // they were. Height comes before width, as FillUpForm reads them.
  WriteAppIni(kTrkSrcSection, KindKey("Window Size"), TwoNumbersText(HeightTwips(), WidthTwips()));
  const QFrame* box = ZoomFlotFramPic[1];
  WriteAppIni(kTrkSrcSection, KindKey("Zoom box Position"),
              TwoNumbersText(box->x() * kTwipsPerPixel, box->y() * kTwipsPerPixel));
}

void TrackSrcFrm::CancelBtn_Click() {
  StopPlay();
  // Done before the window is hidden, so the effect sets are in place when the caller puts back
  // its copy of the track. The track itself is not restored here.
  EffectSets_PutBack();
  OkClicked = false;
  hide();
}

void TrackSrcFrm::HelpBtn_Click() {
  SendF1(this);
}

void TrackSrcFrm::closeEvent(QCloseEvent* event) {
  // Only the close box closes the window; at the program's end it is destroyed unclosed.
  StopPlay();
  EffectSets_PutBack();
  OkClicked = false;
  // The base class rejects the dialog, which hides it and ends a modal loop. Everything the caller
  // depends on is therefore done before this call, and Unloaded is emitted after it, when the
  // window is no longer shown.
  QDialog::closeEvent(event);
  emit Unloaded();
}

// QDialog answers Esc with reject(), which would hide the window without running CancelBtn_Click.
// All other keys go on to the base class, Enter for the default button among them.
void TrackSrcFrm::keyPressEvent(QKeyEvent* event) {
  // Esc does not leave the window: only its buttons and its close box do.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TrackSrcFrm::changeEvent(QEvent* event) {
  // Qt sends this event both when the window becomes active and when it stops being so, hence the
  // second test. Another window coming to the front, including a dialog opened from a pop-up box,
  // closes the boxes, so code after such a dialog must not count on their still being open.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) PopUps_HideAll();
  QDialog::changeEvent(event);
}

// Watches the events to set status tips and passes each one to the base class, so the watched
// controls still react as usual. A control gets its tip here only if ConnectEvents or another
// routine installed this filter on it.
bool TrackSrcFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn &&
      (watched == TunFramHScroll || watched == TunFramVScroll)) {
    StatusBar_ShowTip("Scroll");
  }
  if (event->type() == QEvent::FocusIn && watched == PianoRollScroll) {
    StatusBar_ShowTip("Scroll of piano roll.");
  }
  if (event->type() == QEvent::MouseMove) {
    const QVariant tip = watched->property("StatusTip");
    if (tip.isValid()) StatusBar_ShowTip(tip.toString().toStdString());
    if (watched == HelpBtn) StatusBar_ShowTip("Display help related to this window.");
    for (const QRadioButton* option : CycTypeOpn) {
      if (watched == option) StatusBar_ShowTip("Type of the source for this track");
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TrackSrcFrm::PopUps_HideAll() {
  bool any = false;
  // isHidden tells whether the box itself was hidden, even while the window is not on the screen.
  // isVisible would be false for every box then, and an open box would be missed and reappear with
  // the window.
  for (size_t i = 1; i < PopSliderPic.size(); ++i) any = any || !PopSliderPic[i]->isHidden();
  if (any) {
    for (size_t i = 1; i < PopSliderPic.size(); ++i) PopSliderPic[i]->hide();
  }
  SrcFramPic->hide();
}

// Finds the note by kind: the first block of pattern 1 for a single file, otherwise block or step
// PropNoteNo of pattern PropTuneNo. Numbering starts at 1, and 0 means nothing is chosen. Each
// index is checked against its count before use, as the pattern or note may have been deleted
// since it was chosen.
void TrackSrcFrm::SourceLabels_FillUp() {
  const TrackType& track = Track();
  const NoteType* note = nullptr;
  if (track.Kind == TrackKind_SingleFile) {
    if (track.TuneCount >= 1 && track.Tunes[1].BlockCount >= 1) note = &track.Tunes[1].Blocks[1];
  } else if (PropTuneNo >= 1 && PropTuneNo <= track.TuneCount) {
    const TuneType& tune = track.Tunes[PropTuneNo];
    if (track.Kind == TrackKind_BarCycle && PropNoteNo >= 1 && PropNoteNo <= tune.BlockCount) {
      note = &tune.Blocks[PropNoteNo];
    } else if (track.Kind == TrackKind_StepCycle && PropNoteNo >= 1 &&
               PropNoteNo <= tune.StepCount) {
      note = &tune.Steps[PropNoteNo];
    }
  }
  // No note and a note without a source both give 0 here, and a number above LoadedWaveCount is
  // treated alike: both labels read "Not selected". Past this test, s is a usable index into
  // LoadedWaves.
  const int32_t s = note ? note->SourceNo : 0;
  if (s < 1 || s > Song.LoadedWaveCount) {
    WaveSrcFileLbl->setText("Not selected");
    WaveSrcGrpLbl->setText("Not selected");
    return;
  }
  const LoadedWaveType& entry = Song.LoadedWaves[s];
  WaveSrcFileLbl->setText(QString::fromStdString(entry.FileName));
  // Tested before the range check because this number stands for the recordings and not for an
  // entry of Collection.Groups. A group number that fits neither test is shown as "-", while the
  // file name is still given.
  if (entry.GroupNo == MyRecordingsGroupNo) {
    WaveSrcGrpLbl->setText("My Recording");
  } else if (entry.GroupNo >= 1 && entry.GroupNo <= Collection.GroupCount) {
    WaveSrcGrpLbl->setText(QString::fromStdString(Collection.Groups[entry.GroupNo].GroupName));
  } else {
    WaveSrcGrpLbl->setText("-");
  }
}

// Colours both wave views alike. The pointers are plain frames that fill themselves with their
// Window colour, as BuildControls turned on their background fill, so changing the palette
// recolours them without any drawing code.
void TrackSrcFrm::SetDisplayColors(BgrColor back, BgrColor pointer) {
  TunDisplayPic->SetBackColor(back);
  WavDisplayPic->SetBackColor(back);
  for (QFrame* shape : {TunPlayPointerShp, WavPlayPointerShp}) {
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(RgbOf(pointer)));
    shape->setPalette(palette);
  }
}

}  // namespace songloom
