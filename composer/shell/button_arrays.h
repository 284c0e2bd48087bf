// The control arrays of picture buttons that the composer's windows build from a table of
// designs, one entry a button.
#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "composer/shell/picture_button.h"

namespace songloom {

struct ButtonDesign {
  int16_t Index;
  int Slot;  // its place in the row; a later button may lie over an earlier one
  const char* ToolTip;
  const char* Tip;  // shown in the status bar on a mouse move; none: the bar keeps its text
};

// Makes the buttons of one array on parent, each at origin plus its slot times its width and a
// gap of 2 pixels; a click runs click with the button's index. Each button lands in buttons at
// its index; the array is registered for its pictures. The buttons, in the designs' order.
std::vector<PictureButton*> BuildButtonArray(const char* array_name,
                                             std::span<const ButtonDesign> designs,
                                             std::span<PictureButton*> buttons, QWidget* parent,
                                             QPoint origin,
                                             const std::function<void(int16_t)>& click);

}  // namespace songloom
