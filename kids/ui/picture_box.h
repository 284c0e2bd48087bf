// A picture box: a widget that keeps an image of what the window's routines drew on it, in
// pixels, and shows it. Painting routines draw into the image; the widget repaints from it.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace totloom {

class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, QColor back_color);

  QColor BackColor() const { return back_color_; }
  const QImage& Image() const { return image_; }

  // The whole image in the back colour.
  void Clear();
  // The picture upright at its own scale, top-left corner at (x, y); a width below the
  // picture's shows only that many of its left columns.
  void DrawPicture(const QImage& picture, int x, int y, int width = -1);
  // A filled box holding both corners.
  void FillBox(int x1, int y1, int x2, int y2, QColor color);
  // A line across (y1 = y2) or down (x1 = x2) from the first point towards the second; the end
  // point itself stays undrawn.
  void DrawLine(int x1, int y1, int x2, int y2, QColor color);
  // The text in the widget's font, the top of its line at y.
  void PrintText(int x, int y, const QString& text, QColor color);
  int TextHeight(const QString& text) const;
  // One pixel; outside the image Point gives the back colour and PSet does nothing.
  QRgb Point(int x, int y) const;
  void PSet(int x, int y, QColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The image grows with the widget, also before it is first shown, and keeps what it holds;
  // new parts take the back colour.
  void FitImage();

  QColor back_color_;
  QImage image_;
};

}  // namespace totloom
