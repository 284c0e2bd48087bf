// The tune editor's window: its controls, loading, filling from EditedTune, scroll bar,
// step-count list, OK, Cancel, Help and the clues of its controls.
#include "kids/ui/tune_edit_frm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui/help_window.h"

namespace totloom {

namespace {

constexpr int kTuneEditHelpTopic = 240;
constexpr platform::BgrColor kGridBackColor = 0xF4ECDF;  // RGB 223, 236, 244

// The key cursor's places on the keys 1..12, entry 0 unused.
constexpr char kKeyXList[] = "00,21,09,21,09,21,21,09,21,09,21,09,21";
// Paired with the X list by index, so both need the 13 entries that NumbersOf reads. The values
// fall as the key number rises, which puts higher keys nearer the picture's top.
constexpr char kKeyYList[] = "00,64,60,54,48,43,34,30,24,18,12,06,01";

// The label takes the picture's exact size and gets no place here; the constructor moves it later.
// Its parent owns it.
QLabel* MakeImage(QWidget* parent, const char* name, const QImage& picture) {
  auto* image = new QLabel(parent);
  image->setObjectName(name);
  image->setPixmap(QPixmap::fromImage(picture));
  image->setFixedSize(picture.size());
  image->setMouseTracking(true);
  return image;
}

// The clues of the window's controls; the grid writes its own by the area under the mouse.
constexpr ControlClue kTuneEditClues[] = {
    {.Control = "ChangePicBtn", .Clue = "Click that button to change picture of this Tune"},
    {.Control = "OkBtn", .Clue = "Click Ok after editing Tune"},
    {.Control = "TunePic",
     .Clue = "Picture of this Tune, Click 'Change picture' button to change it"},
    {.Control = "StepNosLbl", .Clue = "Click on the arrow to change the number of steps"},
    {.Control = "CancelBtn", .Clue = ""},
    {.Control = "HelpBtn", .Clue = ""},
    {.Control = "CreatedByLbl", .Clue = ""},
    {.Control = "TuneNameLbl", .Clue = ""},
    {.Control = "Label1", .Clue = ""},
    {.Control = "Note1Lbl", .Clue = ""},
};

// The whole numbers of a comma list.
std::array<int32_t, 13> NumbersOf(const char* list) {
  // Starts as zeros and stops at the shorter of list and array, so a missing entry reads 0 and a
  // surplus one is ignored. An item such as "06" becomes 6.
  std::array<int32_t, 13> numbers{};
  const std::vector<std::string> items = platform::Split(list, ',');
  for (size_t k = 0; k < numbers.size() && k < items.size(); ++k) {
    numbers[k] = int32_t(platform::Val(items[k]));
  }
  return numbers;
}

}  // namespace

TuneEditFrm::TuneEditFrm(QWidget* parent, const KidsPictures& pictures)
    : QDialog(parent, kDialogFlags), pictures_(pictures) {
  setObjectName("TuneEditFrm");
  setProperty("HelpContextID", kTuneEditHelpTopic);
  setFixedSize(812, 520);
  SetDialogLook(*this, 9);

  Label1 = MakeLabel(this, "Label1", "Tune Name:", 8, 10);
  TuneNameLbl = MakeLabel(this, "TuneNameLbl", "[Tune Name]", 100, 8);
  TuneNameLbl->setFont(KidsFont(11, true));
  // The height is fitted to the larger font first; the width is then fixed, so it does not follow
  // the length of the name set later.
  TuneNameLbl->adjustSize();
  TuneNameLbl->setFixedWidth(190);
  Label2 = MakeLabel(this, "Label2", "Created by:", 8, 36);
  CreatedByLbl = MakeLabel(this, "CreatedByLbl", "[Created by]", 100, 36);
  CreatedByLbl->setFixedWidth(190);
  TunePic = MakeLabel(this, "TunePic", "", 300, 10);
  TunePic->setFixedSize(36, 36);
  TunePic->setFrameStyle(QFrame::Box | QFrame::Plain);
  TunePic->setAlignment(Qt::AlignCenter);
  ChangePicBtn = MakeButton(this, "ChangePicBtn", "Change Picture", QRect(346, 13, 130, 30));
  Note1Lbl = MakeLabel(
      this, "Note1Lbl",
      "  Click on Green/Black Step button to make it On/Off. Try different On/Off combination.", 8,
      60);
  NoteInstrLbl = MakeLabel(
      this, "NoteInstrLbl",
      "  Click on an Instrument icon to choose an Instrument sound for each step.", 8, 78);
  NotePianoLbl = MakeLabel(this, "NotePianoLbl",
                           "  Click on piano keys to change the pitch for each step. Use the "
                           "vertical slider to adjust volume.",
                           8, 96);

  // The scroll bar, markers, slider captions and Change All button are children of this box, so
  // their places are in the grid's coordinates, not the window's.
  TunFramPic = new PictureBox(this, kGridBackColor);
  TunFramPic->setObjectName("TunFramPic");
  TunFramPic->setGeometry(8, 120, 633, 388);
  TunFramPic->setFont(KidsFont(8));
  TunFramHScroll = new QScrollBar(Qt::Horizontal, TunFramPic);
  TunFramHScroll->setObjectName("TunFramHScroll");
  TunFramHScroll->setMinimum(0);
  TunFramHScroll->setSingleStep(15);
  PlayingStepImg = MakeImage(TunFramPic, "PlayingStepImg", pictures_.Picture("PlayingStepImg"));
  PlayingOnStepImg =
      MakeImage(TunFramPic, "PlayingOnStepImg", pictures_.Picture("PlayingOnStepImg"));
  TextImg[0] = MakeImage(TunFramPic, "TextImg0", pictures_.Picture("TextImg0"));
  TextImg[1] = MakeImage(TunFramPic, "TextImg1", pictures_.Picture("TextImg1"));
  ChangeAllBtn = MakeButton(TunFramPic, "ChangeAllBtn", "Change All", QRect(0, 75, 48, 36));
  ChangeAllBtn->setFont(KidsFont(7));
  ChangeAllBtn->setToolTip("Change all instruments");

  TestPlayBtn = new ImageButton(this, "TestPlayBtn", QSize(32, 32));
  TestPlayBtn->move(652, 122);
  StepNosLbl = MakeLabel(this, "StepNosLbl", "Steps:", 652, 170);
  StepNosCmb = new QComboBox(this);
  StepNosCmb->setObjectName("StepNosCmb");
  StepNosCmb->setGeometry(652, 190, 152, 28);
  for (const auto& [text, data] :
       std::initializer_list<std::pair<const char*, int>>{{"8 Steps", 8},
                                                          {"16 Steps", 16},
                                                          {"32 Steps", 32},
                                                          {"64 Steps", 64},
                                                          {"Other...", -1}}) {
    // The item's data is its step count. The -1 of the last item stands for a count outside the
    // list, and SelectStepCountItem looks it up by that value.
    StepNosCmb->addItem(text, data);
  }
  RndTuneBtn = MakeButton(this, "RndTuneBtn", "Create Random Tune", QRect(652, 236, 152, 36));
  SelTuneBtn = MakeButton(this, "SelTuneBtn", "Choose from Collections", QRect(652, 280, 152, 36));
  SaveTuneBtn = MakeButton(this, "SaveTuneBtn", "Save to Collections", QRect(652, 324, 152, 36));
  OkBtn = MakeButton(this, "OkBtn", "OK", QRect(652, 400, 152, 30));
  CancelBtn = MakeButton(this, "CancelBtn", "Cancel", QRect(652, 438, 152, 30));
  HelpBtn = MakeButton(this, "HelpBtn", "Help", QRect(652, 476, 152, 30));

  StepPopMnu = new QMenu(this);
  const char* items[] = {"Move all to left",  "Move all to right",  "-",
                         "Move Step to left", "Move Step to right", "-",
                         "Insert Step",       "Delete Step"};
  for (int index = 0; index < 8; ++index) {
    if (QString(items[index]) == "-") {
      // Separators take up an index as well, so a menu entry's number equals its place in the
      // array and StepMenuClick receives 0, 1, 3, 4, 6 or 7.
      StepMoveMnu[size_t(index)] = StepPopMnu->addSeparator();
    } else {
      StepMoveMnu[size_t(index)] =
          StepPopMnu->addAction(items[index], this, [this, index] { StepMenuClick(index); });
    }
  }

  // The pictures the grid is drawn from.
  keys_picture_ = pictures_.Picture("KeysPic0").convertToFormat(QImage::Format_RGB32);
  // Fixed to 32-bit pixels, so that colours read from the map do not depend on how the picture was
  // stored.
  keys_hit_map_ = pictures_.Picture("KeysPic2").convertToFormat(QImage::Format_RGB32);
  step_on_pic_ = pictures_.Picture("StpOnPic");
  step_off_pic_ = pictures_.Picture("StpOffPic");
  // MakeMasks reads these pixel by pixel and DrawSprite combines them bit by bit; both count on
  // this format.
  source_pic_[0] = pictures_.Picture("SourcePic0").convertToFormat(QImage::Format_RGB32);
  source_pic_[1] = pictures_.Picture("SourcePic1").convertToFormat(QImage::Format_RGB32);
  // The last two numbers are the cursor's hot spot, the pixel that counts as the pointer's
  // position.
  piano_cursor_ = QCursor(QPixmap::fromImage(pictures_.Picture("PianoCursorImg")), 2, 2);
  slider_cursor_ = QCursor(QPixmap::fromImage(pictures_.Picture("SliderCursorImg")), 16, 16);

  // Loading.
  MarkerStep = 1;
  MarkersShown = false;
  // 25 ticks a second while the timer runs.
  PlayPosTimer.setInterval(40);
  PlayingStepImg->hide();
  PlayingOnStepImg->hide();
  // Set along the grid's bottom edge at the height the current style asks for.
  TunFramHScroll->setGeometry(0, TunFramPic->height() - TunFramHScroll->sizeHint().height(),
                              TunFramPic->width(), TunFramHScroll->sizeHint().height());
  ChangeAllBtn->move(ChangeAllBtn->x(), 75);
  TextImg[0]->move(TextImg[0]->x(), 293);
  TextImg[1]->move(TextImg[1]->x(), 293);
  PlayingStepImg->move(PlayingStepImg->x(), 24);
  PlayingOnStepImg->move(PlayingOnStepImg->x(), 24);
  // Needs the source pictures loaded above, and has to run before the first sprite is drawn.
  MakeMasks();
  BuildKeyTables();
  SetTestPlayPicture(1);

  connect(&PlayPosTimer, &QTimer::timeout, this, [this] { PlayPosTimerTick(); });
  connect(TunFramHScroll, &QScrollBar::valueChanged, this, [this](int value) {
    // SetupScroll changes the bar itself and draws nothing; without this test its changes would
    // shift the margin and redraw a half-prepared grid.
    if (ScrollSetting) return;
    // The grid's left edge moves against the bar: value 0 puts it at 8, value 30 at -22.
    LeftMargin = 8 - value;
    DrawTuneGrid();
  });
  // The activated signal comes from the user's choice and not from setCurrentIndex, so filling the
  // window does not start a step-count change.
  connect(StepNosCmb, &QComboBox::activated, this, [this] { StepCountClick(); });
  connect(ChangeAllBtn, &QPushButton::clicked, this, [this] { ChangeAllClick(); });
  connect(RndTuneBtn, &QPushButton::clicked, this, [this] { RndTuneClick(); });
  connect(ChangePicBtn, &QPushButton::clicked, this, [this] { ChangePicClick(); });
  connect(SaveTuneBtn, &QPushButton::clicked, this, [this] { SaveTuneClick(); });
  connect(SelTuneBtn, &QPushButton::clicked, this, [this] { SelTuneClick(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { Ok(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    ShowHelpClue("");
    platform::ui::SendF1(this);
  });
  TestPlayBtn->OnMouseDown = [this] {
    SetTestPlayPicture(0);
    PlayBtnDown = true;
    PlayBtnHover = false;
  };
  TestPlayBtn->OnMouseMove = [this] {
    // A held button keeps its pressed picture while the pointer moves over it.
    if (!PlayBtnDown) {
      SetTestPlayPicture(2);
      PlayBtnHover = true;
    }
    ShowHelpClue("Play button, click on it to play this Tune");
  };
  // The pointer is taken to be still over the button after the release, so the hover picture
  // returns and the window's next mouse move resets it.
  TestPlayBtn->OnMouseUp = [this] {
    SetTestPlayPicture(2);
    PlayBtnDown = false;
    PlayBtnHover = true;
  };
  TestPlayBtn->OnClick = [this] { PlayTune(0); };
  // Must follow the creation of all controls, because findChildren sees just those that exist,
  // nested ones included. Tracking makes moves arrive without a pressed button, which the clues
  // depend on.
  for (QWidget* control : findChildren<QWidget*>()) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
}

void TuneEditFrm::BuildKeyTables() {
  KeyX = NumbersOf(kKeyXList);
  KeyY = NumbersOf(kKeyYList);
}

// Builds for each sprite a mask that is black where the sprite has colour and white where it is
// black. Black in a source picture therefore means transparent.
void TuneEditFrm::MakeMasks() {
  for (size_t i = 0; i < source_pic_.size(); ++i) {
    const QImage& source = source_pic_[i];
    QImage mask(source.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) {
        // The top byte is cut off because pixel() reports full opacity there; with it, no pixel
        // would compare equal to 0.
        if ((source.pixel(x, y) & 0xFFFFFF) != 0) mask.setPixel(x, y, qRgb(0, 0, 0));
      }
    }
    mask_pic_[i] = mask;
  }
}

// The order matters: AND with the mask clears the sprite's shape to black and keeps the rest, then
// OR puts the sprite's colours into the hole. Over a background of 336699, a transparent pixel
// stays 336699 and a coloured one becomes the sprite's own colour.
void TuneEditFrm::DrawSprite(QImage& image, int sprite, int x, int y) const {
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.drawImage(x, y, mask_pic_[size_t(sprite)]);
  painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  painter.drawImage(x, y, source_pic_[size_t(sprite)]);
}

// Works on a copy of the grid beneath the sprite and draws the finished patch back, so the grid's
// image itself may have another pixel format.
void TuneEditFrm::DrawSpriteOnGrid(int sprite, int x, int y) {
  const QRect place(QPoint(x, y), source_pic_[size_t(sprite)].size());
  QImage under = TunFramPic->Image.copy(place).convertToFormat(QImage::Format_RGB32);
  DrawSprite(under, sprite, 0, 0);
  TunFramPic->DrawPicture(under, x, y);
}

// Refills the window from EditedTune. The scroll set-up comes before the drawing because the grid
// is laid out from the margin it sets.
void TuneEditFrm::UpdateThisTune() {
  LeftMargin = 8;
  TuneNameLbl->setText(QString::fromStdString(EditedTune.Name));
  CreatedByLbl->setText(QString::fromStdString(EditedTune.CreatedBy));
  TunePic->setPixmap(QPixmap::fromImage(ToImage(EditedTune.Picture)));
  SelectStepCountItem();
  SetupScroll();
  DrawTuneGrid();
}

void TuneEditFrm::SetupScroll() {
  LeftMargin = 8;
  // Setting the value or lowering the maximum can both signal a change. The flag makes the bar's
  // handler ignore them, so the margin stays 8 and the caller draws once.
  ScrollSetting = true;
  TunFramHScroll->setValue(1);
  TunFramHScroll->setMaximum(ScrollMaximum(EditedTune.StepCount, TunFramPic->width()));
  // A click beside the thumb scrolls by half the grid's width.
  TunFramHScroll->setPageStep(platform::CLng(TunFramPic->width() / 2.0));
  ScrollSetting = false;
}

void TuneEditFrm::SelectStepCountItem() {
  StepCountSetting = true;
  int index = StepNosCmb->findData(EditedTune.StepCount);
  // A count without an item of its own, such as 24, shows as "Other...".
  if (index < 0) index = StepNosCmb->findData(-1);
  StepNosCmb->setCurrentIndex(index);
  StepCountSetting = false;
}

// Index 0 is the pressed picture, 1 the resting one and 2 the one under the pointer.
void TuneEditFrm::SetTestPlayPicture(int index) {
  TestPlayBtn->SetPicture(pictures_.Picture("TestPlayBakBtn" + QString::number(index)));
}

// Hides the window without destroying it, so OkClicked and EditedTune can still be read
// afterwards.
void TuneEditFrm::Ok() {
  ShowHelpClue("");
  OkClicked = true;
  // A window that plays stops the player before it hides.
  StopPlay();
  HidePlayMarkers();
  hide();
}

// EditedTune is not restored here; OkClicked is what tells this ending from Ok.
void TuneEditFrm::Cancel() {
  ShowHelpClue("");
  OkClicked = false;
  StopPlay();
  HidePlayMarkers();
  hide();
}

void TuneEditFrm::closeEvent(QCloseEvent* event) {
  // The title bar's close button counts as Cancel. A window that is already hidden is left alone,
  // so a later close does not turn a finished OK into a cancel.
  if (isVisible()) Cancel();
  QDialog::closeEvent(event);
}

void TuneEditFrm::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on Escape without going through Cancel, leaving the player
  // running and OkClicked unset.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// Reached when the pointer is over the window's bare background, which means it has left the play
// button and the controls with clues.
void TuneEditFrm::mouseMoveEvent(QMouseEvent*) {
  if (PlayBtnHover) {
    SetTestPlayPicture(1);
    PlayBtnHover = false;
  }
  ShowHelpClue("");
}

// Sees the events of every control before the control does. Returning true ends the event here,
// false lets the control handle it.
bool TuneEditFrm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == TunFramPic) {
      GridMouseDown(mouse->button(), mouse->position());
      return true;
    }
    if (watched == PlayingStepImg || watched == PlayingOnStepImg) {
      // A marker passes its press to the grid at its centre.
      const auto* marker = static_cast<QWidget*>(watched);
      // The marker lies over the grid and would swallow the click. Its position is already in grid
      // coordinates: at x 100 with a width of 20 the press lands at 110.
      GridMouseDown(mouse->button(), QPointF(marker->x() + marker->width() / 2.0,
                                             marker->y() + marker->height() / 2.0));
      return true;
    }
    if (watched == TextImg[0] || watched == TextImg[1]) {
      ShowMessage("Click on the Volume or Duration Slider to change", "", "");
      return true;
    }
    if (watched == NoteInstrLbl || watched == NotePianoLbl) {
      ShowHelpClue("");
      return true;
    }
    // Other presses go on to their controls, otherwise the buttons and the list would not react.
    return false;
  }
  if (type != QEvent::MouseMove) return false;
  // A move taken here goes no further: the window's background would clear the clue again.
  if (watched == TunFramPic) {
    GridMouseMove(static_cast<QMouseEvent*>(event)->position());
    return true;
  }
  // Without a clue the move goes on to the control, which lets TestPlayBtn, absent from the table,
  // run its own OnMouseMove.
  if (const char* clue = ClueFor(kTuneEditClues, watched)) {
    ShowHelpClue(clue);
    return true;
  }
  return false;
}

}  // namespace totloom
