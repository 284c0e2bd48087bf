// The colour dialog on QColorDialog.
#include "platform/ui/color_dialog.h"

#include <QColorDialog>

#include "platform/ui/painter_canvas.h"

namespace platform::ui {

namespace {

// Passes the start colour to Qt's picker and packs the choice back into a BgrColor; while the
// answerer kept here is set, it replies instead and no dialog opens.
ColorDialogAnswerer answerer;

}  // namespace

std::optional<BgrColor> ChooseColor(BgrColor initial, QWidget* parent) {
  if (answerer) return answerer(initial);
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
  if (!chosen.isValid()) return std::nullopt;
  // Red goes in the low byte: red 255, green 128 and blue 0 give 0x0080FF.
  return static_cast<BgrColor>(chosen.red()) | static_cast<BgrColor>(chosen.green()) << 8 |
         static_cast<BgrColor>(chosen.blue()) << 16;
}

void SetColorDialogAnswerer(ColorDialogAnswerer new_answerer) {
  answerer = std::move(new_answerer);
}

}  // namespace platform::ui
