// A picture box that owns the picture it shows: the rows, the output waveform and the ruler draw
// into its image and it paints that image. A new size keeps what lies inside both sizes.
#pragma once

#include <QImage>
#include <QWidget>

namespace songloom {

class RowPicture final : public QWidget {
 public:
  explicit RowPicture(QWidget* parent);

  // The picture, first brought to the box's size (a hidden box gets no resize event).
  QImage& Image();
  const QImage& Image() const { return image_; }
  // Shows what was drawn into the image.
  void Shown() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();

  QImage image_;
};

}  // namespace songloom
