// Slider: a thumb dragged across a back picture with marker ticks. It holds a whole-number
// Value between MinVal (left or top) and MaxVal, places the thumb for a value set by program
// and turns drags into values: ValueSliding on each change while dragging, ValueChanged when a
// drag ends on another value or a set changes it.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "composer/skin/skin_control.h"

namespace songloom {

// The thumb: a child element drawing its picture to fill its rectangle.
class SliderThumb : public QWidget {
 public:
  explicit SliderThumb(QWidget* parent);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

class Slider : public SkinControl {
  Q_OBJECT

 public:
  explicit Slider(QWidget* parent = nullptr);

  int32_t Value() const { return value_; }
  // Clamped to MinVal, then MaxVal; places the thumb; ValueChanged when the value changed.
  void SetValue(int32_t value);
  // Stored only: the value is not clamped again, the thumb not moved.
  int32_t MaxVal() const { return max_val_; }
  void SetMaxVal(int32_t value);
  int32_t MinVal() const { return min_val_; }
  void SetMinVal(int32_t value);
  // Pixels between marker ticks (0 or less: none) and a tick's length.
  int32_t MarkerPitch() const { return marker_pitch_; }
  void SetMarkerPitch(int32_t value);
  int32_t MarkerSize() const { return marker_size_; }
  void SetMarkerSize(int32_t value);
  // Stored only: the thumb is laid out anew at the next resize.
  bool SlideHorizontal() const { return slide_horizontal_; }
  void SetSlideHorizontal(bool value);
  // The thumb's length along the slide, set at once.
  int32_t SliderWidth() const { return slider_width_; }
  void SetSliderWidth(int32_t value);
  QString ToolTip() const { return Thumb->toolTip(); }
  void SetToolTip(const QString& value);
  // Fetched at the thumb's size; a blank name becomes "None".
  const std::string& PictureSlideName() const { return picture_slide_name_; }
  void SetPictureSlideName(const std::string& value);
  // Fetched at the control's size; a blank name shows no back picture.
  const std::string& PictureBackName() const { return picture_back_name_; }
  void SetPictureBackName(const std::string& value);
  // The pointer over the thumb.
  void SetMousePtrSlide(int16_t value);
  // Fetches the thumb and back pictures again.
  void UpdatePicture();
  // The key of the sized back picture the store returned; empty when there is none.
  const std::string& BackPictureKey() const { return back_key_; }

  // The thumb's rectangle, in single precision as placed.
  QRectF ThumbRect() const { return QRectF(thumb_left_, thumb_top_, thumb_width_, thumb_height_); }

  void InitProperties();
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  SliderThumb* Thumb;

 signals:
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void ValueChanged(int32_t& Value);
  void ValueSliding(int32_t& Value);
  void Click();
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

 protected:
  void ElementPress(QWidget* element, const MouseArgs& args) override;
  void ElementMove(QWidget* element, const MouseArgs& args) override;
  void ElementRelease(QWidget* element, const MouseArgs& args, bool inside) override;
  void resizeEvent(QResizeEvent* event) override;
  void PaintOver(QPainter& painter) override;
  QRegion OverArea() const override;

 private:
  // A thumb event's position in pixels from the thumb's placed corner.
  MouseArgs FromThumb(const MouseArgs& args) const;
  void PlaceThumb();
  void MoveThumbWidget();
  void FetchThumbPicture();
  void FetchBackPicture();
  void MarkersChanged();
  std::vector<QRect> MarkerRects() const;

  int32_t value_ = 0;
  int32_t max_val_ = 100;
  int32_t min_val_ = 0;
  int32_t marker_pitch_ = 5;
  int32_t marker_size_ = 3;
  bool slide_horizontal_ = false;
  int32_t slider_width_ = 7;
  std::string picture_slide_name_;
  std::string picture_back_name_;
  std::string thumb_key_;
  std::string back_key_;
  bool dragging_ = false;
  int32_t drag_anchor_ = 0;
  int32_t value_at_drag_start_ = 0;
  float thumb_left_ = 0;
  float thumb_top_ = 0;
  float thumb_width_ = 0;
  float thumb_height_ = 0;
};

// How a window lays out one of its sliders: its place in the window, its range and direction,
// and its thumb on the back picture every window gives its sliders.
struct SliderLayout {
  QRect Place;
  int32_t MinVal = 0;
  int32_t MaxVal = 100;
  bool Horizontal = false;
  const char* Thumb = "";
  const char* Back = "BallPointer_Back";
};

// A slider of a window, sized to its place before it names its pictures: a slider fetches its
// back picture at its inner size when the picture is named and never again, so the picture
// then covers the whole control.
Slider* MakeWindowSlider(QWidget* parent, const SliderLayout& layout);

}  // namespace songloom
