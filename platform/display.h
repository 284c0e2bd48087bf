// Whether a program may open windows: batch programs run without any when there is no display.
#pragma once

namespace platform {

// True when Qt would open real windows: QT_QPA_PLATFORM names a platform other than
// "offscreen" or "minimal", or it is unset and DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

}  // namespace platform
