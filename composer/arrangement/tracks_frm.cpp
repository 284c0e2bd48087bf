// The arrangement window's load, its public operations and the editor hand-over.
#include "composer/arrangement/tracks_frm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/sprites.h"
#include "composer/arrangement/tracks_shell.h"
#include "composer/arrangement/zoom_level.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/status_tips.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/option_ball.h"
#include "platform/message_sink.h"
#include "platform/reporting_failure.h"

namespace songloom {

namespace {

// Design sizes of the window's pieces.
constexpr int kHeaderWidth = 193;
// Band, output and ruler heights feed the stacking in SetUp, which reads them back from the
// widgets rather than from these constants.
constexpr int kBandHeight = 30;
constexpr int kOutputHeight = 77;
constexpr int kRulerHeight = 15;
constexpr int kScrollBreadth = 20;
constexpr int kDesignRowWidth = 457;

// A plain picture box of the window's grey.
QWidget* Box(QWidget* parent, const char* name, int width, int height) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  // A child widget does not paint its own palette background by default; without this the grey set
  // here, and the line colours SetDisplayColors sets later, would not show.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  box->setPalette(palette);
  box->resize(width, height);
  return box;
}

// The header sprites: slot, skin picture, size and whether a mask is built.
struct SpriteSlot {
  // Index into both SourcePic and MaskPic, which hold 23 elements, so a slot must lie between 0
  // and 22.
  int Slot;
  const char* Name;
  int Width;
  int Height;
  // When false, the slot's MaskPic stays a null image.
  bool Masked;
};

// One skin picture may fill several slots in different sizes, as Txt_Lbl does, because the size is
// part of the request to the picture store. Slot numbers with no entry keep null images.
constexpr SpriteSlot kSpriteSlots[] = {
    {.Slot = 2, .Name = "Ball_Red", .Width = 20, .Height = 20, .Masked = true},
    {.Slot = 3, .Name = "Ball_Green", .Width = 20, .Height = 20, .Masked = true},
    {.Slot = 4, .Name = "Txt_Lbl", .Width = 22, .Height = 15, .Masked = false},
    {.Slot = 5, .Name = "Txt_Lbl", .Width = 93, .Height = 19, .Masked = false},
    {.Slot = 8, .Name = "Txt_Lbl", .Width = 41, .Height = 19, .Masked = false},
    {.Slot = 10, .Name = "Ball_White", .Width = 14, .Height = 14, .Masked = false},
    {.Slot = 11, .Name = "Ball_Red", .Width = 14, .Height = 14, .Masked = false},
    {.Slot = 12, .Name = "Ball_Green", .Width = 14, .Height = 14, .Masked = false},
    {.Slot = 20, .Name = "TrackTypSingle", .Width = 90, .Height = 12, .Masked = true},
    {.Slot = 21, .Name = "TrackTypBar", .Width = 90, .Height = 12, .Masked = true},
    {.Slot = 22, .Name = "TrackTypStep", .Width = 90, .Height = 12, .Masked = true},
    {.Slot = 15, .Name = "SliderPointer_Pan_Gray", .Width = 7, .Height = 16, .Masked = true},
    {.Slot = 16, .Name = "SliderPointer_Vol_Gray", .Width = 15, .Height = 7, .Masked = true},
};

constexpr QSize kKnobSize(11, 11);
constexpr QSize kPopIconSize(9, 9);

}  // namespace

// Builds every child widget first, then lets SetUp place them, since SetUp reads their sizes and
// positions. Registering with the shell comes last, so callers that reach the window through it
// find the widgets made and placed.
TracksFrm::TracksFrm(std::string picture_folder)
    : picture_folder_(std::move(picture_folder)), shell_(&MainWindowShell()) {
  setObjectName("TracksFrm");
  setWindowTitle("Tracks");
  // The window takes focus by click as well as by Tab, so keyPressEvent can receive keys.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(palette);
  TopLeftFramePic = Box(this, "TopLeftFramePic", kHeaderWidth, kBandHeight);
  TopFramePic = Box(this, "TopFramePic", kDesignRowWidth, kBandHeight);
  OutTrackLeftPic = Box(this, "OutTrackLeftPic", kHeaderWidth, kOutputHeight);
  AllWavPic = new RowPicture(this);
  AllWavPic->setObjectName("AllWavPic");
  AllWavPic->resize(kDesignRowWidth, kOutputHeight);
  // A child of AllWavPic, so its coordinates count from that picture's edge, not the window's.
  AllWavMouShp = Box(AllWavPic, "AllWavMouShp", 1, kOutputHeight);
  // The line follows the mouse; the picture under it keeps the mouse.
  AllWavMouShp->setAttribute(Qt::WA_TransparentForMouseEvents);
  ScalePic = new RowPicture(this);
  ScalePic->setObjectName("ScalePic");
  ScalePic->resize(kDesignRowWidth, kRulerHeight);
  TrackBtnLeftFramePic = Box(this, "TrackBtnLeftFramePic", kHeaderWidth, kBandHeight);
  TrackBtnFramePic = Box(this, "TrackBtnFramePic", kDesignRowWidth, kBandHeight);
  PlayingPosLbl = new QLabel("00:00:00", OutTrackLeftPic);
  PlayingPosLbl->setObjectName("PlayingPosLbl");
  // Leaves 4 pixels free at the right and bottom of the header: x runs from 101 to 189 of 193, y
  // from 57 to 73 of 77.
  PlayingPosLbl->setGeometry(kHeaderWidth - 92, kOutputHeight - 20, 88, 16);
  PlayingPosLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlayingPosLbl->setToolTip("Play cursor position");
  for (int i = 0; i < 2; ++i) {
    TrackTitleLbl[i] = new QLabel(this);
    TrackTitleLbl[i]->setObjectName(QString("TrackTitleLbl%1").arg(i));
    TrackTitleLbl[i]->resize(kHeaderWidth, kRulerHeight);
  }
  TrackEditPic = new RowPicture(this);
  TrackEditPic->setObjectName("TrackEditPic");
  TrackEditPic->resize(kHeaderWidth, 90);
  TrackEditPic->hide();
  BotLeftFramePic = Box(this, "BotLeftFramePic", kHeaderWidth, 50);
  BlkPropPopPic = Box(this, "BlkPropPopPic", 20, 20);
  BlkPropPopPic->hide();
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName("VScroll1");
  VScroll1->resize(kScrollBreadth, 100);
  // With both ends at 1 there is nothing to scroll yet. The value moves from 0 to 1 here, before
  // valueChanged is connected, so VScroll1_Change does not run on a half-built window.
  VScroll1->setRange(1, 1);
  // The rows follow the thumb when it is let go; the time line follows it while it is dragged.
  VScroll1->setTracking(false);
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName("HScroll1");
  HScroll1->resize(kDesignRowWidth, kScrollBreadth);
  HScroll1->setRange(0, 1000);
  HScroll1->setSingleStep(10);
  HScroll1->setPageStep(100);
  // The filter sees the bars gain focus and shows the scrolling tip.
  for (QScrollBar* bar : {VScroll1, HScroll1}) bar->installEventFilter(this);
  PlayPointerPic = Box(this, "PlayPointerPic", 1, 345);
  // Creates element 0 of the row arrays, the template; the resize below needs it to exist.
  MakeRow(0);
  TrackGraphPic[0]->resize(kDesignRowWidth, kOutputHeight);
  SetStatusTip(TopFramePic, "");
  SetStatusTip(TopLeftFramePic, "");
  TopFramePic->installEventFilter(this);
  SetStatusTip(ScalePic, "");
  ScalePic->installEventFilter(this);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
  MakeEditBox();
  MakeButtonFrames();
  WireMixedSong();
  SetPassiveHints();
  SetUp();
  InstallArrangementChild(this);
}

// Unregisters before the base class destroys the child widgets, so the shell is not left with a
// pointer to a dying window.
TracksFrm::~TracksFrm() {
  InstallArrangementChild(nullptr);
}

// Stacks the pieces from the top down, each y taken from the bottom of the piece above, then
// prepares the sprites and empties the position read-outs.
void TracksFrm::SetUp() {
  PixelsPerTick = 1;
  TrackTitleLbl[0]->move(0, 0);
  TopLeftFramePic->move(0, 0);
  TopFramePic->move(OutTrackLeftPic->width(), 0);
  // With the design heights y1 is 30, y2 is 107 and y3 is 122.
  const int y1 = TopFramePic->y() + TopFramePic->height();
  OutTrackLeftPic->move(0, y1);
  AllWavPic->move(OutTrackLeftPic->width(), y1);
  const int y2 = OutTrackLeftPic->y() + OutTrackLeftPic->height();
  TrackTitleLbl[1]->move(0, y2);
  ScalePic->move(OutTrackLeftPic->width(), y2);
  const int y3 = ScalePic->y() + ScalePic->height();
  TrackBtnLeftFramePic->move(0, y3);
  TrackBtnFramePic->move(TrackBtnLeftFramePic->width(), y3);
  // The first track row starts 2 pixels below the button band: 77 + 15 + 30 + 30 + 2 = 154,
  // against a band that ends at 122 + 30 = 152. A change to the stack above must be carried into
  // this sum too.
  TracksTop = AllWavPic->height() + ScalePic->height() + TrackBtnFramePic->height() +
              TopFramePic->height() + 2;
  VScroll1->move(VScroll1->x(), TracksTop);
  HScroll1->move(TrackEditPic->width(), HScroll1->y());
  BotLeftFramePic->move(0, BotLeftFramePic->y());
  // At x = -2 a line one pixel wide lies wholly outside its parent, which hides it without
  // changing its visibility. The play pointer is parked the same way below.
  AllWavMouShp->move(-2, 0);
  PlayPointerPic->move(-2, PlayPointerPic->y());
  PlayingPosLbl->setText("");
  PrepareSprites();
  // Without a main window there are no panels to clear, and the load goes on.
  if (MotherWindow* mother = Children().Mother) {
    for (const char* panel : {"BeatTick", "MinSec", "PlayPos"}) mother->SetPanelText(panel, "");
  }
  BackPictureChange();
}

// Fetches the skin pictures from the shared store and the knobs and block icon from
// picture_folder_, and builds masks beside them.
void TracksFrm::PrepareSprites() {
  ImageProcessFrm& store = ImageProcessFrm::Instance();
  std::string back = "GrayPinkBack";
  // Just the store's keys are kept for these two backgrounds, not the images.
  BoxBackKey28 = store.Get_PicturName(back, kHeaderWidth, 28);
  BoxBackKey90 = store.Get_PicturName(back, kHeaderWidth, 90);
  for (const SpriteSlot& slot : kSpriteSlots) {
    std::string name = slot.Name;
    const std::string key = store.Get_PicturName(name, slot.Width, slot.Height);
    // Get_PicturName yields the key for this name and size, and the list is then read with it.
    // RGB32 carries no alpha, so a sprite's transparent parts have to come from its mask.
    SourcePic[slot.Slot] = store.VirtualImagelist.Item(key).convertToFormat(QImage::Format_RGB32);
    // Built from the converted picture, so it must follow the line above.
    if (slot.Masked) MaskPic[slot.Slot] = Sprite_MakeMask(SourcePic[slot.Slot]);
  }
  for (int i = 0; i < 8; ++i) {
    KnobSourcePic[i] = TracksPicture(picture_folder_, "Knob" + std::to_string(i), kKnobSize);
    KnobMaskPic[i] = Sprite_MakeMask(KnobSourcePic[i]);
  }
  PopIcon.Sprite = TracksPicture(picture_folder_, "PopSource", kPopIconSize);
  PopIcon.Mask = Sprite_MakeMask(PopIcon.Sprite);
}

void TracksFrm::closeEvent(QCloseEvent* event) {
  // The window lives as long as the program: a close by the user only minimises it.
  event->ignore();
  // Inside the main window the parent is the frame, and it is the frame that has to be minimised.
  // With another parent, or none, the cast gives null and the window minimises itself.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->showMinimized();
  } else {
    showMinimized();
  }
}

// Only events of the output waveform can be swallowed here. For everything else the code reacts
// and still passes the event on, so the scroll bars, band and ruler behave as usual.
bool TracksFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AllWavPic && AllWavPic_Event(event)) return true;
  if (event->type() == QEvent::FocusIn && (watched == VScroll1 || watched == HScroll1)) {
    StatusBar_ShowTip("Scroll the tracks");
  } else if (event->type() == QEvent::MouseMove &&
             (watched == TopFramePic || watched == ScalePic)) {
    // The mouse is now over the band above or the ruler below the output waveform, so its mouse
    // line is parked out of sight.
    AllWavMouShp->move(-2, AllWavMouShp->y());
  }
  return QWidget::eventFilter(watched, event);
}

// Recolours the two lines at once, but only stores the background colour; clearing TotalPicDrawn
// marks the output picture as out of date so that it gets drawn again.
void TracksFrm::SetDisplayColors(BgrColor back, BgrColor mouse_line, BgrColor pointer) {
  back_color_ = back;
  const auto fill = [](QWidget* widget, BgrColor colour) {
    // A changed copy of the widget's palette is set back, which keeps its other colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(FromBgr(colour)));
    widget->setPalette(palette);
  };
  fill(AllWavMouShp, mouse_line);
  fill(PlayPointerPic, pointer);
  TotalPicDrawn = false;
}

// Refills the track's header box, then redraws a range of one row.
void TracksFrm::Track_FillUp(int32_t TrackNo) {
  Track_FillupOthCyBox(TrackNo);
  Track_GraphRefresh(TrackNo, TrackNo);
}

// Copies the row record only, not the row's widgets, and leaves the source as it was. An index
// outside the vector is ignored: with 3 elements, 0 to 2 are accepted and 3 does nothing.
void TracksFrm::Track_MoveRow(int32_t To, int32_t From) {
  const auto count = static_cast<int32_t>(TrackRows.size());
  if (To < 0 || From < 0 || To >= count || From >= count) return;
  TrackRows[To] = TrackRows[From];
}

// Qt emits valueChanged only for a real change, so a bar already at its start does not run its
// change handler.
void TracksFrm::ResetScrollBars() {
  VScroll1->setValue(1);
  HScroll1->setValue(0);
}

void TracksFrm::ClearDrawnFlags() {
  // Tracks count from 1 to TrackCount inclusive; element 0 is no track.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Song.Tracks[t].PicDrawn = false;
  TotalPicDrawn = false;
}

void TracksFrm::ZoomTrackDisplay(int16_t Direction) {
  const int32_t level = ZoomLevel_Next(PixelsPerTick, Direction);
  // An unchanged level means there is no further step that way, so the pictures stay valid and no
  // redraw is started.
  if (level == PixelsPerTick) return;
  PixelsPerTick = level;
  Track_GraphRefresh(0, 0);
  ClearDrawnFlags();
}

// Mode 0 selects ticks 1 to TotalTicks and mode 1 sets both ends to 0; equal ends are what
// PlayTrackRange takes as no selection. The range is stored in the song, hence SongChanged.
void TracksFrm::TrackSelectAllOrNone(int16_t Mode) {
  if (Mode == 0) {
    Song.SelStartTick = 1;
    Song.SelEndTick = Song.TotalTicks;
  } else if (Mode == 1) {
    Song.SelStartTick = 0;
    Song.SelEndTick = 0;
  }
  SongChanged = true;
  TotalPicDrawn = false;
}

// Runs the editor modally on the live track, with a copy held for undoing. OK keeps the edits and
// redraws the row; any other close puts the copy back. If nothing was modified, neither path
// touches the track.
void TracksFrm::EditCurrentTrackMusicCycle() {
  const int32_t t = Song.CurTrack;
  if (!editor_session_ || t < 1 || t > Song.TrackCount) return;
  EditorOpen = true;
  // t was read once at the start, so the backup, the redraw and the restore all concern the same
  // track even if CurTrack changes meanwhile.
  BackupTrack = Song.Tracks[t];
  BackupTrackHeld = true;
  // A flag left from an earlier session would otherwise make an untouched track count as modified.
  editor_session_->SetCycle_Modified(false);
  CycleEditor().FillUpForm();
  editor_session_->ShowModal();
  // This ends only the held state; the copy itself must survive until the restore below has used
  // it.
  BackupTrackHeld = false;
  if (editor_session_->OkClicked()) {
    if (editor_session_->Cycle_Modified()) {
      SongChanged = true;
      Track_GraphRefreshOneTrack(t);
    }
  } else if (editor_session_->Cycle_Modified()) {
    // The track is restored first, so that the edit box and then the mixer are refreshed from the
    // old data and not from the discarded edits.
    Song.Tracks[t] = BackupTrack;
    Track_FillupCurCyEditBox(t);
    platform::ReportingFailure([t] { LocalMixer_Use().SourceWavChanged(t, true); });
  }
  // Releases the copied track data once both outcomes are dealt with.
  BackupTrack = TrackType{};
  EditorOpen = false;
}

void TracksFrm::PlayTrackRange() {
  if (Song.CurTrack == 0 || Song.CurTrack > Song.TrackCount) {
    ShowMessage("No current track selected", "Play Failed");
    return;
  }
  // Equal ends mean no range, for example 0 and 0 after TrackSelectAllOrNone(1).
  if (Song.SelStartTick == Song.SelEndTick) {
    ShowMessage(
        "Make a selection (of the portion you want to play) on the top (common) track waveform "
        "display",
        "");
    return;
  }
  Play_Dispatch(1, 5, 0);
}

}  // namespace songloom
