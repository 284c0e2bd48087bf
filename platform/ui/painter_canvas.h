// A picture canvas that paints with QPainter on a paint device, usually the QImage that a
// painted control shows in its paintEvent.
#pragma once

#include <QFont>
#include <QImage>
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

  // The picture upright at its own scale with its top-left corner at (x, y); a width below the
  // picture's draws only that many of its left columns.
  void DrawPicture(const QImage& picture, int x, int y, int width);
  // The text in the font and colour with the top of its line at y.
  void PrintText(int x, int y, const QString& text, const QFont& font, BgrColor color);

 private:
  QPaintDevice& device_;
  QPainter painter_;
  QColor back_color_;
  Qt::PenStyle pen_style_ = Qt::SolidLine;
};

// The Qt colour of a 0x00BBGGRR colour.
QColor ToQColor(BgrColor color);

}  // namespace platform::ui
