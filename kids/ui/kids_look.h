// The children's windows' look: their font and colours.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "kids/ui/kids_font.h"
#include "platform/picture_canvas.h"

namespace totloom {

inline const QColor kDialogBackColor(196, 220, 236);
inline const QColor kLabelColor(0, 0, 192);
inline constexpr platform::BgrColor kStripColor = 0xE0C69D;  // RGB 157, 198, 224

// The dialogs' frame: a fixed border with the caption and close box only, no taskbar entry.
inline const Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                            Qt::MSWindowsFixedSizeDialogHint;

// The dialogs' look: their background, dark blue labels, the font at its size, and the mouse
// followed for the help clues.
inline void SetDialogLook(QWidget& dialog, double points) {
  dialog.setFont(KidsFont(points));
  dialog.setMouseTracking(true);
  dialog.setAutoFillBackground(true);
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, kDialogBackColor);
  palette.setColor(QPalette::WindowText, kLabelColor);
  dialog.setPalette(palette);
}

}  // namespace totloom
