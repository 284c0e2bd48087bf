// The skinned slider.
#include "composer/skin/slider.h"

#include <QPainter>

#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// The markers' colour, 0x0000C0C0.
const QColor kMarkerColor(192, 192, 0);

}  // namespace

SliderThumb::SliderThumb(QWidget* parent) : QWidget(parent) {}

void SliderThumb::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

// The picture is stretched to the thumb's rectangle, so a size differing from the stored picture
// still fills the thumb.
void SliderThumb::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(rect(), picture_);
}

// The thumb belongs to the slider through Qt's parent link. Watching it brings its mouse events to
// the Element handlers below, where comparing with Thumb tells them from the surface's own.
Slider::Slider(QWidget* parent) : SkinControl(parent) {
  Thumb = new SliderThumb(this);
  WatchElement(Thumb);
}

// Holds the value within the limits, so 130 becomes 100 with limits 0 and 100. The thumb is placed
// before ValueChanged goes out, so a handler sees it in position; the signal needs a real change,
// while the property notice follows each call.
void Slider::SetValue(int32_t value) {
  if (value < min_val_) value = min_val_;
  if (value > max_val_) value = max_val_;
  const int32_t old = value_;
  value_ = value;
  PlaceThumb();
  if (value_ != old) emit ValueChanged(value_);
  Notify("Value");
}

// Spreads the limits over the free length, which is the track less the thumb. With limits 0 to
// 100, value 25, a width of 107 and a thumb of 7, the thumb starts at 0.25 * 100 = 25. The
// subtraction is done in double because two far apart 32-bit limits could overflow an int32_t.
void Slider::PlaceThumb() {
  const double range = static_cast<double>(max_val_) - min_val_;
  // A range of zero puts the thumb at the start.
  const double fraction = range == 0 ? 0 : (static_cast<double>(value_) - min_val_) / range;
  if (slide_horizontal_) {
    thumb_left_ = static_cast<float>(fraction * (width() - static_cast<double>(thumb_width_)));
  } else {
    thumb_top_ = static_cast<float>(fraction * (height() - static_cast<double>(thumb_height_)));
  }
  MoveThumbWidget();
}

// The float members hold the exact position and the widget gets the rounded one; FromThumb makes
// up the difference. The thumb's rectangle is part of the mask, so each move needs UpdateShape.
void Slider::MoveThumbWidget() {
  Thumb->setGeometry(CLng(thumb_left_), CLng(thumb_top_), CLng(thumb_width_), CLng(thumb_height_));
  UpdateShape();
}

void Slider::SetMaxVal(int32_t value) {
  max_val_ = value;
  Notify("MaxVal");
}

void Slider::SetMinVal(int32_t value) {
  min_val_ = value;
  Notify("MinVal");
}

void Slider::SetMarkerPitch(int32_t value) {
  marker_pitch_ = value;
  MarkersChanged();
  Notify("MarkerPitch");
}

void Slider::SetMarkerSize(int32_t value) {
  marker_size_ = value;
  MarkersChanged();
  Notify("MarkerSize");
}

void Slider::SetSlideHorizontal(bool value) {
  slide_horizontal_ = value;
  Notify("SlideHorizontal");
}

// The slider width is the thumb's size along its travel: its width when horizontal, its height
// when vertical. The size across comes from resizeEvent.
void Slider::SetSliderWidth(int32_t value) {
  slider_width_ = value;
  if (slide_horizontal_) {
    thumb_width_ = static_cast<float>(value);
  } else {
    thumb_height_ = static_cast<float>(value);
  }
  MoveThumbWidget();
  Notify("SliderWidth");
}

void Slider::SetToolTip(const QString& value) {
  Thumb->setToolTip(value);
  Notify("ToolTip");
}

void Slider::SetPictureSlideName(const std::string& value) {
  picture_slide_name_ = value;
  FetchThumbPicture();
  Notify("PictureSlideName");
}

void Slider::SetPictureBackName(const std::string& value) {
  picture_back_name_ = value;
  FetchBackPicture();
  MarkersChanged();
  Notify("PictureBackName");
}

void Slider::SetMousePtrSlide(int16_t value) {
  // The empty pixmap means that 99 gives the thumb no custom pointer but removes its own cursor.
  // The number is not stored, so WriteProperties does not save it.
  ApplyPointer(Thumb, value, QPixmap());
}

void Slider::UpdatePicture() {
  FetchThumbPicture();
  FetchBackPicture();
}

void Slider::FetchThumbPicture() {
  // SizedPicture takes the name by reference and may change it, so the stored name can differ
  // afterwards from the one assigned.
  Thumb->SetPicture(SizedPicture(picture_slide_name_, thumb_width_, thumb_height_, thumb_key_));
}

void Slider::FetchBackPicture() {
  if (Trim(picture_back_name_).empty()) {
    back_key_.clear();
    ClearPicture();
  } else {
    ShowPicture(SizedPicture(picture_back_name_, width(), height(), back_key_));
  }
}

void Slider::MarkersChanged() {
  UpdateShape();
  update();
}

std::vector<QRect> Slider::MarkerRects() const {
  std::vector<QRect> ticks;
  // A pitch of 0 would never advance the loops below.
  if (marker_pitch_ <= 0 || marker_size_ <= 0) return ticks;
  // Each tick is a line whose end point is left out.
  if (slide_horizontal_) {
    const int32_t bottom = height();
    const int32_t top = CLng(height() - static_cast<double>(marker_size_));
    // Ticks start at 1: a pitch of 5 and a width of 12 give 1, 6 and 11. The 64-bit counter keeps
    // a very large pitch from overflowing in the last step.
    for (int64_t x = 1; x <= width(); x += marker_pitch_) {
      ticks.emplace_back(static_cast<int>(x), top, 1, bottom - top);
    }
  } else {
    for (int64_t y = 1; y <= height(); y += marker_pitch_) {
      ticks.emplace_back(0, static_cast<int>(y), marker_size_, 1);
    }
  }
  return ticks;
}

// Drawing and OverArea both use MarkerRects, so the mask leaves exactly the painted ticks visible.
void Slider::PaintOver(QPainter& painter) {
  for (const QRect& tick : MarkerRects()) painter.fillRect(tick, kMarkerColor);
}

QRegion Slider::OverArea() const {
  QRegion area;
  const std::vector<QRect> ticks = MarkerRects();
  area.setRects(ticks.data(), static_cast<int>(ticks.size()));
  return area;
}

// Turns a position relative to the rounded widget into one relative to the exact thumb position.
// With the thumb at 12.4 and its widget at 12, an X of 3 becomes 2.6.
MouseArgs Slider::FromThumb(const MouseArgs& args) const {
  MouseArgs converted = args;
  converted.X = static_cast<float>(args.X + Thumb->x() - static_cast<double>(thumb_left_));
  converted.Y = static_cast<float>(args.Y + Thumb->y() - static_cast<double>(thumb_top_));
  return converted;
}

void Slider::ElementPress(QWidget* element, const MouseArgs& args) {
  if (element != Thumb) {
    emit MouseDown(args.Button, args.Shift, args.X, args.Y);
    return;
  }
  dragging_ = true;
  const MouseArgs at = FromThumb(args);
  // The grip point along the travel, rounded to a whole pixel, which ElementMove subtracts to keep
  // the pointer on the same spot of the thumb.
  drag_anchor_ = CLng(slide_horizontal_ ? at.X : at.Y);
  value_at_drag_start_ = value_;
  emit MouseDown(at.Button, at.Shift, at.X, at.Y);
}

void Slider::ElementMove(QWidget* element, const MouseArgs& args) {
  if (element != Thumb) {
    emit MouseMove(args.Button, args.Shift, args.X, args.Y);
    return;
  }
  MouseArgs at = FromThumb(args);
  if (dragging_) {
    // These references let one calculation serve both directions; writing through them changes the
    // reported event and the stored thumb position. For a thumb at 20 gripped at 4, a pointer at 9
    // gives 9 - 4 + 20 = 25; with 100 pixels free and limits 0 to 100 the value is 25.
    float& pointer = slide_horizontal_ ? at.X : at.Y;
    float& thumb_at = slide_horizontal_ ? thumb_left_ : thumb_top_;
    const double inner = slide_horizontal_ ? width() : height();
    const double length = slide_horizontal_ ? thumb_width_ : thumb_height_;
    // The thumb follows the pointer and keeps the grip point.
    double p = static_cast<double>(pointer) - drag_anchor_ + thumb_at;
    if (p < 0) p = 0;
    const double range = RoundEven(inner - length);
    if (p > range) p = range;
    // No free length: the thumb stays at the start and the value is MinVal.
    int32_t value = min_val_;
    if (range == 0) {
      p = 0;
    } else {
      value = CLng(p / range * (static_cast<double>(max_val_) - min_val_) + min_val_);
    }
    if (static_cast<double>(thumb_at) != p) {
      thumb_at = static_cast<float>(p);
      MoveThumbWidget();
    }
    if (value < min_val_) value = min_val_;
    if (value > max_val_) value = max_val_;
    if (value != value_) {
      // During a drag only ValueSliding is sent; ValueChanged waits for the release.
      value_ = value;
      emit ValueSliding(value_);
    }
    // From here on the MouseMove of a drag carries the thumb's position on the travel axis instead
    // of the pointer's.
    pointer = static_cast<float>(p);
  }
  emit MouseMove(at.Button, at.Shift, at.X, at.Y);
}

void Slider::ElementRelease(QWidget* element, const MouseArgs& args, bool inside) {
  MouseArgs at = args;
  if (element == Thumb) {
    dragging_ = false;
    at = FromThumb(args);
    // Compared with the value at the press, so a drag that returns to its starting value sends no
    // ValueChanged. It goes out before MouseUp and Click.
    if (value_ != value_at_drag_start_) emit ValueChanged(value_);
  }
  emit MouseUp(at.Button, at.Shift, at.X, at.Y);
  if (inside) emit Click();
}

void Slider::resizeEvent(QResizeEvent*) {
  if (slide_horizontal_) {
    thumb_height_ = static_cast<float>(height());
    thumb_width_ = static_cast<float>(slider_width_);
  } else {
    thumb_width_ = static_cast<float>(width());
    thumb_height_ = static_cast<float>(slider_width_);
  }
  MoveThumbWidget();
  MarkersChanged();
}

// The parent owns the new slider; without a parent the caller does.
Slider* MakeWindowSlider(QWidget* parent, const SliderLayout& layout) {
  auto* slider = new Slider(parent);
  slider->SetSlideHorizontal(layout.Horizontal);
  slider->SetMinVal(layout.MinVal);
  slider->SetMaxVal(layout.MaxVal);
  // Must precede the back picture, which is fetched for the slider's current width and height.
  slider->setGeometry(layout.Place);
  slider->SetPictureSlideName(layout.Thumb);
  slider->SetPictureBackName(layout.Back);
  return slider;
}

// Sets the fields directly, without signals or redrawing. The defaults repeat those in
// ReadProperties and WriteProperties, and all three must change together.
void Slider::InitProperties() {
  value_ = 0;
  max_val_ = 100;
  min_val_ = 0;
  marker_pitch_ = 5;
  marker_size_ = 3;
  slide_horizontal_ = false;
  slider_width_ = 7;
  picture_slide_name_.clear();
  picture_back_name_.clear();
}

void Slider::ReadProperties(const PropertyBag& bag) {
  value_ = bag.ReadProperty("Value", 0).toInt();
  max_val_ = bag.ReadProperty("MaxVal", 100).toInt();
  min_val_ = bag.ReadProperty("MinVal", 0).toInt();
  ReadMaskColor(bag);
  slide_horizontal_ = bag.ReadProperty("SlideHorizontal", false).toBool();
  slider_width_ = bag.ReadProperty("SliderWidth", 7).toInt();
  Thumb->setToolTip(bag.ReadProperty("ToolTip", QString()).toString());
  picture_slide_name_ = bag.ReadProperty("PictureSlideName", QString()).toString().toStdString();
  picture_back_name_ = bag.ReadProperty("PictureBackName", QString()).toString().toStdString();
  marker_pitch_ = bag.ReadProperty("MarkerPitch", 5).toInt();
  marker_size_ = bag.ReadProperty("MarkerSize", 3).toInt();
  // Comes last because the fetches use the names read above.
  UpdatePicture();
}

void Slider::WriteProperties(PropertyBag& bag) const {
  bag.WriteProperty("Value", value_, 0);
  bag.WriteProperty("MaxVal", max_val_, 100);
  bag.WriteProperty("MinVal", min_val_, 0);
  WriteColor(bag, "MaskColor", MaskColor(), 0);
  bag.WriteProperty("SlideHorizontal", slide_horizontal_, false);
  bag.WriteProperty("SliderWidth", slider_width_, 7);
  bag.WriteProperty("ToolTip", Thumb->toolTip(), QString());
  bag.WriteProperty("PictureSlideName", QString::fromStdString(picture_slide_name_), QString());
  bag.WriteProperty("PictureBackName", QString::fromStdString(picture_back_name_), QString());
  bag.WriteProperty("MarkerPitch", marker_pitch_, 5);
  bag.WriteProperty("MarkerSize", marker_size_, 3);
}

}  // namespace songloom
