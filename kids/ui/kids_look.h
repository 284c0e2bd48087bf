// The children's windows' look: their font and colours.
#pragma once

#include <QColor>
#include <QFont>

namespace totloom {

// "Comic Sans MS" is not a free font: DejaVu Sans stands in for it in every window.
inline QFont KidsFont(double points, bool bold = false) {
  QFont font("DejaVu Sans");
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

inline const QColor kDialogBackColor(196, 220, 236);
inline const QColor kLabelColor(0, 0, 192);
inline const QColor kStripColor(157, 198, 224);

// 15 twips to the pixel at the usual screen resolution.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace totloom
