// A picture box: a drawing kept in an image of the box's size, which the box shows and keeps
// when it is covered or resized (new area in the back colour), with the mouse events of the box
// in its pixels; presses stay with the box and never reach the window around it. The drawing
// routines on its image: lines that cover their start point up to, not including, their end
// point; filled boxes that include both corners; pictures and text. Everything outside the
// image is cut off. Colours are 0x00BBGGRR.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/picture_canvas.h"

namespace platform::ui {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr, BgrColor back_color = 0xFFFFFF);

  BgrColor BackColor() const { return back_color_; }
  void SetBackColor(BgrColor color);
  // Clears the drawing to the back colour.
  void Cls();
  // Shows a design picture: the box takes its size and the picture becomes its drawing.
  void SetPicture(const QImage& picture);

  // The drawing brought to the box's size (new area in the back colour, the rest kept); the
  // painters draw here and then call update().
  QImage& Surface();
  // The drawing routines below on the box's own drawing, shown at the next paint.
  void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color);
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color);
  void SetPoint(int32_t x, int32_t y, BgrColor color);
  // The picture upright at its own scale, top-left corner at (x, y); a width below the
  // picture's shows only that many of its left columns.
  void DrawPicture(const QImage& picture, int x, int y, int width = -1);
  // The text in the box's font, the top of its line at y.
  void PrintText(int x, int y, const QString& text, BgrColor color);
  int TextHeight(const QString& text) const;
  // One pixel of the drawing; outside it the back colour.
  QRgb Point(int x, int y) const;

  // The drawing, RGB32; as large as the box once drawn on or shown.
  QImage Image;

 signals:
  // Button 1 left, 2 right, 4 middle (a move: the buttons held); Shift 1 Shift, 2 Ctrl, 4 Alt.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  BgrColor back_color_;
};

// A line from (x1, y1) up to (x2, y2), the end pixel left out: along one axis pixel by pixel,
// slanted in steps along the longer axis.
void RasterLine(QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color);
// The box with corners (x1, y1) and (x2, y2), both included, in one colour.
void RasterBox(QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color);

// The Qt colour value of a 0x00BBGGRR colour, and back.
uint32_t RgbOf(BgrColor color);
BgrColor BgrOf(uint32_t rgb);

}  // namespace platform::ui
