// Drawing the arrangement window's rows and its time ruler.
#include <QPainter>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/ruler_marks.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/wave_colors.h"

namespace songloom {

// Redraws track rows and the time ruler from the window's view state. Both read the same FirstTick
// and PixelsPerTick, which keeps blocks and ruler marks on one time axis. Track_GraphRefresh draws
// the ruler and a span of rows, Track_GraphRefreshOneTrack one row without the ruler. Both check
// the track number before calling PaintRow, which indexes its arrays unchecked.
RowView TracksFrm::View(int32_t TrackNo) const {
  return RowView{.FirstTick = FirstTick,
                 .PixelsPerTick = PixelsPerTick,
                 .Folded = TrackRows[TrackNo].Folded,
                 .BackColor = NormalBackColor,
                 .CenterLineColor = CenterLineColor};
}

void TracksFrm::PaintRow(int32_t TrackNo) {
  TrackType& track = Song.Tracks[TrackNo];
  PaintTrackRow(TrackGraphPic[TrackNo]->Image(), track, View(TrackNo), PopIcon);
  track.PicDrawn = false;
  TrackGraphPic[TrackNo]->Shown();
}

void TracksFrm::Track_GraphRefresh(int32_t First, int32_t Last) {
  BlkPropPopPic->hide();
  RefreshDrawScale();
  // A First of 0 asks for every track, whatever Last holds. In a song without tracks Last becomes
  // 0, and the check below returns before any row is painted.
  if (First == 0) {
    First = 1;
    Last = Song.TrackCount;
    // The whole song drawn anew: its length, time grid or tempo may have changed.
    FitPositionPanels();
  }
  const auto highest = static_cast<int32_t>(TrackGraphPic.size()) - 1;
  // A Last outside the song drops the rows altogether instead of being cut to fit; the ruler has
  // been drawn by then.
  if (Last > Song.TrackCount || Last < 1) return;
  for (int32_t t = std::max(First, 1); t <= std::min(Last, highest); ++t) {
    if (TrackRows[t].Shown) PaintRow(t);
  }
}

// Unlike the span refresh, this paints the row even when it is not marked as shown.
void TracksFrm::Track_GraphRefreshOneTrack(int32_t TrackNo) {
  const auto highest = static_cast<int32_t>(TrackGraphPic.size()) - 1;
  if (TrackNo < 1 || TrackNo > Song.TrackCount || TrackNo > highest) return;
  PaintRow(TrackNo);
}

void TracksFrm::RefreshDrawScale() {
  QImage& ruler = ScalePic->Image();
  ruler.fill(QColor(0xC0, 0xC0, 0xC0));
  const RulerMarks marks =
      RulerMarks_For(AllWavPic->width(), FirstTick, PixelsPerTick, Song.TempoTickTime, Song.Tempo);
  QPainter painter(&ruler);
  QFont font("Tahoma");
  font.setPixelSize(9);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int h = ruler.height();
  if (marks.SingleLabel) {
    // drawText takes the baseline, so the font's ascent is added to bring the text's top to the
    // ruler's upper edge.
    painter.drawText(QPointF(3, -1 + painter.fontMetrics().ascent()),
                     QString::fromStdString(marks.StartText));
  }
  for (const RulerMark& mark : marks.Marks) {
    painter.drawLine(QPointF(mark.X, 0), QPointF(mark.X, h));
    painter.drawText(QPointF(mark.X + 3, painter.fontMetrics().ascent()),
                     QString::fromStdString(mark.Text));
  }
  painter.end();
  ScalePic->Shown();
}

}  // namespace songloom
