// The drawing surface of a picture box, as plain code sees it.
//
// The engine draws its waveform pictures through this interface only; windows hand in a canvas
// over their own drawing (platform/ui has one over QPainter), tests a recording one.
#pragma once

#include <cstdint>

namespace platform {

// A colour as 0x00BBGGRR: red in the lowest byte.
using BgrColor = uint32_t;

enum class LineStyle : int32_t {
  Normal = 0,  // solid
  Cursor = 1,  // set apart from the waveform bars (dashed)
};

class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;

  // The colour that Clear fills with.
  virtual void SetBackColor(BgrColor color) = 0;
  // Fills the whole drawing area with the back colour.
  virtual void Clear() = 0;
  // Size of the drawing area in its own units, each a whole number.
  virtual int32_t ScaleWidth() const = 0;
  virtual int32_t ScaleHeight() const = 0;
  // The style of the lines drawn from now on.
  virtual void SetLineStyle(LineStyle style) = 0;
  // A straight line between two points; y grows downwards.
  virtual void DrawLine(float x1, float y1, float x2, float y2, BgrColor color) = 0;
  // A filled box with the two points as opposite corners, both inside it.
  virtual void FillBox(float x1, float y1, float x2, float y2, BgrColor color) = 0;
};

}  // namespace platform
