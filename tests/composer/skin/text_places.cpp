// Finding a TransDisplay's text in grabs of the control.
#include "tests/composer/skin/text_places.h"

#include <QImage>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

constexpr uint32_t kRed = 0x0000FF;  // a colour value as the programs keep it: red the low byte

// The pixels that are mostly red, antialiased edges included.
QRect RedPixels(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  QRect area;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() - std::max(c.green(), c.blue()) > 80) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

}  // namespace

TextPlaces TextPlacesOf(TransDisplay& field) {
  const uint32_t label_color = field.ForeColorLbl();
  const uint32_t box_color = field.ForeColorTxt();
  field.SetForeColorLbl(kRed);
  field.SetForeColorTxt(kRed);
  TextPlaces places;
  places.Shown = RedPixels(field.grab().toImage());
  SendMouse(field.Label1, QEvent::MouseButtonPress, {1, 1});
  SendMouse(field.Label1, QEvent::MouseButtonRelease, {1, 1});
  {
    // Without the focus the box draws no text cursor; the host is not told the focus left.
    const QSignalBlocker quiet(&field);
    field.Text1->clearFocus();
    places.Edited = RedPixels(field.grab().toImage());
  }
  field.CancelEdit();
  field.SetForeColorLbl(label_color);
  field.SetForeColorTxt(box_color);
  const int frame = field.Text1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  places.Inside = field.rect().marginsRemoved(QMargins(frame, frame, frame, frame));
  return places;
}
