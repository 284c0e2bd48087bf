// The size of the screen the programs' windows are laid out for.
#pragma once

#include <QSize>
#include <optional>

namespace platform::ui {

// The primary screen's size in pixels, or the size set for tests.
QSize ScreenSize();
// Replaces the screen's size (tests); std::nullopt returns to the real screen.
void SetScreenSize(std::optional<QSize> size);

}  // namespace platform::ui
