// MainFrm's grid under the mouse: the painting tools' press, drag and release, the cell marker
// and cell number that follow the pointer, and the hit test shared with the title column.
#include <QMouseEvent>

#include "kids/engine/song_model.h"
#include "kids/ui/grid_geometry.h"
#include "kids/ui/main_frm.h"
#include "platform/numbers.h"

namespace totloom {

using namespace platform;

// Turns pointer positions over the grid into a track and a cell, and with them paints, erases,
// starts playing or moves the cell marker. A press and a move both go through GridHitTest. A press
// with tool 1 or 2 sets its cell and stores the track, the start cell and the y of the press.
// While Painting is set, a move fills the cells from that start cell to the pointer through
// PaintSpan. Changed cells end in TrackCellsChanged, which marks the rendered waves as out of
// date.
bool MainFrm::GridHitTest(double x, double y, int32_t& track_no, int32_t& cell_no) const {
  bool hit = true;
  cell_no = LeftCellNo + CLng(x / kCellWidth);
  const int32_t last =
      std::min(LeftCellNo + CLng(TrackPic->width() / double(kCellWidth)), CurSong.CellCount);
  // Just the flag is cleared and cell_no keeps its value, because GridMouseMove hands it to
  // PaintSpan even after a miss.
  if (cell_no < LeftCellNo || cell_no > last) hit = false;
  if (y > 0 && y <= kTopStripHeight) {
    track_no = -1;
    return hit;
  }
  // With track 1 on top, y 70 gives 50 / 46, so one row down: track 2.
  track_no = TopTrackNo + int32_t(Int((y - kFirstRowTop) / kRowPitch));
  if (track_no > CurSong.TrackCount || track_no <= 0) return false;
  const int32_t row = track_no - TopTrackNo;
  if (row < 0 || row > TrackPic->height() / double(kRowPitch)) return false;
  return hit;
}

void MainFrm::TrackCellsChanged(int32_t track_no) {
  // The play commands render a track again while this flag is clear; left set, they would play the
  // old cells.
  CurSong.Tracks[track_no].TrackWaveReady = false;
  CurSong.SongWaveReady = false;
  KidsSongChanged = true;
  DrawTrackTop();
  DrawTrackOne(track_no);
  TrackPic->repaint();
}

void MainFrm::GridMouseDown(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  int32_t track_no = 0;
  int32_t cell_no = 0;
  if (!GridHitTest(at.x(), at.y(), track_no, cell_no)) return;
  if (CurrentTool == 1 || CurrentTool == 2) {
    if (track_no > 0) {
      int32_t& cell = CurSong.Tracks[track_no].Cells[cell_no];
      if (cell != CurrentTool) {
        cell = CurrentTool;
        TrackCellsChanged(track_no);
      }
      TrackTitlePlayTimer.start();
      PaintDownY = CLng(at.y());
      PaintTrackNo = track_no;
      PaintStartCell = cell_no;
      Painting = true;
    } else {
      PlayAllFromCell(cell_no);
    }
  } else if (CurrentTool == 3) {
    if (track_no > 0) {
      PlayTrackFromCell(track_no, cell_no);
    } else {
      PlayAllFromCell(cell_no);
    }
  }
}

void MainFrm::GridMouseMove(QMouseEvent* event) {
  HideTrackButtons();
  const double x = event->position().x();
  // During a drag the y of the press stands in, so a hand drifting up or down stays on the pressed
  // row.
  const double y = Painting ? PaintDownY : event->position().y();
  int32_t track_no = 0;
  int32_t cell_no = 0;
  const bool hit = GridHitTest(x, y, track_no, cell_no);
  if (hit && track_no > 0) {
    TrackPic->setCursor(ToolCursor);
    ShowHelpClue(
        "Music tracks, use the paint brush and eraser to draw here. Or use play tool to play");
    TrackMouPosLbl->setText(" " + QString::number(cell_no));
    QPalette palette = TrackLocatShp->palette();
    // Cells 1, 9, 17 and so on turn the marker blue, the cells between them pale yellow.
    palette.setColor(QPalette::Window,
                     (cell_no - 1) % 8 == 0 ? QColor(128, 128, 255) : QColor(255, 255, 192));
    TrackLocatShp->setPalette(palette);
    const int32_t row = (Painting ? PaintTrackNo : track_no) - TopTrackNo;
    TrackLocatShp->move(kCellWidth * (cell_no - LeftCellNo), TrackLocatShp->y());
    if (row >= 0 && row <= TrackPic->height() / double(kRowPitch)) {
      TrackLocatShp->move(TrackLocatShp->x(), kFirstRowTop + kRowPitch * row + 7);
      CellMarkerShown = true;
    } else {
      CellMarkerShown = false;
    }
  } else if (hit) {
    TrackPic->setCursor(tool_cursors_.at(3));
    TrackMouPosLbl->setText(" " + QString::number(cell_no));
    ShowHelpClue(
        "Main Song Track (all tracks mixed), use play tool and click on this to play song from "
        "there.");
  } else {
    ShowHelpClue("");
    TrackMouPosLbl->setText("");
    CellMarkerShown = false;
    TrackPic->unsetCursor();
  }
  TrackLocatShp->setVisible(CellMarkerShown);
  // A drag beyond the grid's edges goes on painting cells that are not on screen.
  if (Painting && (CurrentTool == 1 || CurrentTool == 2)) PaintSpan(cell_no);
}

void MainFrm::PaintSpan(int32_t cell_no) {
  // The pointer may be left of cell 1 or past the song's end; the clamp keeps the index inside the
  // track's cells.
  const int32_t target = std::clamp(cell_no, 1, CurSong.CellCount);
  const int32_t step = target >= PaintStartCell ? 1 : -1;
  NumberedArray<int32_t>& cells = CurSong.Tracks[PaintTrackNo].Cells;
  bool changed = false;
  // The span is filled from the start cell on each move, since a fast pointer skips cells: a press
  // at 10 and a pointer at 7 set 10, 9, 8, 7. Dragging back does not restore cells already set.
  for (int32_t c = PaintStartCell;; c += step) {
    if (cells[c] != CurrentTool) {
      cells[c] = CurrentTool;
      changed = true;
    }
    if (c == target) break;
  }
  if (changed) TrackCellsChanged(PaintTrackNo);
}

}  // namespace totloom
