// The programs' 32-bit colour values on Qt colours: 0x00BBGGRR for a fixed colour,
// 0x80000000 + n for the system colour n, taken from the widget's palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace songloom {

// System colours the controls use as defaults.
constexpr uint32_t kWindowBackground = 0x80000005;
constexpr uint32_t kWindowText = 0x80000008;
constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kButtonText = 0x80000012;

QColor SkinColor(uint32_t value, const QPalette& palette);

}  // namespace songloom
