// MainFrm's track grid drawing: the title column, the grid rows with their painted runs, the
// top strip, the scroll ranges and the add-track buttons below the last track.
#include "kids/engine/song_model.h"
#include "kids/ui/grid_geometry.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/raised_tune_picture.h"
#include "platform/numbers.h"

namespace totloom {

using namespace platform;

namespace {

constexpr BgrColor kTextColor = 0xFF0000;  // RGB 0, 0, 255
constexpr BgrColor kSilver = 0xC0C0C0;
constexpr BgrColor kWhite = 0xFFFFFF;
constexpr BgrColor kBlack = 0x000000;

// The last cell the grid shows: its width in cells from LeftCellNo.
int32_t LastShownCell(const PictureBox& grid, int32_t left_cell_no) {
  // The left cell itself counts, so a grid 50 cells wide from cell 1 gives 51. The extra cell
  // covers one that is partly visible at the right edge.
  return left_cell_no + CLng(grid.width() / double(kCellWidth));
}

// A picture repeated across a box from x 0 while a copy's left edge is not beyond the width.
void TileAcross(PictureBox& box, const QImage& tile, int top) {
  // The tile must have a width above 0, or the loop would not end.
  for (int x = 0; x <= box.width(); x += tile.width()) box.DrawPicture(tile, x, top);
}

}  // namespace

void MainFrm::DrawTracksAll() {
  TrackTitlePic->Cls();
  TrackPic->Cls();
  // Both limits are applied before anything is drawn, so after a deletion a view that started past
  // the last track moves back onto it.
  if (TopTrackNo < 1) TopTrackNo = 1;
  if (TopTrackNo > CurSong.TrackCount) TopTrackNo = CurSong.TrackCount;
  if (LeftCellNo < 1) LeftCellNo = 1;
  DrawTrackTop();
  for (int32_t t = 1; t <= CurSong.TrackCount; ++t) DrawTrackOne(t);

  // A lowered maximum that moves a bar's value redraws through the bar's change.
  const int32_t fitting = int32_t(Int((TrackPic->height() - kFirstRowTop) / double(kRowPitch))) - 3;
  // Three fewer rows than fit are counted, leaving room below the last track for the add buttons.
  // With 8 whole rows, 5 tracks count as fitting: 6 tracks give 1 and a disabled bar, 7 give 2 and
  // a range up to 2.
  const int32_t extra = CurSong.TrackCount - fitting;
  if (extra > 1) {
    TrackVScroll->setEnabled(true);
    if (TrackVScroll->maximum() != extra) TrackVScroll->setMaximum(extra);
  } else {
    if (TrackVScroll->maximum() != 1) TrackVScroll->setMaximum(1);
    TrackVScroll->setEnabled(false);
  }
  const int32_t shown_cells = CLng(TrackPic->width() / double(kCellWidth));
  // Ten spare cells can be scrolled in after the song's end: 200 cells with 50 shown give a
  // maximum of 160. The maximum does not go below 2.
  TrackHScroll->setMaximum(std::max(CurSong.CellCount - shown_cells + 10, 2));

  // Counts the tracks from the top one down: 5 tracks with track 3 on top take 3 rows, and the
  // buttons go below them.
  const int add_top = (CurSong.TrackCount - TopTrackNo + 1) * kRowPitch + 30;
  TrackAddBtn->move(TrackAddBtn->x(), add_top);
  TrackTopLbl->move(TrackTopLbl->x(), add_top);
  TrackAddRecBtn->move(TrackAddRecBtn->x(), add_top + 48);
  // The overlays still stand at the rows' former places, so they go until the next mouse move sets
  // them again.
  HideTrackButtons();
  TrackLocatShp->hide();
}

void MainFrm::DrawTrackTop() {
  TrackPic->FillBox(0, 0, TrackPic->width(), kTopStripHeight, TrackPic->BackColor());
  // Limited to the song's cells as well as the view, because the loop reads Cells at each number
  // up to here.
  const int32_t last = std::min(LastShownCell(*TrackPic, LeftCellNo), CurSong.CellCount);
  const QImage& even_bar = pictures_.Picture("TrackDrawnTopPic1");
  const QImage& odd_bar = pictures_.Picture("TrackDrawnTopPic0");
  for (int32_t c = LeftCellNo; c <= last; ++c) {
    for (int32_t t = 1; t <= CurSong.TrackCount; ++t) {
      if (CurSong.Tracks[t].Cells[c] != kCellPainted) continue;
      // One painted track is enough to mark the cell. The picture changes every 8 cells by the
      // cell's own number, 1 to 8 even and 9 to 16 odd, so scrolling does not swap them.
      TrackPic->DrawPicture((c - 1) / 8 % 2 == 0 ? even_bar : odd_bar,
                            kCellWidth * (c - LeftCellNo), 0);
      break;
    }
  }
  const int y = kTopStripHeight - TrackPic->TextHeight("Sec");
  for (const TimeLabel& label :
       TimeLabels(CurSong.Tempo, CurSong.CellCount, LeftCellNo, TrackPic->width())) {
    TrackPic->PrintText(label.X, y, QString::number(label.Seconds), kTextColor);
  }
}

void MainFrm::DrawTrackOne(int32_t track_no) {
  const int32_t row = track_no - TopTrackNo;
  if (row < 0) return;
  ShownRowCount = CLng(TrackTitlePic->height() / double(kRowPitch));
  // A row equal to the count is still drawn, since it may be partly visible at the bottom.
  if (row > ShownRowCount) return;
  const int top = RowTop(track_no, TopTrackNo);
  const KidsTrackType& track = CurSong.Tracks[track_no];
  const bool audio = track.Kind == kAudioTrack;
  const QImage& lane = pictures_.Picture(audio ? "TrackBlankPic1" : "TrackBlankPic0");

  // The title entry.
  TileAcross(*TrackTitlePic, lane, top + 2);
  TrackTitlePic->DrawPicture(
      audio ? pictures_.Picture("RecordButtonPic") : MakeRaisedTunePicture(track.Tune), 24,
      top + 7);
  TrackTitlePic->PrintText(track_no < 10 ? 6 : 2, top + 13, QString::number(track_no), kTextColor);
  // These places match the x ranges that TitleColumnMouseMove tests and the heights at which it
  // lays its images; change them together.
  TrackTitlePic->DrawPicture(pictures_.Picture("DeleteButtonPic"), 70, top + 15);
  TrackTitlePic->DrawPicture(pictures_.Picture("PlayPic"), 102, top + 7);

  // The lane and its bar strip: white from bar 1, silver the next, whatever the scroll.
  TileAcross(*TrackPic, lane, top + 2);
  const int32_t last = LastShownCell(*TrackPic, LeftCellNo);
  bool white = true;
  for (int32_t i = 1; i <= last + 8; i += 8) {
    // Bars well left of the view are skipped. With LeftCellNo 20, bar 9 to 16 is left out and bar
    // 17 to 24 is drawn from a negative x.
    if (i > LeftCellNo - 10) {
      TrackPic->FillBox(kCellWidth * (i - LeftCellNo), top - 2, kCellWidth * (i + 8 - LeftCellNo),
                        top + 1, white ? kWhite : kSilver);
    }
    // Flips for skipped bars too, otherwise the colours would depend on the scroll position.
    white = !white;
  }

  // The painted runs, each textured from its own first cell and marked at each cycle.
  const QImage& texture =
      pictures_.Picture("TrackDrawnPic" + QString::number(audio ? 0 : track_no % 10 + 1));
  // Must be at least 1: it is the step of the mark loop and the divisor of the closing test below.
  const int32_t cycle = CycleLength(track, CurSong.Tempo, CurSong.CellCount);
  const int band_top = top + 7;
  const int band_bottom = top + 39;
  bool painted = false;
  for (int32_t a = 1; a <= CurSong.CellCount; ++a) {
    if (track.Cells[a] != kCellPainted) continue;
    int32_t b = a;
    while (b < CurSong.CellCount && track.Cells[b + 1] == kCellPainted) ++b;
    painted = true;
    // Kept before b is cut to the view. For a run over cells 3 to 6 it is 7, known to be
    // unpainted, so the scan goes on at 8.
    const int32_t next = b + 1;
    // A run is visible if it spans the whole view, starts inside it or ends inside it.
    const bool touches = (a <= LeftCellNo && b >= last) || (a >= LeftCellNo && a <= last) ||
                         (b >= LeftCellNo && b <= last);
    if (touches) {
      // Only the right end is cut. The left end may lie outside the view, so that texture and
      // cycle marks keep counting from the run's first cell.
      b = std::min(b, last);
      const int x1 = kCellWidth * (a - LeftCellNo);
      const int x2 = kCellWidth * (b - LeftCellNo + 1);
      for (int x = x1; x < x2; x += texture.width()) {
        if (x + texture.width() < 0) continue;
        TrackPic->DrawPicture(texture, x, band_top, std::min(texture.width(), x2 - x));
      }
      TrackPic->DrawLine(x1, band_top, x2, band_top, kBlack);
      TrackPic->DrawLine(x1, band_bottom, x2, band_bottom, kBlack);
      // A run from cell 5 with a cycle of 8 is marked at 5, 13 and 21: a full line at the start,
      // short ticks at top and bottom for the repeats.
      for (int32_t p = a; p <= b; p += cycle) {
        const int x = kCellWidth * (p - LeftCellNo);
        if (p == a) {
          TrackPic->DrawLine(x, band_top, x, band_bottom, kBlack);
        } else {
          TrackPic->DrawLine(x, band_top, x, band_top + 4, kBlack);
          TrackPic->DrawLine(x, band_bottom - 4, x, band_bottom, kBlack);
        }
      }
      // A closing line shows that the run ends on a whole cycle: 16 cells with a cycle of 8 get
      // it, 14 do not.
      if ((b - a + 1) % cycle == 0)
        TrackPic->DrawLine(x2 - 1, band_top, x2 - 1, band_bottom, kBlack);
    }
    a = next;
  }
  // Runs outside the view count as painted too, so scrolling away from them does not bring up this
  // hint.
  if (!painted) {
    TrackPic->PrintText(10, top + 13, "Please paint on this track to play with others.",
                        kTextColor);
  }
}

}  // namespace totloom
