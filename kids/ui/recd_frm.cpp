// The recording dialog: preparing the capture device, recording, the poll with its level and
// progress bars, the bird, stopping, and reading the recording.
#include "kids/ui/recd_frm.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "kids/engine/capture_library.h"
#include "kids/engine/choosers.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/recorded_wave.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/help_window.h"

namespace totloom {

using namespace platform;

// PollCapture compares each reading with the mark and state held here, and AnimTimer_Tick keeps
// its place in the bird's cycle here.
RecordPollMemory RecordPoll;

namespace {

// Blue is the high byte and red the low one, the reverse of the usual RGB notation.
constexpr BgrColor kRed = 0x0000FF;
constexpr BgrColor kBlue = 0xFF0000;
constexpr int kRecordHelpTopic = 370;
// The states as Service01 reports them in its first argument.
constexpr int32_t kStateDone = 1;
constexpr int32_t kStateRecording = 2;
constexpr int32_t kStatePaused = 3;
constexpr char kPausedMark[] = " [P]";

// The hourglass over every window while it lives.
class Hourglass {
 public:
  Hourglass() { cursor_.ShowBusy(); }
  ~Hourglass() { cursor_.Restore(); }

 private:
  ui::BusyCursor cursor_;
};

// A run-time failure in the plain system box.
void ShowFailure(const AppError& error) {
  platform::ShowMessage(error.Description, kProgramTitle);
}

PictureBox* MakePicture(QWidget* parent, const char* name, QRect place) {
  auto* picture = new PictureBox(parent, 0xFFFFFF);
  picture->setObjectName(name);
  picture->setGeometry(place);
  return picture;
}

// The names are the object names set when the controls are made. Both bird labels are called
// AnimImg and so share one clue. VolumePrtImg is not listed because VolumePointerMove shows its
// clue.
constexpr ControlClue kRecdClues[] = {
    {.Control = "AnimImg", .Clue = "Recording bird"},
    {.Control = "Cancel_Btn", .Clue = "This will stop and cancel the recording"},
    {.Control = "Dur_Lbl", .Clue = "Shows the recorded duration"},
    {.Control = "RecFinishBtn", .Clue = "This will stop and bring the recording to track"},
    {.Control = "Rec_Stat_Lbl", .Clue = "Recording status"},
    {.Control = "RecShowLPic", .Clue = "This should show moving up-down when you sing"},
    {.Control = "RecShowRPic", .Clue = "This should show moving up-down when you sing"},
    {.Control = "VolumeSliderImg", .Clue = "Recording Volume slider"},
    {.Control = "HelpBtn", .Clue = ""},
};

}  // namespace

// The order matters: the controls must exist before the filter is installed on them, and
// FillRecordSources comes last because it fills the mixer controls. Neither timer starts here:
// InitilizeDriver starts the poll and StartCapture starts the bird.
Recd_Frm::Recd_Frm(QWidget* parent, const KidsPictures& pictures) : QDialog(parent, kDialogFlags) {
  setObjectName("Recd_Frm");
  setProperty(ui::kHelpTopicProperty, kRecordHelpTopic);
  setFixedSize(578, 237);
  SetDialogLook(*this, 9);
  MakeControls(pictures);
  MakeMixerControls(pictures);
  for (QWidget* control : findChildren<QWidget*>()) {
    // Without tracking, a control would report mouse moves only while a button is held, and the
    // clues would not follow the pointer.
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
  CaptureTimer.setInterval(50);
  AnimTimer.setInterval(80);
  connect(&CaptureTimer, &QTimer::timeout, this, [this] { CaptureTimer_Tick(); });
  connect(&AnimTimer, &QTimer::timeout, this, [this] { AnimTimer_Tick(); });

  // The window's load.
  setWindowTitle(QString(kProgramTitle) + " - Record Audio");
  // PollCapture scales the recorded time to this width.
  ProgressWidth = RecProgressPic->width();
  ProgressHeight = RecProgressPic->height();
  RecProgressPic->Cls();
  AnimImg[1]->move(AnimImg[0]->pos());
  AnimImg[0]->show();
  AnimImg[1]->hide();
  FillRecordSources();
}

// The timers stop first, so that no poll follows the call that ends the library. The error must be
// caught here, since an exception leaving a destructor ends the program.
Recd_Frm::~Recd_Frm() {
  CaptureTimer.stop();
  AnimTimer.stop();
  {
    Hourglass hourglass;
    try {
      Capture().Service03();
    } catch (const AppError&) {
      // A library that never loaded has nothing to end.
    }
  }
  // A cancelled or failed recording leaves no capture files behind.
  DeleteFileIfExists(LeftTempFile);
  // After a successful LoadRecordedFiles both files are already gone, though their names are still
  // set.
  DeleteFileIfExists(RightTempFile);
}

void Recd_Frm::MakeControls(const KidsPictures& pictures) {
  RecShowLPic = MakePicture(this, "RecShowLPic", QRect(12, 8, 39, 225));
  RecShowRPic = MakePicture(this, "RecShowRPic", QRect(528, 8, 39, 225));
  RecProgressPic = MakePicture(this, "RecProgressPic", QRect(64, 88, 447, 33));
  // MixerRecSrcCmb_Click moves the keyboard focus here once a source has been chosen.
  RecProgressPic->setFocusPolicy(Qt::StrongFocus);
  // Both frames get the same place, so that hiding one and showing the other makes the bird move.
  for (int frame = 0; frame < 2; ++frame) {
    AnimImg[size_t(frame)] = MakeLabel(this, "AnimImg", "", QRect(64, 120, 128, 72));
    AnimImg[size_t(frame)]->setPixmap(
        QPixmap::fromImage(pictures.Picture("AnimImg" + QString::number(frame))));
    AnimImg[size_t(frame)]->hide();
  }
  Rec_Stat_Lbl = MakeLabel(this, "Rec_Stat_Lbl", "Ready", QRect(232, 128, 280, 24));
  // A label does not paint its own background by default; without this the window colour set below
  // would not show.
  Rec_Stat_Lbl->setAutoFillBackground(true);
  QPalette status = Rec_Stat_Lbl->palette();
  status.setColor(QPalette::Window, QColor(255, 255, 192));
  status.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Rec_Stat_Lbl->setPalette(status);
  Rec_Stat_Lbl->setFont(KidsFont(11, true));
  Rec_Stat_Lbl->setAlignment(Qt::AlignCenter);
  Label1[5] = MakeLabel(this, "Label1", "Recorded Duration:", QRect(64, 190, 118, 18));
  Dur_Lbl[0] = MakeLabel(this, "Dur_Lbl", "0.0", QRect(64, 208, 121, 29));
  Dur_Lbl[0]->setFont(KidsFont(12, true));
  Dur_Lbl[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  RecFinishBtn = MakeButton(this, "RecFinishBtn", "Stop Recording", QRect(208, 176, 129, 32));
  Cancel_Btn = MakeButton(this, "Cancel_Btn", "Cancel", QRect(352, 176, 81, 32));
  HelpBtn = MakeButton(this, "HelpBtn", "Help", QRect(448, 176, 73, 32));
  connect(RecFinishBtn, &QPushButton::clicked, this, [this] { Finish(); });
  connect(Cancel_Btn, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    ShowHelpClue("");
    ui::SendF1(this);
  });
}

// Call this before InitilizeDriver and before any poll: the buffer size needs the sample rate, and
// the progress bar divides by MaxRecordSeconds, which starts at 0. The level bars are 225 pixels
// high, so LevelScale is 225 / 32767, about 0.0069 pixels for each unit of level.
bool Recd_Frm::InitilizeForm() {
  RecordFormat = {.Channels = 2, .SampleRate = 44100, .Bits = 16};
  RecordedWave.Bits = 16;
  RecordedWave.Channels = 2;
  RecordedWave.SampleRate = 44100;
  MaxRecordSeconds = 60.0f;
  LimitRecording = true;
  FullScale = 32767;
  LevelPicHeight = RecShowLPic->height();
  LevelScale = float(LevelPicHeight) / float(FullScale);
  LevelPicWidth = RecShowLPic->width();
  return true;
}

bool Recd_Frm::InitilizeDriver() {
  try {
    RecShowLPic->Cls();
    CaptureLibrary& library = Capture();
    library.Service05();
    // PollCapture multiplies the library's block count by this to get the recorded time.
    BlockSeconds = 0.2f;
    // At 44100 samples a second this is 17640 samples of 2 bytes for 2 channels, or 70560 bytes,
    // twice the length of BlockSeconds.
    const int32_t buffer_bytes =
        CLng(0.4 * RecordFormat.SampleRate * 16 / 8 * 2);  // 0.4 seconds of stereo samples
    MainWindowView* window = MainWindow();
    const int32_t token = window != nullptr ? window->WindowToken() : 0;
    // Service04 is called only when Service02 has returned 1. The poll then starts at once, before
    // StartCapture has been called.
    if (library.Service02(token, 2, RecordFormat.SampleRate, 16, buffer_bytes) == 1 &&
        library.Service04() == 1) {
      CaptureTimer.start();
      return true;
    }
    ShowMessage("Failed to create DirectX Sound Capture Buffer.", "", "");
  } catch (const AppError& error) {
    ShowFailure(error);
  }
  return false;
}

// RecordOk is cleared first, so that a window ended by Cancel or its close box leaves it false;
// only Finish can set it. exec returns when the dialog is hidden, which is how both Finish and
// Cancel end it.
void Recd_Frm::CaptureStartRemote() {
  RecordOk = false;
  StartCapture();
  exec();
}

void Recd_Frm::StartCapture() {
  // The library gets one file for the left channel and one for the right; LoadRecordedFiles later
  // reads both into RecordedWave.
  LeftTempFile = MakeTempFileName("WavL");
  RightTempFile = MakeTempFileName("WavR");
  RecordedSeconds = 0;
  try {
    if (Capture().Service09(LeftTempFile, RightTempFile) == 1) {
      Dur_Lbl[0]->setText("0.0");
      ShowStatus("Now Recording");
      AnimTimer.start();
      return;
    }
  } catch (const AppError& error) {
    ShowFailure(error);
    // The failure has been shown already, so the general message below is left out.
    return;
  }
  ShowMessage("Recording Failed.", "", "");
}

void Recd_Frm::ShowStatus(const QString& text) {
  Rec_Stat_Lbl->setText(text);
}

// The timer rests during the poll, so that a slow poll, or a message box running its own event
// loop, is not entered again by the next tick.
void Recd_Frm::CaptureTimer_Tick() {
  CaptureTimer.stop();
  try {
    PollCapture();
  } catch (const AppError& error) {
    // A library that fails its poll is not asked again.
    ShowFailure(error);
    return;
  }
  CaptureTimer.start();
}

// The bar stands on the bottom edge and grows upwards. A level of 16384 is about 112.5 pixels, so
// the top is at 112 of 225; a level of 0 puts the top on the bottom edge, and 32767 puts it at 0.
void Recd_Frm::DrawLevel(PictureBox& picture, int16_t level, BgrColor color) {
  picture.Cls();
  const double top = LevelPicHeight - level * double(LevelScale);
  picture.FillBox(0, LevelPicHeight, LevelPicWidth, CLng(top), color);
}

// Reads the library's state once and brings the time, bars and status up to date. With 75 blocks
// of 0.2 seconds the time is 15 seconds, a quarter of the 60 allowed, and 112 of the 447 progress
// pixels are filled.
void Recd_Frm::PollCapture() {
  CaptureLibrary& library = Capture();
  int32_t state = 0;
  int32_t mark = 0;
  int32_t unused = 0;
  int32_t blocks = 0;
  library.Service01(state, mark, unused, blocks);
  // With the same mark and state as the last reading there is nothing new to draw. The memory
  // outlives the dialog, so this also holds for the first poll of a new one.
  if (mark == RecordPoll.LastCaptureMark && state == RecordPoll.LastCaptureState) return;
  // Only the mark is stored here. The old state is still needed below to tell whether the status
  // text must change, so it is replaced after that.
  RecordPoll.LastCaptureMark = mark;
  CaptureState = state;
  RecordedSeconds = BlockSeconds * float(blocks);
  QString duration = QString::fromStdString(FormatTimeText(RecordedSeconds));
  if (CaptureState == kStatePaused) duration += kPausedMark;
  Dur_Lbl[0]->setText(duration);
  const BgrColor bar = CaptureState == kStateRecording ? kRed : kBlue;
  int16_t left = 0;
  int16_t right = 0;
  library.Service07(left, right);
  DrawLevel(*RecShowLPic, left, bar);
  if (RecordFormat.Channels == 2) DrawLevel(*RecShowRPic, right, bar);
  // Never cleared while the window lives: the bar only grows.
  RecProgressPic->FillBox(0, 0, CLng(ProgressWidth * double(RecordedSeconds) / MaxRecordSeconds),
                          ProgressHeight, kBlue);
  if (state != RecordPoll.LastCaptureState) {
    if (state == kStateRecording) ShowStatus("Now Recording");
    if (state == kStatePaused) ShowStatus("Recording Paused");
    // The done state is announced only when it follows recording or a pause, not when it is merely
    // the first state seen.
    if (state == kStateDone && (RecordPoll.LastCaptureState == kStateRecording ||
                                RecordPoll.LastCaptureState == kStatePaused)) {
      ShowStatus("Recording Done");
    }
  }
  RecordPoll.LastCaptureState = CaptureState;
  // At the limit the capture stops but the window stays open with its button now reading OK; a
  // click on it runs Finish, which loads the recording.
  if (CaptureState == kStateRecording && LimitRecording && RecordedSeconds >= MaxRecordSeconds) {
    StopCapture();
  }
}

// The counter runs from 0 to 4, a cycle of 400 milliseconds at 80 a tick. The second frame shows
// for counts 0 to 2 and the first for 3 and 4.
void Recd_Frm::AnimTimer_Tick() {
  int32_t& counter = RecordPoll.AnimCounter;
  if (++counter > 4) counter = 0;
  if (counter == 0) {
    AnimImg[0]->hide();
    AnimImg[1]->show();
  } else if (counter == 3) {
    AnimImg[0]->show();
    AnimImg[1]->hide();
  }
}

// Finish calls this even when the time limit has already stopped the capture, so Service10 can be
// called twice for one recording. If it throws, the texts and the bird stay as they were.
void Recd_Frm::StopCapture() {
  Capture().Service10();
  const QString duration = Dur_Lbl[0]->text();
  if (CaptureState == kStatePaused && duration.endsWith(kPausedMark)) {
    // sizeof counts the closing zero, so 5 - 1 = 4 characters go: "0.0 [P]" becomes "0.0".
    Dur_Lbl[0]->setText(duration.chopped(int(sizeof(kPausedMark)) - 1));
  }
  ShowStatus("Recording Done");
  AnimTimer.stop();
  RecFinishBtn->setText("OK");
}

bool Recd_Frm::LoadRecordedFiles() {
  hide();
  // When the read fails the files are kept for now; the destructor deletes them.
  if (!ReadCaptureFiles(LeftTempFile, RightTempFile, RecordedWave)) return false;
  DeleteFileIfExists(LeftTempFile);
  DeleteFileIfExists(RightTempFile);
  return true;
}

// A failure to stop is shown, but the capture files are read all the same. RecordOk then tells the
// caller whether RecordedWave holds the new recording.
void Recd_Frm::Finish() {
  Hourglass hourglass;
  try {
    StopCapture();
  } catch (const AppError& error) {
    ShowFailure(error);
  }
  RecordOk = LoadRecordedFiles();
  ShowHelpClue("");
  hide();
  if (MainWindowView* window = MainWindow()) window->Refresh();
}

// Neither stops the capture nor touches the files; the destructor does both. RecordOk stays false
// from CaptureStartRemote.
void Recd_Frm::Cancel() {
  ShowHelpClue("");
  hide();
  if (MainWindowView* window = MainWindow()) window->Refresh();
}

void Recd_Frm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// Reached over the bare background, where no control has a clue to show.
void Recd_Frm::mouseMoveEvent(QMouseEvent*) {
  ShowHelpClue("");
}

bool Recd_Frm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The volume pointer is handled before the clues, and its events end here. Positions are
  // measured from the pointer's own left edge, as the drag arithmetic expects.
  if (watched == VolumePrtImg && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                                  type == QEvent::MouseButtonRelease)) {
    const double x = static_cast<QMouseEvent*>(event)->position().x();
    if (type == QEvent::MouseButtonPress) VolumePointerDown(x);
    if (type == QEvent::MouseMove) VolumePointerMove(x);
    if (type == QEvent::MouseButtonRelease) VolumePointerUp();
    return true;
  }
  if (event->type() != QEvent::MouseMove) return false;
  if (const char* clue = ClueFor(kRecdClues, watched)) {
    ShowHelpClue(clue);
    // The window's background would clear the clue again.
    return true;
  }
  return false;
}

}  // namespace totloom
