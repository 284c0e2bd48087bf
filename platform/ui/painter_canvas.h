// A picture canvas that paints with QPainter on a paint device, usually the QImage that a
// painted control shows in its paintEvent.
#pragma once

#include <QPaintDevice>
#include <QPainter>

#include "platform/picture_canvas.h"

namespace platform::ui {

class PainterCanvas final : public PictureCanvas {
 public:
  // Paints on `device` until the canvas is destroyed; the device must outlive it.
  explicit PainterCanvas(QPaintDevice& device);
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  void SetBackColor(BgrColor color) override;
  void Clear() override;
  int32_t ScaleWidth() const override;
  int32_t ScaleHeight() const override;
  void SetLineStyle(LineStyle style) override;
  void DrawLine(float x1, float y1, float x2, float y2, BgrColor color) override;
  void FillBox(float x1, float y1, float x2, float y2, BgrColor color) override;

 private:
  QPaintDevice& device_;
  QPainter painter_;
  QColor back_color_;
  Qt::PenStyle pen_style_ = Qt::SolidLine;
};

// The Qt colour of a 0x00BBGGRR colour.
QColor ToQColor(BgrColor color);

}  // namespace platform::ui
