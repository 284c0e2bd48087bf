// The collection window's waveform display: a picture box that keeps its drawing in an image of
// its own size and shows it.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/picture_canvas.h"

namespace songloom {

class WaveDisplayPic final : public QWidget {
 public:
  explicit WaveDisplayPic(QWidget* parent = nullptr);

  // The persistent picture, as large as the display's inside (made anew, cleared, when the
  // display's size changed).
  QImage& Image();
  // The colour a cleared display shows.
  void SetBackColor(platform::BgrColor color);
  platform::BgrColor BackColor() const { return back_color_; }
  // Fills the picture with the back colour.
  void Clear();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  platform::BgrColor back_color_ = 0;
};

}  // namespace songloom
