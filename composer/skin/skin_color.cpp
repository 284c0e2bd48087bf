// Colour values on Qt colours.
#include "composer/skin/skin_color.h"

#include <algorithm>
#include <iterator>

namespace songloom {

namespace {

struct SystemColor {
  uint32_t Number;
  QPalette::ColorRole Role;
};

// The system colours by number, with the palette role that plays each part; numbers not
// listed take the window colour.
constexpr SystemColor kSystemColors[] = {
    {.Number = 4, .Role = QPalette::Window},            // menu bar
    {.Number = 5, .Role = QPalette::Base},              // window background
    {.Number = 6, .Role = QPalette::Shadow},            // window frame
    {.Number = 7, .Role = QPalette::WindowText},        // menu text
    {.Number = 8, .Role = QPalette::Text},              // window text
    {.Number = 9, .Role = QPalette::HighlightedText},   // caption text
    {.Number = 12, .Role = QPalette::Dark},             // application workspace
    {.Number = 13, .Role = QPalette::Highlight},        // selected item
    {.Number = 14, .Role = QPalette::HighlightedText},  // selected item's text
    {.Number = 15, .Role = QPalette::Button},           // button face
    {.Number = 16, .Role = QPalette::Mid},              // button shadow
    {.Number = 17, .Role = QPalette::PlaceholderText},  // grey text
    {.Number = 18, .Role = QPalette::ButtonText},       // button text
    {.Number = 20, .Role = QPalette::Light},            // button highlight
    {.Number = 21, .Role = QPalette::Shadow},           // dark shadow
    {.Number = 22, .Role = QPalette::Midlight},         // light edge
    {.Number = 23, .Role = QPalette::ToolTipText},      // tooltip text
    {.Number = 24, .Role = QPalette::ToolTipBase},      // tooltip background
};

}  // namespace

QColor SkinColor(uint32_t value, const QPalette& palette) {
  if (value & 0x80000000u) {
    const uint32_t number = value & 0xFFFFu;
    const auto it = std::find_if(std::begin(kSystemColors), std::end(kSystemColors),
                                 [&](const SystemColor& c) { return c.Number == number; });
    return palette.color(it == std::end(kSystemColors) ? QPalette::Window : it->Role);
  }
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace songloom
