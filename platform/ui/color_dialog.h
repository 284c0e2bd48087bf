// The colour dialog: a colour chosen from the platform's colour picker, starting at a given
// colour. Tests answer it instead of the user.
#pragma once

#include <functional>
#include <optional>

#include "platform/picture_canvas.h"

class QWidget;

namespace platform::ui {

// The colour chosen (0x00BBGGRR), or std::nullopt when the dialog was cancelled.
std::optional<BgrColor> ChooseColor(BgrColor initial, QWidget* parent = nullptr);

// Answers every colour dialog instead of the user (tests): given the initial colour, the colour
// chosen or std::nullopt for Cancel. An empty function returns to the real dialog.
using ColorDialogAnswerer = std::function<std::optional<BgrColor>(BgrColor initial)>;
void SetColorDialogAnswerer(ColorDialogAnswerer answerer);

}  // namespace platform::ui
