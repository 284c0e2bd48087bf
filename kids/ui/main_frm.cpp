// MainFrm: its controls, its load steps and what it does as the engine's main-window view.
#include "kids/ui/main_frm.h"

#include <QApplication>
#include <QPainter>

#include "kids/engine/play_front.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_model.h"
#include "kids/ui/about_frm.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/main_frm_layout.h"
#include "kids/ui/tune_library.h"
#include "platform/twips.h"
#include "platform/ui/help_window.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/screen_size.h"

namespace totloom {

namespace {

// Builds the main window's controls, places them and carries out what the engine asks of its
// main-window view. The constructor makes the controls and connects the timers and scroll bars;
// Show then restores the saved place, wires the buttons, chooses the first tool and lays the
// window out, so the buttons do nothing before Show. Each resize runs LayOut, which places the
// strips, fits their contents and redraws the grid last. The scroll bars feed LeftCellNo and
// TopTrackNo and redraw the grid as well.
constexpr int kMainHelpTopic = 210;
constexpr platform::BgrColor kBannerBackColor = 0x00A9FF;  // RGB 255, 169, 0
constexpr platform::BgrColor kGridBackColor = 0xF4ECDF;    // RGB 223, 236, 244
constexpr platform::BgrColor kProgressColor = 0x0000C0;    // RGB 192, 0, 0

// A label in the window's own type, sized to its text at (x, y).
QLabel* FontLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                  const QFont& font = KidsFont(9)) {
  QLabel* label = MakeLabel(parent, name, text, x, y);
  label->setFont(font);
  label->adjustSize();
  return label;
}

// The label's text as it stands where it fits left of right, else cut there with "…".
void SetTextWithin(QLabel* label, const QString& text, int right) {
  // Left to itself, a QLabel takes text that looks like markup as rich text; a title has to appear
  // as it was typed.
  label->setTextFormat(Qt::PlainText);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, right - label->x()));
  label->adjustSize();
}

QLabel* MakeImage(QWidget* parent, const char* name, const QImage& picture) {
  auto* image = new QLabel(parent);
  image->setObjectName(name);
  image->setPixmap(QPixmap::fromImage(picture));
  // The picture stretches with its label, which lets TrackFrameResized lengthen PlayPosImg[0] to
  // the grid's height.
  image->setScaledContents(true);
  image->resize(picture.size());
  image->setMouseTracking(true);
  return image;
}

PictureBox* MakeBox(QWidget* parent, const char* name, platform::BgrColor back_color) {
  auto* box = new PictureBox(parent, back_color);
  box->setObjectName(name);
  return box;
}

ImageButton* MakeButton(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* button = new ImageButton(parent, name, QSize(width, height));
  button->move(x, y);
  return button;
}

// Draws every shown window whole, as it now stands, and puts it on the screen at once. The
// render that shows the busy band holds the window thread until it ends, and a window draws
// itself only from the event loop: without this, a dialog closed just before would leave its
// picture on the windows under it for as long as the render runs. A window's own repaint
// leaves its opaque parts (the picture boxes) as its buffer holds them, so each part is marked
// for drawing before the window draws what is marked.
void DrawShownWindowsNow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QWidget* part : window->findChildren<QWidget*>()) {
      // findChildren also reaches into dialogs that have this window as parent. Those are
      // top-level windows themselves and get their own turn in the outer loop.
      if (part->window() == window) part->update();
    }
    // update() only marks a part; repaint() draws before it returns, without the event loop.
    window->repaint();
  }
}

}  // namespace

// Buttons is handed ButtonAllOffTimer, so the timer must stay declared before it in the class. The
// pictures are kept by reference and must outlive the window.
MainFrm::MainFrm(const KidsPictures& pictures)
    : Buttons(pictures, ButtonAllOffTimer), pictures_(pictures) {
  setObjectName("MainFrm");
  setWindowIcon(QIcon(QPixmap::fromImage(pictures_.Picture("TotloomIcon"))));
  setFont(KidsFont(9));
  setMouseTracking(true);
  setProperty("HelpContextID", kMainHelpTopic);
  // Qt holds back the resize event of a hidden window until it is shown, so LayOut does not run
  // here, before the controls exist.
  resize(860, 584);
  MakeControls();
  ButtonAllOffTimer.setInterval(5000);
  PlayPosTimer.setInterval(40);
  TrackTitlePlayTimer.setInterval(1000);
  connect(&ButtonAllOffTimer, &QTimer::timeout, this, [this] {
    // A QTimer repeats until stopped; stopping it here gives one switch-off for each start.
    ButtonAllOffTimer.stop();
    Buttons.AllButtonsOff();
  });
  connect(&PlayPosTimer, &QTimer::timeout, this, [this] { PlayPosTimer_Tick(); });
  // The bars are connected only after MakeControls, where setting their range to 1 already changes
  // their value from 0. An earlier connection would call DrawTracksAll while controls are still
  // being made.
  connect(TrackHScroll, &QScrollBar::valueChanged, this, [this](int value) {
    LeftCellNo = value;
    DrawTracksAll();
  });
  connect(TrackVScroll, &QScrollBar::valueChanged, this, [this](int value) {
    TopTrackNo = value;
    DrawTracksAll();
  });
  connect(&TrackTitlePlayTimer, &QTimer::timeout, this, [this] { TrackTitlePlayTimer_Tick(); });
  TrackTitlePlayTimer.start();
}

// Defined here because deleting about_ needs the complete About_Frm, which the header only
// declares. Members go before the QWidget base deletes its children, so the box has already left
// the child list and is not deleted twice.
MainFrm::~MainFrm() = default;

void MainFrm::MakeControls() {
  MainTitlePic = MakeBox(this, "MainTitlePic", kBannerBackColor);
  ControlFramePic = MakeBox(this, "ControlFramePic", kStripColor);
  NewBtn = MakeButton(ControlFramePic, "NewBtn", 8, 6, 87, 25);
  OpenBtn = MakeButton(ControlFramePic, "OpenBtn", 104, 6, 87, 25);
  SaveBtn = MakeButton(ControlFramePic, "SaveBtn", 200, 6, 87, 25);
  EmailBtn = MakeButton(ControlFramePic, "EmailBtn", 296, 6, 87, 25);
  HelpBtn = MakeButton(ControlFramePic, "HelpBtn", 392, 6, 87, 25);
  AboutBtn = MakeButton(ControlFramePic, "AboutBtn", 488, 6, 87, 25);
  LineImg = MakeImage(ControlFramePic, "LineImg", pictures_.Picture("LineImg"));
  PlayAllBtn = MakeButton(ControlFramePic, "PlayAllBtn", 24, 64, 40, 40);
  PlayStopBtn = MakeButton(ControlFramePic, "PlayStopBtn", 72, 64, 40, 40);
  BrushBtn = MakeButton(ControlFramePic, "BrushBtn", 168, 64, 40, 40);
  EraserBtn = MakeButton(ControlFramePic, "EraserBtn", 216, 64, 40, 40);
  PlayToolBtn = MakeButton(ControlFramePic, "PlayToolBtn", 264, 64, 40, 40);
  // Made before the title labels and SongTitleChgBtn, which lie inside its frame: later siblings
  // stack above earlier ones, so the order keeps them visible.
  Label3 = FontLabel(ControlFramePic, "Label3", "", 320, 65);
  Label3->setGeometry(320, 65, 281, 39);
  Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  SngTitle2Lbl = FontLabel(ControlFramePic, "SngTitle2Lbl", "Song Title:", 328, 68);
  SngTitleLbl = FontLabel(ControlFramePic, "SngTitleLbl", "", 398, 64, KidsFont(12));
  SngCreate2Lbl = FontLabel(ControlFramePic, "SngCreate2Lbl", "Created by:", 328, 84);
  SngCreateLbl = FontLabel(ControlFramePic, "SngCreateLbl", "", 404, 84);
  SongTitleChgBtn = MakeButton(ControlFramePic, "SongTitleChgBtn", 528, 72, 65, 25);
  Label1 = FontLabel(ControlFramePic, "Label1", "Tempo:", 614, 64);
  TempoLbl = FontLabel(ControlFramePic, "TempoLbl", "100%", 668, 64);
  SngDurLbl = FontLabel(ControlFramePic, "SngDurLbl", "120 sec", 712, 64);
  TempoSliderImg =
      MakeImage(ControlFramePic, "TempoSliderImg", pictures_.Picture("TempoSliderImg"));
  TempoSliderImg->move(614, 88);
  TempoPrtImg = MakeImage(ControlFramePic, "TempoPrtImg", pictures_.Picture("TempoPrtImg"));
  TempoPrtImg->move(614, 85);
  for (QLabel* label :
       {SngTitle2Lbl, SngTitleLbl, SngCreate2Lbl, SngCreateLbl, Label1, TempoLbl, SngDurLbl}) {
    label->setStyleSheet("color: rgb(0,0,192)");
  }

  TrackTitlePic = MakeBox(this, "TrackTitlePic", kStripColor);
  TrackTitlePic->setFont(KidsFont(9.75, true));
  TrackAddBtn = MakeButton(TrackTitlePic, "TrackAddBtn", 12, 0, 123, 37);
  TrackAddRecBtn = MakeButton(TrackTitlePic, "TrackAddRecBtn", 12, 0, 123, 37);
  TrackTuneBtn = MakeButton(TrackTitlePic, "TrackTuneBtn", 23, 0, 34, 34);
  TrackAudioBtn = MakeButton(TrackTitlePic, "TrackAudioBtn", 23, 0, 33, 33);
  TrackDeleteBtn = MakeButton(TrackTitlePic, "TrackDeleteBtn", 70, 0, 19, 19);
  TrackPlayBtn = MakeButton(TrackTitlePic, "TrackPlayBtn", 102, 0, 32, 32);
  TuneTitleLbl = FontLabel(TrackTitlePic, "TuneTitleLbl", "Tune", 24, 0, KidsFont(9.75, true));
  PlayTitleLbl = FontLabel(TrackTitlePic, "PlayTitleLbl", "Play", 104, 2, KidsFont(9.75, true));
  for (QLabel* label : {TuneTitleLbl, PlayTitleLbl}) label->setStyleSheet("color: rgb(0,0,255)");

  TrackFramePic = MakeBox(this, "TrackFramePic", kGridBackColor);
  TrackPic = MakeBox(TrackFramePic, "TrackPic", kGridBackColor);
  TrackPic->setFont(KidsFont(9.75));
  for (size_t i = 0; i < PlayPosImg.size(); ++i) {
    PlayPosImg[i] = MakeImage(TrackPic, i == 0 ? "PlayPosImg0" : "PlayPosImg1",
                              pictures_.Picture(i == 0 ? "PlayPosImg0" : "PlayPosImg1"));
  }
  TrackLocatShp = new QWidget(TrackPic);
  TrackLocatShp->setObjectName("TrackLocatShp");
  TrackLocatShp->setAutoFillBackground(true);
  // The marker lies on top of TrackPic; without this it would take the presses and moves meant for
  // the grid under it.
  TrackLocatShp->setAttribute(Qt::WA_TransparentForMouseEvents);
  TrackTopLbl = FontLabel(
      TrackPic, "TrackTopLbl",
      " Use the paint brush to draw on these tracks, and you can use the eraser to erase them.", 0,
      0, KidsFont(9.75));
  TrackTopLbl->setStyleSheet("color: rgb(0,0,255)");
  TrackVScroll = new QScrollBar(Qt::Vertical, this);
  TrackHScroll = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {TrackVScroll, TrackHScroll}) {
    bar->setRange(1, 1);
    bar->setValue(1);
    bar->setSingleStep(1);
    bar->setPageStep(20);
  }
  TrackVScroll->setObjectName("TrackVScroll");
  TrackHScroll->setObjectName("TrackHScroll");

  Corner3Pic = MakeBox(this, "Corner3Pic", kStripColor);
  Label5 = FontLabel(Corner3Pic, "Label5", "Sound Play Status:", 4, 4);
  SoundStatusLbl =
      FontLabel(Corner3Pic, "SoundStatusLbl", "Sound Status:", 4, 24, KidsFont(9, true));
  // ShowSoundStatus changes the text but not the size, so the width is fixed here with room for
  // other texts.
  SoundStatusLbl->resize(130, SoundStatusLbl->height());
  StatusFramePic = MakeBox(this, "StatusFramePic", kStripColor);
  StatusLbl =
      FontLabel(StatusFramePic, "StatusLbl",
                "Move the mouse over any button to read help clue here.", 10, 0, KidsFont(12));
  StatusLbl->setStyleSheet("color: rgb(0,0,192)");
  // Made after StatusLbl so that it stacks above it: when shown, the busy band covers the clue
  // line.
  ProgressPic = MakeBox(StatusFramePic, "ProgressPic", kProgressColor);
  ProgressLbl = FontLabel(ProgressPic, "ProgressLbl", "Please wait, Now working...", 10, 0,
                          KidsFont(18, true));
  ProgressLbl->setStyleSheet("color: white; background: transparent");
  ProgressPic->hide();
  Corner4Pic = MakeBox(this, "Corner4Pic", kStripColor);
  TrackMouPosLbl = FontLabel(Corner4Pic, "TrackMouPosLbl", "", 4, 16, KidsFont(9, true));
  TrackMouPosLbl->resize(44, TrackMouPosLbl->height());

  // This has to follow the last control, since findChildren returns only what exists by now,
  // nested controls included. The filter passes their events to eventFilter, and mouse tracking
  // makes moves arrive with no button held.
  for (QObject* child : findChildren<QWidget*>()) {
    static_cast<QWidget*>(child)->setMouseTracking(true);
    child->installEventFilter(this);
  }
  // Each tool's pointer, its tip at the picture's lower left.
  const char* cursors[] = {"BrushCursor", "EraserCursor", "PlayToolCursor"};
  for (int32_t tool = 1; tool <= 3; ++tool) {
    // Tools count from 1 but the names from 0: tool 2 takes cursors[1], the eraser.
    tool_cursors_[tool] = QCursor(QPixmap::fromImage(pictures_.Picture(cursors[tool - 1])), 2, 29);
  }
}

void MainFrm::RegisterImageButtons() {
  Buttons.RegisterImageButtons({PlayAllBtn, PlayStopBtn, BrushBtn, EraserBtn, PlayToolBtn, NewBtn,
                                OpenBtn, SaveBtn, SongTitleChgBtn, EmailBtn, HelpBtn, AboutBtn,
                                TrackPlayBtn, TrackAudioBtn, TrackAddRecBtn, TrackAddBtn,
                                TrackDeleteBtn});
  // This loop must run before the handlers set below: TrackAudioBtn's own OnMouseMove replaces the
  // one given here, and so repeats its two steps before adding the timer.
  for (ImageButton* button :
       {PlayAllBtn, PlayStopBtn, BrushBtn, EraserBtn, PlayToolBtn, NewBtn, OpenBtn, SaveBtn,
        SongTitleChgBtn, EmailBtn, HelpBtn, AboutBtn, TrackPlayBtn, TrackAudioBtn, TrackAddRecBtn,
        TrackAddBtn, TrackDeleteBtn}) {
    WireButtonMouse(button);
  }
  BrushBtn->OnClick = [this] { ChooseTool(1); };
  EraserBtn->OnClick = [this] { ChooseTool(2); };
  PlayToolBtn->OnClick = [this] { ChooseTool(3); };
  HelpBtn->OnClick = [this] { platform::ui::SendF1(this); };
  PlayAllBtn->OnClick = [this] { PlayAllBtn_Click(); };
  PlayStopBtn->OnClick = [] { StopPlay(); };
  TrackPlayBtn->OnClick = [this] { TrackPlayBtn_Click(); };
  TrackAddBtn->OnClick = [this] { TrackAddBtn_Click(); };
  TrackAddRecBtn->OnClick = [this] { TrackAddRecBtn_Click(); };
  TrackDeleteBtn->OnClick = [this] { TrackDeleteBtn_Click(); };
  TrackTuneBtn->OnClick = [this] { TrackTuneBtn_Click(); };
  // Resting on a tune's picture starts its preview; it has no drawn states of its own.
  TrackTuneBtn->OnMouseMove = [this] {
    ShowClueOf(TrackTuneBtn);
    TrackTuneBtnMouseMove();
  };
  TrackAudioBtn->OnClick = [this] { TrackAudioBtn_Click(); };
  // Resting on a recording's button starts its preview.
  TrackAudioBtn->OnMouseMove = [this] {
    Buttons.ImageButtonMouseMove(TrackAudioBtn);
    ShowClueOf(TrackAudioBtn);
    // Starting a running QTimer begins its 1000 ms again, so each move puts off the next tick
    // until the pointer rests.
    TrackTitlePlayTimer.start();
  };
  AboutBtn->OnClick = [this] { ShowAbout(); };
  WireSongCommands();
}

void MainFrm::WireButtonMouse(ImageButton* button) {
  button->OnMouseDown = [this, button] { Buttons.PressImageButton(button); };
  button->OnMouseUp = [this, button] { Buttons.ReleaseImageButton(button); };
  button->OnMouseMove = [this, button] {
    Buttons.ImageButtonMouseMove(button);
    ShowClueOf(button);
  };
}

void MainFrm::ChooseTool(int32_t tool) {
  CurrentTool = tool;
  // at() throws for a tool other than 1 to 3, the only keys MakeControls fills.
  ToolCursor = tool_cursors_.at(tool);
  ImageButton* tools[] = {BrushBtn, EraserBtn, PlayToolBtn};
  for (int32_t i = 1; i <= 3; ++i) {
    // All three states are set before the single refresh. ChooseTool(2), for example, wants
    // EraserBtn pressed and the other two normal, so one tool at a time stays down.
    Buttons.SetWanted(tools[i - 1], i == tool ? kStatePressedOn : kStateNormal);
  }
  Buttons.RefreshImageButtons();
}

void MainFrm::Show() {
  // Step 1: the fixed parts' places come with every layout.
  LayoutSuspended = true;
  setWindowState(Qt::WindowNoState);
  RestorePlace();
  LayoutSuspended = false;
  // The grid's markers.
  TrackLocatShp->setGeometry(0, 0, 3, 32);
  TrackLocatShp->hide();
  // The 3-pixel width stays. The height of PlayPosImg[0] is replaced by the grid's in
  // TrackFrameResized, while PlayPosImg[1] keeps its 32 pixels.
  PlayPosImg[0]->setGeometry(0, 0, 3, PlayPosImg[0]->height());
  PlayPosImg[1]->setGeometry(0, 0, 3, 32);
  PlayPosImg[0]->hide();
  PlayPosImg[1]->hide();
  // The track column's buttons.
  TrackPlayBtn->SetPicture(pictures_.Picture("PlayPic"));
  // show() reveals every child not hidden explicitly, so these are hidden before it.
  // HideTrackButtons cannot serve here: TrackButtonsShown is still false and it would return at
  // once.
  for (QWidget* hidden :
       {static_cast<QWidget*>(TrackTuneBtn), static_cast<QWidget*>(TrackAudioBtn),
        static_cast<QWidget*>(TrackDeleteBtn), static_cast<QWidget*>(TrackPlayBtn)}) {
    hidden->hide();
  }
  // The buttons are registered before ChooseTool sets the wanted state of three of them.
  RegisterImageButtons();
  ChooseTool(1);
  Buttons.AllButtonsOff();
  BlankPic = ToPictureType(pictures_.Picture("BlankPic"), true);
  DefaultTunePic = ToPictureType(pictures_.Picture("DefaultTunePic"), false);
  show();
  // This makes sure of a layout at the size the window has once shown. LayOut works from the
  // current width and height, so a repeat at the same size gives the same places.
  LayOut();
}

void MainFrm::RestorePlace() {
  const QSize screen = platform::ui::ScreenSize();
  // PlaceMainWindow works in twips: the screen size is multiplied up on the way in and the result
  // divided back to pixels.
  const WindowPlacement place =
      PlaceMainWindow(ReadSetting(kMainWindowSection, "Size", "-1,-1"),
                      ReadSetting(kMainWindowSection, "Position", "-1,-1"),
                      ReadSetting(kMainWindowSection, "WindowState", "2"),
                      screen.width() * kTwipsPerPixel, screen.height() * kTwipsPerPixel);
  resize(place.Width / kTwipsPerPixel, place.Height / kTwipsPerPixel);
  move(place.Left / kTwipsPerPixel, place.Top / kTwipsPerPixel);
  // Maximising comes after the resize and move, so the window has that normal size and place to
  // return to when it is restored.
  if (place.Maximised) setWindowState(Qt::WindowMaximized);
}

void MainFrm::resizeEvent(QResizeEvent*) {
  LayOut();
}

void MainFrm::LayOut() {
  if (LayoutSuspended) return;
  const MainLayout layout = LayOutMainWindow(width(), height());
  MainTitlePic->setGeometry(layout.MainTitlePic);
  MainTitlePic->DrawPicture(pictures_.Picture("MainTitlePic"), 0, 0);
  ControlFramePic->setGeometry(layout.ControlFramePic);
  LineImg->setGeometry(layout.LineImg);
  TrackTitlePic->setGeometry(layout.TrackTitlePic);
  TrackFramePic->setGeometry(layout.TrackFramePic);
  TrackVScroll->setGeometry(layout.TrackVScroll);
  TrackHScroll->setGeometry(layout.TrackHScroll);
  Corner3Pic->setGeometry(layout.Corner3Pic);
  StatusFramePic->setGeometry(layout.StatusFramePic);
  Corner4Pic->setGeometry(layout.Corner4Pic);
  // From here the order matters: both calls read the sizes just given to the strips, and TrackPic
  // must have its new size before DrawTracksAll draws on it.
  TrackFrameResized();
  StatusStripResized();
  DrawTracksAll();
}

void MainFrm::StatusStripResized() {
  const int width = StatusFramePic->width();
  const int height = StatusFramePic->height();
  // Centred by height: a label 20 pixels high in a strip of 40 stands at y 10. The busy text below
  // is centred the same way, then raised 2 pixels.
  StatusLbl->setGeometry(10, (height - StatusLbl->height()) / 2, width - 10, StatusLbl->height());
  ProgressPic->setGeometry(0, 0, width, height);
  ProgressLbl->move(10, (height - ProgressLbl->height()) / 2 - 2);
  const QImage& tile = pictures_.Picture("WaitStatusBackPic");
  // Tiles run from the left until the strip is covered; with a strip of 250 and a tile of 100 they
  // start at 0, 100 and 200, the last one cut off by the edge. The tile's width must be above
  // zero, or x would never advance.
  for (int x = 0; x <= width; x += tile.width()) ProgressPic->DrawPicture(tile, x, 0);
}

void MainFrm::TrackFrameResized() {
  TrackPic->setGeometry(0, 0, TrackFramePic->width(), TrackFramePic->height());
  PlayPosImg[0]->resize(PlayPosImg[0]->width(), TrackPic->height());
}

void MainFrm::UpdateSongTitle() {
  setWindowTitle(QString("Totloom - [") + QString::fromStdString(CurSong.Title) + "]");
  // The texts stay in the title box, left of its Change button: a long one ends in "…".
  const int right = SongTitleChgBtn->x() - 4;
  SetTextWithin(SngTitleLbl, QString::fromStdString(CurSong.Title), right);
  SetTextWithin(SngCreateLbl, QString::fromStdString(CurSong.CreatedBy), right);
}

void MainFrm::Refresh() {
  // The drawing happens before the call returns, so it shows even if the caller keeps the window
  // thread busy afterwards.
  repaint();
}

void MainFrm::ShowHelpClue(const std::string& text) {
  StatusLbl->setText(QString::fromStdString(text));
}

void MainFrm::ShowSoundStatus(const std::string& text, platform::BgrColor color) {
  SoundStatusLbl->setText(QString::fromStdString(text));
  // name() gives the colour as #rrggbb, the form a style sheet reads: 0x0000C0, blue in the high
  // byte, becomes #c00000.
  SoundStatusLbl->setStyleSheet("color: " + platform::ui::ToQColor(color).name());
}

void MainFrm::EnablePlayPosTimer() {
  PlayPosTimer.start();
}

void MainFrm::ShowBusyPicture(bool visible) {
  ProgressPic->setVisible(visible);
  // Only showing needs this forced drawing, and it must follow setVisible so that the band is
  // drawn too. Hiding waits for the event loop.
  if (visible) DrawShownWindowsNow();
}

int32_t MainFrm::WindowToken() {
  return 1;
}

void MainFrm::LoadTuneFiles() {
  // No chooser window yet: the library is read, nothing drawn.
  if (TuneLibraryCount >= 1) return;
  TunOpnSavClass reader;
  LoadTuneLibrary(reader);
}

void MainFrm::HideTrackButtons() {
  // The flag spares the work when the buttons are already hidden, so whatever shows them must set
  // it or they would stay on the screen.
  if (!TrackButtonsShown) return;
  for (QWidget* button :
       {static_cast<QWidget*>(TrackTuneBtn), static_cast<QWidget*>(TrackAudioBtn),
        static_cast<QWidget*>(TrackDeleteBtn), static_cast<QWidget*>(TrackPlayBtn)}) {
    button->hide();
  }
  TrackButtonsShown = false;
}

void MainFrm::ShowAbout() {
  ShowHelpClue("");
  // The box is made once and kept, so later showings reuse it. exec() returns only when it has
  // been closed.
  if (!about_) about_ = std::make_unique<About_Frm>(this);
  about_->exec();
}

}  // namespace totloom
