// Where the main window's parts go: its place and size restored from the settings, and the
// layout of its parts for an inner size. Both are plain arithmetic, so they are tested alone.
#pragma once

#include <QRect>
#include <cstdint>
#include <string>

namespace totloom {

// The settings section of the main window's place and size.
inline constexpr char kMainWindowSection[] = "MainWindow";

// The window's outer place and size in twips and whether it opens maximised.
struct WindowPlacement {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  bool Maximised = false;
};

// From the settings "Size", "Position" and "WindowState" of section "MainWindow" and the
// screen's size in twips.
WindowPlacement PlaceMainWindow(const std::string& size, const std::string& position,
                                const std::string& window_state, int32_t screen_width,
                                int32_t screen_height);

// The parts' places for an inner size in pixels (a size below 400 x 300 counts as 400 x 300).
struct MainLayout {
  QRect MainTitlePic;
  QRect ControlFramePic;
  QRect LineImg;
  QRect TrackTitlePic;
  QRect TrackFramePic;
  QRect TrackVScroll;
  QRect TrackHScroll;
  QRect Corner3Pic;
  QRect StatusFramePic;
  QRect Corner4Pic;
};
MainLayout LayOutMainWindow(double inner_width, double inner_height);

}  // namespace totloom
