// The main window: building, loading, layout, the frame's mouse handling and the exit sequence.
#include "composer/shell/mother_frm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QRadialGradient>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/status_bar.h"
#include "composer/shell/status_tips.h"
#include "composer/shell/tool_tip_frm.h"
#include "composer/skin/image_process_frm.h"
#include "platform/app_error.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/ui/screen_size.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/sound_driver.h"
#include "shared_windows/status_frm.h"

namespace songloom {

using namespace playback;
using shared_windows::Status_Frm;

namespace {

// Set at the start of the constructor and cleared by the destructor, so MainForm() already answers
// while the window is being built. It does not own the window.
Mother_Frm* main_form = nullptr;

constexpr char kWorkStatusTip[] = "Mixing process status";
// The smallest type a working-status text is shrunk to.
constexpr double kLeastWorkStatusPoints = 6;

// The timer comes back stopped and repeating, and the owner deletes it. A caller that wants one
// tick per start has to ask for single shot itself.
QTimer* MakeTimer(QObject* owner, int interval_ms) {
  auto* timer = new QTimer(owner);
  timer->setInterval(interval_ms);
  return timer;
}

// The status ball: a shaded disc in the status's colours.
QPixmap Ball(WorkStatusBall ball) {
  // The same 20 x 20 as WorkStatImg, so the label shows the disc unscaled.
  QPixmap picture(20, 20);
  // A new QPixmap has undefined contents; without the fill the corners around the disc would show
  // them.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor red(214, 40, 40);
  const QColor green(40, 170, 60);
  // The disc's centre is (10, 10). The shade starts up and left of it at (7, 7), which puts the
  // white highlight off centre.
  QRadialGradient shade(QPointF(7, 7), 11);
  shade.setColorAt(0, Qt::white);
  // RedGreen takes the red branch here; its green half is painted over the finished disc below.
  shade.setColorAt(1, ball == WorkStatusBall::Green ? green : red);
  painter.setBrush(shade);
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.drawEllipse(QRectF(2, 2, 16, 16));
  if (ball == WorkStatusBall::RedGreen) {
    painter.setBrush(green);
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 90 degrees and spanning 180 covers the left half and leaves the right half red.
    painter.drawPie(QRectF(2, 2, 16, 16), 90 * 16, 180 * 16);
  }
  return picture;
}

// The background of the working-status group: a soft band of the frame's own design.
QFont WorkStatusFont() {
  // Only family and weight are set. The size stays open, so that SetWorkStatus can fill it in from
  // the application's font.
  QFont bold("Tahoma");
  bold.setBold(true);
  return bold;
}

// The 104 x 26 picture holds the ball at x 3 to 22 and the text at x 26 to 101. Widening the text
// label means widening this too.
QPixmap StatusBackPicture() {
  QPixmap picture(104, 26);
  QPainter painter(&picture);
  QLinearGradient band(0, 0, 0, 26);
  band.setColorAt(0, QColor(236, 232, 222));
  band.setColorAt(1, QColor(196, 188, 170));
  painter.fillRect(picture.rect(), band);
  painter.setPen(QColor(150, 142, 124));
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the -1
  // its right and bottom edges would fall outside the picture.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  return picture;
}

}  // namespace

Mother_Frm* MainForm() {
  return main_form;
}

Mother_Frm::Mother_Frm() {
  main_form = this;
  setWindowTitle("Songloom [ Starting ... ]");
  setProperty("HelpContextID", kHelpContentsTopic);
  // Load and Rebuild find their menus by name in what is built here, so this has to come before
  // either of them runs.
  Menus.Build(menuBar(), this);

  BtnPosiTimer = MakeTimer(this, 300);
  // One tick per start: as resizeEvent restarts the timer each time, it fires once, 300 ms after
  // the last size change of a drag.
  BtnPosiTimer->setSingleShot(true);
  BtnToolTipShowTimer = MakeTimer(this, 1700);
  BtnToolTipHideTimer = MakeTimer(this, 700);
  BtnToolTipAutoHideTimer = MakeTimer(this, 5000);
  PlayPosTimer = MakeTimer(this, 40);

  // The tool-button frame; its group 2 is the working-status display.
  TopFramePic = new QWidget(this);
  TopFramePic->setObjectName("TopFramePic");
  StatusBackImg = new QLabel(TopFramePic);
  StatusBackImg->setObjectName("StatusBackImg");
  StatusBackImg->setPixmap(StatusBackPicture());
  // Ball and text are children of the background label, so their positions count from its corner
  // and they move along with it.
  WorkStatImg = new QLabel(StatusBackImg);
  WorkStatImg->setObjectName("WorkStatImg");
  WorkStatImg->setGeometry(3, 3, 20, 20);
  WorkStatImg->setPixmap(Ball(WorkStatusBall::Green));
  WorkStatLbl = new QLabel("Ready", StatusBackImg);
  WorkStatLbl->setObjectName("WorkStatLbl");
  WorkStatLbl->setFont(WorkStatusFont());
  WorkStatLbl->setGeometry(26, 3, 76, 20);
  // All three parts need the filter, because a click goes to the part under the mouse; eventFilter
  // tells them apart by pointer.
  for (QLabel* part : {StatusBackImg, WorkStatImg, WorkStatLbl}) {
    part->setToolTip(kWorkStatusTip);
    SetStatusTip(part, "Current mixing process status display");
    part->installEventFilter(this);
  }
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName("MdiArea");
  MdiArea->setBackground(QColor(128, 128, 128));
  // The viewport covers the MDI area and is what the mouse is over, so the tip belongs there and
  // not on the area itself.
  SetStatusTip(MdiArea->viewport(), "");
  SBar1 = new StatusBar1(this);

  auto* frame = new QWidget(this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopFramePic);
  // The stretch of 1 gives all spare height to the child-window area; the tool frame and the
  // status bar keep their own heights.
  layout->addWidget(MdiArea, 1);
  layout->addWidget(SBar1);
  setCentralWidget(frame);

  WireFileMenu();
  WireHelpMenu();
  WireTrackMenus();
  WireShellMenus();
  BuildToolButtons();
  connect(PlayPosTimer, &QTimer::timeout, this, &Mother_Frm::PlayPosTimer_Timer);
  // The shell gets a pointer to a member of this window, which is why the destructor has to
  // withdraw it.
  SetBusyPointerView(&busy_cursor_);
  // Handed over last, so that a call through the MotherWindow interface finds the labels, the
  // status bar and the timers built.
  InstallMotherWindow(this);
}

// The shell's pointers to this window are withdrawn first, while the members they lead to still
// exist.
Mother_Frm::~Mother_Frm() {
  InstallButtonPicHandler(nullptr);
  InstallMotherWindow(nullptr);
  SetBusyPointerView(nullptr);
  // The test keeps a pointer that a later window has put there.
  if (main_form == this) main_form = nullptr;
}

void Mother_Frm::Load() {
  Status_Frm& progress = Status_Frm::Instance();
  progress.SetTipHandler([](const QString& tip) { StatusBar_ShowTip(tip.toStdString()); });
  progress.SetInfo("Loading Songloom");
  progress.Show();
  progress.SetStatus(" Loading Main Window");
  // Hiding the menu's action takes it off the menu bar, while its submenus still exist to be shown
  // as pop-ups.
  Menus.Menu("PopUpMenus_Mnu")->menuAction()->setVisible(false);
  const QSize screen = ui::ScreenSize();
  ShowResolutionHint(screen.width());
  PrepareButtonPictures();
  LayoutButtonGroups();
  // Multiplied before dividing to keep the integer precision: a 1920 x 1080 screen gives 1728 x
  // 972.
  resize(screen.width() * 9 / 10, screen.height() * 9 / 10);
  Help_Init();
  show();
  progress.SetStatus(" Loading Images");
  ImageProcessFrm::Instance();
  progress.SetStatus(" Loading Collections Window");
  LoadCollectionChild();
  progress.SetStatus(" Loading Composer Window");
  LoadArrangementChild();
  progress.SetStatus(" Loading Track source Window");
  if (CycleEditorChild* editor = Children().CycleEditor) editor->Load();
  // The arrangement is known by its interface, and only a QWidget can go into the MDI area. The
  // cast also gives nullptr when there is no arrangement, and the step is then skipped.
  if (auto* tracks = dynamic_cast<QWidget*>(Children().Arrangement)) {
    MdiArea->addSubWindow(tracks)->showMaximized();
  }
  UpdateRecentFiles("", *this);
  progress.Hide();
  progress.SetStatus(" ");
}

void Mother_Frm::ShowCaption() {
  setWindowTitle(QString::fromStdString("Songloom [" + SongFileName + "]"));
}

void Mother_Frm::ShowResolutionHint(int screen_width) {
  // At 15 twips to a pixel the limit is 1000 pixels: 1024 gives 15360 and passes, 800 gives 12000
  // and goes on to the hint.
  if (screen_width * kTwipsPerPixel >= 15000) {
    WriteAppIni("Misc", "ScrRes Tld", "0");
    return;
  }
  const double value = RoundEven(Val(ReadAppIni("Misc", "ScrRes Tld", "1")));
  // The bounds are applied before the cast, since converting a double beyond the int32_t range is
  // undefined. The upper bound also leaves room for the n + 1 written below.
  const int32_t n = value < 1 ? 1 : value > 1e9 ? 1000000000 : static_cast<int32_t>(value);
  SharedRandom().Randomize();
  const float r = SharedRandom().Next();
  // With n = 1 the hint shows for every r below 1, with n = 2 for r below 0.5, with n = 3 for
  // about a third. The setting rises only when the hint was shown.
  if (1.0f / static_cast<float>(n) > r) {
    ShowMessage("Screen resolution may be set to 1024x768 or higher for better viewing", "");
    WriteAppIni("Misc", "ScrRes Tld", std::to_string(n + 1));
  }
}

void Mother_Frm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A minimized, maximized or full-screen window has its size set by the system, so the minimum is
  // enforced in the normal state only.
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    // 9000 x 6000 twips at 15 twips to a pixel.
    if (width() < 600 || height() < 400) resize(std::max(width(), 600), std::max(height(), 400));
  }
  // Stopping and starting again begins the 300 ms anew with each resize.
  BtnPosiTimer->stop();
  BtnPosiTimer->start();
}

bool Mother_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != StatusBackImg && watched != WorkStatImg && watched != WorkStatLbl) {
    return ToolFrameEvent(watched, event) || QMainWindow::eventFilter(watched, event);
  }
  // A release on the working-status label or its background gives the arrangement window the
  // keyboard focus back; on the ball it does not. The parts keep their clicks to themselves.
  const QEvent::Type type = event->type();
  // Painting, tool tips and the rest pass through; only press and release are held back from the
  // labels and their parents.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
    return QMainWindow::eventFilter(watched, event);
  }
  if (type == QEvent::MouseButtonRelease && watched != WorkStatImg) FocusArrangementWindow();
  return true;
}

void Mother_Frm::ShowPlayButtonState(int32_t State) {
  // The qualified name reaches the free function; without it the member would call itself
  // endlessly.
  songloom::ShowPlayButtonState(State);
}

void Mother_Frm::StartPlayPosTimer() {
  PlayPosTimer->start();
}

// Qt keeps override cursors on a stack, and one restore removes only the top one. The loop goes on
// until the stack is empty, so no outer pointer stays behind.
void Mother_Frm::ShowDefaultPointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void Mother_Frm::ShowTip(const std::string& Text) {
  SBar1->SetPanelText("UserGuid", Text);
}

void Mother_Frm::SetPanelText(const std::string& Key, const std::string& Text) {
  SBar1->SetPanelText(Key, Text);
}

void Mother_Frm::FitPanel(const std::string& Key, const std::string& LongestText) {
  SBar1->FitPanel(Key, LongestText);
}

void Mother_Frm::SetWorkStatus(const std::string& Text, WorkStatusBall ball) {
  const QString text = QString::fromStdString(Text);
  // The fonts here run wider than the design's: a text that would be cut at the design size
  // takes a smaller one.
  QFont font = WorkStatusFont().resolve(QApplication::font(WorkStatLbl));
  // The size falls by half points until the text fits or 6 points are reached, where a very long
  // text may still be cut. Every call starts from the full size, so a short text after a long one
  // is large again. A font sized in pixels reports -1 and is left as it is.
  while (font.pointSizeF() > kLeastWorkStatusPoints &&
         QFontMetrics(font).horizontalAdvance(text) > WorkStatLbl->width()) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  WorkStatLbl->setFont(font);
  WorkStatLbl->setText(text);
  WorkStatImg->setPixmap(Ball(ball));
}

void Mother_Frm::Rebuild(const std::vector<RecentMenuEntry>& entries) {
  QMenu* menu = Menus.Menu("FileRecentMnu");
  for (QAction* item : recent_items_) {
    menu->removeAction(item);
    // The deletion waits for the event loop, so an item whose triggered signal is still being
    // handled is not destroyed under its own handler.
    item->deleteLater();
  }
  recent_items_.clear();
  QAction* none = Menus.Item("FileLastFilesMnu", 0);
  for (const RecentMenuEntry& entry : entries) {
    QAction* item = menu->addAction(QString::fromStdString(entry.Caption));
    item->setObjectName("FileLastFilesMnu");
    item->setData(entry.Index);
    // The lambda keeps its own copy of the index, as the entry is gone when the item is clicked.
    const int16_t index = static_cast<int16_t>(entry.Index);
    connect(item, &QAction::triggered, this, [this, index] { OpenOrMergeOrRecentFile(3, index); });
    recent_items_.push_back(item);
  }
  // The table's own item 0 stands in for an empty list. It is never removed, only hidden while
  // there are entries.
  none->setVisible(entries.empty());
  none->setEnabled(false);
}

bool Mother_Frm::AskToSave(const std::string& question) {
  if (!SongChanged) return true;
  const MsgAnswer answer = ShowMessage("Current file " + SongFileName + " is changed.\n" + question,
                                       "", MsgButtons::YesNoCancel, MsgIcon::None, 3);
  if (answer == MsgAnswer::Cancel) return false;
  if (answer == MsgAnswer::Yes) {
    SaveOrSaveAsFile(0);
    // The save command returns nothing, so the flag tells whether it succeeded. If the song still
    // counts as changed, the calling command stops and the edits are kept.
    if (SongChanged) return false;
  }
  return true;
}

void Mother_Frm::closeEvent(QCloseEvent* event) {
  {
    // The scope ends before the question, so the message does not come up under the busy pointer.
    BusyPointerScope busy;
    ValidateTrackWindows();
  }
  if (!AskToSave("Do you want to save it before closing?")) {
    // An ignored close event leaves the window open, with nothing shut down yet.
    event->ignore();
    return;
  }
  hide();
  ShutDown();
  event->accept();
  // The one-second wait is over: the program ends with a normal exit.
  QCoreApplication::exit(0);
}

// The settings are written first, while everything is still running; then the driver stops before
// the player is released, and the mixer goes last.
void Mother_Frm::ShutDown() {
  BusyPointerScope busy;
  WriteAppIni("Path", "Last Song Dir", LastSongDir);
  WriteAppIni("Path", "Last Wave Dir", LastWaveDir);
  WriteAppIni("Path", "Last Other Dir", LastOtherDir);
  WriteAppIni("Path", "Last File Used", SongFilePath);
  WriteAppIni("Path", "Last Sample Dir", LastSampleDir);
  WriteAppIni(kLoopSection, kLoopOnKey, LoopPlayOn ? "1" : "0");
  SoundDriver_Start(false, 0);
  PlayDll.reset();
  // The child windows unload here once they exist: music-cycle editor, arrangement, collection.
  UnloadArrangementChild();
  UnloadCollectionChild();
  Help_Close();
  if (LocalMixer) {
    try {
      LocalMixer->ResetAll();
    } catch (const AppError&) {
      // A server that has gone already needs no reset.
    }
    LocalMixer.reset();
  }
  // This blocks the interface thread, so no events are handled during the wait; closeEvent has
  // hidden the window beforehand.
  QThread::msleep(1000);
}

}  // namespace songloom
