// One track's play-position row: its blocks on the song's time line, shaded by their side.
#pragma once

#include <QImage>
#include <cstdint>

#include "composer/engine/song.h"
#include "platform/picture_canvas.h"

namespace songloom {

// The time axis and colours a row is drawn with.
struct RowView {
  int32_t FirstTick = 0;
  int32_t PixelsPerTick = 1;
  bool Folded = false;
  platform::BgrColor BackColor = 0;
  platform::BgrColor CenterLineColor = 0;
};

// The block's pop-up icon and its mask, drawn at (block left + 3, 5).
struct RowIcon {
  QImage Sprite;
  QImage Mask;
};

// Paints the whole row picture (32-bit RGB): the background, then each block that reaches into
// the view, later entries over earlier ones.
void PaintTrackRow(QImage& row, const TrackType& track, const RowView& view, const RowIcon& icon);

// A colour of the settings (blue, green, red from the high byte down) as a picture's colour.
QRgb FromBgr(platform::BgrColor c);

// The colour of shading line k of a block with Side, in a block area of half-height Half.
QRgb BlockShade(int32_t Side, int32_t k, double Half);

}  // namespace songloom
