// A picture canvas painting with QPainter.
#include "platform/ui/painter_canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QRectF>
#include <algorithm>

namespace platform::ui {

// Draws lines, boxes, pictures and text on a paint device through one QPainter held for the
// canvas's lifetime. Colours pass through ToQColor, which takes red from the low byte, so 0x0000FF
// is red. The back colour and line style are only stored when set; Clear and DrawLine read them
// later.
QColor ToQColor(BgrColor color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

PainterCanvas::PainterCanvas(QPaintDevice& device)
    : device_(device), painter_(&device), back_color_(Qt::white) {
  // Bars one unit wide must stay crisp columns, as in a picture box.
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterCanvas::SetBackColor(BgrColor color) {
  back_color_ = ToQColor(color);
}

void PainterCanvas::Clear() {
  painter_.fillRect(QRect(0, 0, device_.width(), device_.height()), back_color_);
}

int32_t PainterCanvas::ScaleWidth() const {
  return device_.width();
}

int32_t PainterCanvas::ScaleHeight() const {
  return device_.height();
}

void PainterCanvas::SetLineStyle(LineStyle style) {
  pen_style_ = style == LineStyle::Cursor ? Qt::DashLine : Qt::SolidLine;
}

void PainterCanvas::DrawLine(float x1, float y1, float x2, float y2, BgrColor color) {
  QPen pen(ToQColor(color));
  pen.setWidth(1);
  pen.setStyle(pen_style_);
  // A square cap covers the end point too; a flat one would leave it out.
  pen.setCapStyle(Qt::SquareCap);
  painter_.setPen(pen);
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterCanvas::FillBox(float x1, float y1, float x2, float y2, BgrColor color) {
  // The corners may come in either order: normalized() swaps edges that would give a negative
  // width or height.
  painter_.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), ToQColor(color));
}

void PainterCanvas::DrawPicture(const QImage& picture, int x, int y, int width) {
  // A negative width means the whole picture and a larger one is capped: for a picture 32 wide, 40
  // draws 32 columns and 0 draws nothing.
  const int shown = width < 0 ? picture.width() : std::min(width, picture.width());
  if (shown <= 0) return;
  painter_.drawImage(QPoint(x, y), picture, QRect(0, 0, shown, picture.height()));
}

void PainterCanvas::PrintText(int x, int y, const QString& text, const QFont& font,
                              BgrColor color) {
  painter_.setFont(font);
  painter_.setPen(ToQColor(color));
  // drawText takes the baseline, so the font's ascent is added to bring the top of the line to y.
  painter_.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

}  // namespace platform::ui
