// The arrangement window's layout: the fixed pieces on a resize, the per-track controls, the
// rows' places, folding and the two scroll bars.
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/shell/status_tips.h"
#include "composer/skin/option_ball.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Lays out the arrangement window: the track rows between the toolbar area and the window's foot,
// the total picture above them and the scroll bars. Each row is a picture, a header and a fold
// lever, kept in lists that share one index with TrackRows; index 0 is a row that is never placed.
// Track_SetNos must bring those lists to the song's track count before Track_Position may stack
// the rows from FirstVisibleTrack down. Resizing, folding and vertical scrolling end in
// Track_Position, while horizontal scrolling moves FirstTick and leaves the rows where they are.
constexpr int32_t kRowHeight = 90;
constexpr int32_t kFoldedRowHeight = 28;
constexpr int32_t kRowGap = 2;
constexpr int32_t kLeverDrop = 13;
constexpr int32_t kLeastBandWidth = 250;
constexpr int32_t kLeastFillerHeight = 50;
constexpr int32_t kLeastVScrollHeight = 100;

}  // namespace

// Appends one row's controls to the three lists, so Index must equal their current size and rows
// must be made in ascending order. The row stays hidden until Track_Position gives it a place.
void TracksFrm::MakeRow(int32_t Index) {
  auto* graph = new RowPicture(this);
  graph->setObjectName(QString("TrackGraphPic%1").arg(Index));
  graph->setGeometry(TrackEditPic->width(), 0, AllWavPic->width(), kRowHeight);
  auto* text = new QLabel(this);
  text->setObjectName(QString("TrackTextPic%1").arg(Index));
  text->setGeometry(0, 0, TrackEditPic->width(), kRowHeight);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* lever = new OptionBall(this);
  lever->setObjectName(QString("TrackLeverOpn%1").arg(Index));
  lever->SetPicture0Name("Arrow-Right-Up");
  lever->SetPicture1Name("Arrow-DOWN-Up");
  lever->SetValue(1);
  // Low enough to stand inside a folded row below its drop.
  lever->setGeometry(2, kLeverDrop, 20, kFoldedRowHeight - kLeverDrop);
  SetStatusTip(lever, "Lever to fold/unfold the tracks");
  // Index is captured by value. It stays right for the lever's whole life because rows are only
  // removed from the end of the lists.
  connect(lever, &OptionBall::Click, this, [this, Index] { TrackLeverOpn_Click(Index); });
  for (QWidget* control :
       {static_cast<QWidget*>(graph), static_cast<QWidget*>(text), static_cast<QWidget*>(lever)}) {
    // A child that is not hidden explicitly would appear together with its parent window, before
    // the row has been placed.
    control->hide();
  }
  TrackGraphPic.push_back(graph);
  TrackTextPic.push_back(text);
  TrackLeverOpn.push_back(lever);
  WatchRowMouse(Index);
}

// Clears the flag together with the controls, because Track_Position goes by Shown alone when it
// decides what to show or hide.
void TracksFrm::HideRow(int32_t Index) {
  TrackRows[Index].Shown = false;
  TrackGraphPic[Index]->hide();
  TrackTextPic[Index]->hide();
  TrackLeverOpn[Index]->hide();
}

int32_t TracksFrm::RowHeight(int32_t Index) const {
  return TrackRows[Index].Folded ? kFoldedRowHeight : kRowHeight;
}

void TracksFrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // In a minimized main window the old layout is kept.
  if (const QWidget* main = window(); main != this && main->isMinimized()) return;
  const int32_t sw = width();
  const int32_t sh = height();
  HScroll1->move(HScroll1->x(), sh - HScroll1->height());
  VScroll1->move(sw - VScroll1->width(), VScroll1->y());
  const int32_t h = sh - TracksTop - HScroll1->height();
  VScroll1->resize(VScroll1->width(), h < kLeastVScrollHeight + 1 ? kLeastVScrollHeight : h);
  // A window narrower than the header column and the scroll bar leaves the rows no width.
  const int32_t w = std::max(sw - TrackEditPic->width() - VScroll1->width(), 0);
  AllWavPic->resize(w, AllWavPic->height());
  AllWavPic->Image().fill(FromBgr(back_color_));
  AllWavPic->Shown();
  for (RowPicture* row : TrackGraphPic) row->resize(w, row->height());
  HScroll1->resize(w, HScroll1->height());
  ScalePic->resize(std::max(w - 4, 0), ScalePic->height());
  // Until Track_SetNos has run once there are no rows to place, and a resize stops at the fixed
  // pieces.
  if (TracksReady) {
    Track_Position();
    HScroll1_Change();
  }
  // The two top bands keep a joint width of at least 250: in a window 180 wide they run past its
  // right edge.
  const int32_t band = std::max(sw, kLeastBandWidth);
  TopFramePic->resize(band - TopLeftFramePic->width(), TopFramePic->height());
  TrackBtnFramePic->resize(band - TrackBtnLeftFramePic->width(), TrackBtnFramePic->height());
}

void TracksFrm::Track_SetNos(bool ClearRows) {
  const auto rows = static_cast<std::size_t>(std::max<int32_t>(Song.TrackCount, 0) + 1);
  // Clearing forgets every row's fold state and place; without it the rows that remain keep
  // theirs. Either way TrackRows gets its new size first, since Track_SetVisStatAndHt reads it for
  // each row made below.
  if (ClearRows) TrackRows.assign(rows, TrackRowType{});
  TrackRows.resize(rows);
  const auto highest = static_cast<int32_t>(TrackGraphPic.size()) - 1;
  // Runs from the top index down, so the entry popped from each list is the one whose control was
  // just deleted.
  for (int32_t i = highest; i > Song.TrackCount; --i) {
    delete TrackGraphPic[i];
    delete TrackTextPic[i];
    delete TrackLeverOpn[i];
    TrackGraphPic.pop_back();
    TrackTextPic.pop_back();
    TrackLeverOpn.pop_back();
  }
  for (int32_t i = highest + 1; i <= Song.TrackCount; ++i) {
    MakeRow(i);
    Track_SetVisStatAndHt(i);
  }
  // New child widgets are stacked above older ones, so without this the new rows would cover the
  // play pointer.
  PlayPointerPic->raise();
  TracksReady = true;
  // A song's tracks and their blocks, new or changed.
  FitPositionPanels();
  // Both calls can change the bar's value; blocked signals keep that from starting a scroll in the
  // middle of the rebuild. Going from 12 tracks to 4 with the bar at 10 leaves value and maximum
  // at 4.
  const QSignalBlocker quiet(VScroll1);
  if (VScroll1->value() > Song.TrackCount) VScroll1->setValue(Song.TrackCount);
  VScroll1->setMaximum(std::max<int32_t>(Song.TrackCount, VScroll1->minimum()));
}

void TracksFrm::Track_ClearAll() {
  // A new or opened song shows nothing of the old one's mix while its own is not there yet, as
  // when the mixing server has gone.
  AllWavPic->Image().fill(FromBgr(back_color_));
  AllWavPic->Shown();
  TrackRows.assign(1, TrackRowType{});
  FirstVisibleTrack = 0;
  // Row 0 stays, matching the single entry left in TrackRows, so Track_SetNos goes on from index
  // 1.
  while (TrackGraphPic.size() > 1) {
    delete TrackGraphPic.back();
    delete TrackTextPic.back();
    delete TrackLeverOpn.back();
    TrackGraphPic.pop_back();
    TrackTextPic.pop_back();
    TrackLeverOpn.pop_back();
  }
}

// Stacks the rows from FirstVisibleTrack down, hides those outside the view and then fits what
// depends on the rows' places. A row's height comes from its Folded flag, so that flag must be set
// before the call.
void TracksFrm::Track_Position() {
  const auto highest = static_cast<int32_t>(TrackGraphPic.size()) - 1;
  const int32_t sh = height();
  if (FirstVisibleTrack == 0) FirstVisibleTrack = 1;
  // Comes after the step from 0 to 1, so with no track rows the value falls back to 0.
  if (FirstVisibleTrack > highest) FirstVisibleTrack = highest;
  int32_t bottom = TracksTop;
  if (highest >= 1) {
    int32_t avail = sh - TracksTop;
    for (int32_t i = FirstVisibleTrack; i <= highest; ++i) {
      // Set before the height is taken off, so a row cut by the window's lower edge still counts
      // as visible. With 200 pixels and open rows of 90 + 2, the rest goes 108, 16, -76, and the
      // third row is the last.
      LastVisibleTrack = i;
      avail -= RowHeight(i) + kRowGap;
      if (avail < 0) break;
    }
    for (int32_t i = 1; i < FirstVisibleTrack; ++i) {
      if (TrackRows[i].Shown) HideRow(i);
    }
    std::vector<int32_t> moved;
    int32_t y = TracksTop;
    for (int32_t i = FirstVisibleTrack; i <= LastVisibleTrack; ++i) {
      TrackRows[i].RowTop = y;
      if (TrackGraphPic[i]->y() != y) moved.push_back(i);
      y += RowHeight(i) + kRowGap;
    }
    // Rows that change place are hidden first, moved together and shown again by the loop after,
    // so none is seen passing over another. HideRow clears Shown, which is what makes that loop
    // pick them up; rows already in place are left alone.
    for (int32_t i : moved) {
      if (TrackRows[i].Shown) HideRow(i);
    }
    for (int32_t i : moved) {
      TrackGraphPic[i]->move(TrackGraphPic[i]->x(), TrackRows[i].RowTop);
      TrackTextPic[i]->move(TrackTextPic[i]->x(), TrackRows[i].RowTop);
      TrackLeverOpn[i]->move(TrackLeverOpn[i]->x(), TrackRows[i].RowTop + kLeverDrop);
    }
    for (int32_t i = FirstVisibleTrack; i <= LastVisibleTrack; ++i) {
      if (TrackRows[i].Shown) continue;
      TrackRows[i].Shown = true;
      TrackGraphPic[i]->show();
      TrackTextPic[i]->show();
      TrackTextPic[i]->raise();
      TrackLeverOpn[i]->show();
      TrackLeverOpn[i]->raise();
    }
    for (int32_t i = LastVisibleTrack + 1; i <= highest; ++i) {
      if (TrackRows[i].Shown) HideRow(i);
    }
    // The last row may end below the window, which makes the remaining height negative; the filler
    // under the headers then keeps its least height of 50.
    bottom = TrackRows[LastVisibleTrack].RowTop + RowHeight(LastVisibleTrack);
  } else {
    LastVisibleTrack = 0;
  }
  Track_FillupCurCyEditBox(Song.CurTrack);
  UpdatePlayPointerHt();
  BotLeftFramePic->setGeometry(0, bottom, BotLeftFramePic->width(),
                               std::max(sh - bottom, kLeastFillerHeight));
  BotLeftFramePic->show();
}

void TracksFrm::Track_SetVisStatAndHt(int32_t TrackNo) {
  // Row 0 and numbers without controls are passed over, so Track_SetNos can call this for every
  // row it makes.
  if (TrackNo < 1 || TrackNo >= static_cast<int32_t>(TrackGraphPic.size())) return;
  const bool folded = TrackRows[TrackNo].Folded;
  TrackLeverOpn[TrackNo]->SetValue(folded ? 0 : 1);
  const int32_t h = folded ? kFoldedRowHeight : kRowHeight;
  TrackGraphPic[TrackNo]->resize(TrackGraphPic[TrackNo]->width(), h);
  TrackTextPic[TrackNo]->resize(TrackTextPic[TrackNo]->width(), h);
  TrackTextPic[TrackNo]->raise();
  TrackLeverOpn[TrackNo]->raise();
  // Over the current track's header lies its edit box, whichever header rose last.
  RaiseEditBox();
}

void TracksFrm::TrackLeverOpn_Click(int32_t Index) {
  if (Index < 1 || Index >= static_cast<int32_t>(TrackRows.size())) return;
  // The lever already holds the new state here: 0 is folded and 1 open, the same values
  // Track_SetVisStatAndHt writes back.
  TrackRows[Index].Folded = TrackLeverOpn[Index]->Value() <= 0;
  // The header is hidden while it is resized and refilled, and returns only if the row is in view.
  TrackTextPic[Index]->hide();
  Track_SetVisStatAndHt(Index);
  Track_FillupOthCyBox(Index);
  if (TrackRows[Index].Shown) {
    TrackTextPic[Index]->show();
    TrackTextPic[Index]->raise();
    TrackLeverOpn[Index]->raise();
  }
  // Folding takes 62 pixels off this row, so every row below it moves up and further ones may come
  // into view.
  Track_Position();
  Track_GraphRefresh(Index, Index);
}

void TracksFrm::VScroll1_Change() {
  if (scroll_busy_) return;
  // Setting the bar back below changes its value again; the flag keeps that from being handled as
  // a new scroll.
  scroll_busy_ = true;
  const int32_t v = VScroll1->value();
  // Moving towards the first track is always allowed. Moving down is allowed only while the last
  // row is hidden or ends below the horizontal scroll bar's upper edge; otherwise the bar jumps
  // back to FirstVisibleTrack.
  bool scroll = v <= FirstVisibleTrack;
  if (!scroll) {
    const auto highest = static_cast<int32_t>(TrackGraphPic.size()) - 1;
    const int32_t avail = height() - HScroll1->height();
    const RowPicture* last = TrackGraphPic[highest];
    // Shown is tested first because a hidden row still has the position of an earlier layout.
    scroll = !TrackRows[highest].Shown || last->y() + last->height() > avail;
  }
  if (scroll) {
    FirstVisibleTrack = v;
    Track_Position();
    Track_GraphRefresh(0, 0);
  } else {
    VScroll1->setValue(FirstVisibleTrack);
  }
  scroll_busy_ = false;
}

void TracksFrm::HScroll1_Change() {
  // The number of ticks that fit the picture. At 800 pixels and 10 per tick that is 80, so in a
  // song of 1000 ticks the bar's middle gives a first tick of 0.5 x 920 = 460.
  const auto in_view = static_cast<int32_t>(
      RoundEven(static_cast<double>(AllWavPic->width()) / static_cast<double>(PixelsPerTick)));
  const double share = static_cast<double>(HScroll1->value()) / HScroll1->maximum();
  auto first =
      static_cast<int64_t>(RoundEven(share * (static_cast<double>(Song.TotalTicks) - in_view)));
  if (first + in_view > Song.TotalTicks) first = static_cast<int64_t>(Song.TotalTicks) - in_view;
  // A song shorter than the view makes the difference negative; it then starts at tick 0.
  if (first < 0) first = 0;
  FirstTick = static_cast<int32_t>(first);
  Track_GraphRefresh(0, 0);
  ClearDrawnFlags();
}

}  // namespace songloom
