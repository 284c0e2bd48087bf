// Artwork of the tune editor: its keyboard and hit map from the one key table, step buttons,
// sprites on black (black is transparent when they are drawn), the bars' upright words, play
// markers and mouse cursors.
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "kids/ui/keyboard_keys.h"
#include "kids/ui/kids_font.h"
#include "support/kids_pictures/kids_artwork.h"

namespace support {

namespace {

using totloom::KeyAtPixel;
using totloom::kKeyShapes;

// The keyboard a child sees: white and black keys parted by dark lines.
QImage Keyboard(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int k = KeyAtPixel(x, y);
      QColor colour(70, 70, 80);
      if (k != 0) colour = kKeyShapes[size_t(k - 1)].Black ? QColor(30, 30, 40) : Qt::white;
      image.setPixelColor(x, y, colour);
    }
  }
  // A soft shine on the black keys.
  for (const auto& key : kKeyShapes) {
    if (!key.Black) continue;
    for (int x = 3; x <= 15; ++x) image.setPixelColor(x, key.Top + 1, QColor(90, 90, 100));
  }
  return image;
}

// The hit map: key k in grey 20k, frame and borders in pure red.
QImage HitMap(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int k = KeyAtPixel(x, y);
      image.setPixelColor(x, y, k == 0 ? QColor(255, 0, 0) : QColor(20 * k, 20 * k, 20 * k));
    }
  }
  return image;
}

QImage StepButton(int width, int height, bool on) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor face = on ? QColor(40, 190, 60) : QColor(20, 20, 20);
  QLinearGradient shade(0, 0, 0, height);
  shade.setColorAt(0, face.lighter(on ? 140 : 300));
  shade.setColorAt(1, face);
  p.setPen(QPen(face.darker(160), 1));
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0), 4, 4);
  return image;
}

// The key cursor: a red dot with a light rim.
QImage KeyCursor(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::black);
  const char* rows[] = {"..ooo..", ".oRRRo.", "oRRRRRo", "oRRRRRo",
                        "oRRRRRo", ".oRRRo.", "..ooo.."};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rows[y][x] == 'o') image.setPixelColor(x, y, QColor(255, 200, 60));
      if (rows[y][x] == 'R') image.setPixelColor(x, y, QColor(230, 20, 20));
    }
  }
  return image;
}

// The missing-file sprite: a red disc with a white bar across.
QImage MissingFile(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::black);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int dx = 2 * x - (width - 1);
      const int dy = 2 * y - (height - 1);
      if (dx * dx + dy * dy > width * width) continue;
      const bool bar = y >= 4 && y <= 6 && x >= 2 && x <= width - 3;
      image.setPixelColor(x, y, bar ? Qt::white : QColor(220, 20, 20));
    }
  }
  return image;
}

// A word standing upright, read from the bottom up.
QImage UprightWord(int width, int height, const QString& word, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(223, 236, 244));
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font(totloom::KidsFontFamily());
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.translate(0, height);
  p.rotate(-90);
  p.drawText(QRectF(0, 0, height, width), Qt::AlignCenter, word);
  return image;
}

// A play marker: an arrow pointing down at the step, yellow for any step, orange for one on.
QImage Marker(int width, int height, bool on) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(223, 236, 244));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = on ? QColor(255, 120, 0) : QColor(255, 210, 0);
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 5, 5);
  QPolygonF arrow;
  arrow << QPointF(10, 5) << QPointF(22, 5) << QPointF(16, 13);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  return image;
}

// The cursor over the keyboards: a pointing arrow with a note; over the bars: up and down.
QImage EditCursor(int width, int height, bool piano) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  if (piano) {
    QPolygonF arrow;
    arrow << QPointF(2, 2) << QPointF(2, 20) << QPointF(7, 15) << QPointF(11, 24) << QPointF(14, 22)
          << QPointF(10, 14) << QPointF(17, 14);
    p.drawPolygon(arrow);
    p.setBrush(QColor(230, 20, 20));
    p.drawEllipse(QRectF(18, 22, 8, 6));
    p.drawLine(QPointF(26, 25), QPointF(26, 12));
  } else {
    QPolygonF arrows;
    arrows << QPointF(16, 1) << QPointF(24, 10) << QPointF(19, 10) << QPointF(19, 22)
           << QPointF(24, 22) << QPointF(16, 31) << QPointF(8, 22) << QPointF(13, 22)
           << QPointF(13, 10) << QPointF(8, 10);
    p.drawPolygon(arrows);
  }
  return image;
}

}  // namespace

QImage DrawStarPicture(int index) {
  static const QColor kColours[] = {QColor(255, 200, 0), QColor(255, 90, 120), QColor(80, 170, 255),
                                    QColor(110, 210, 90), QColor(190, 120, 250)};
  const QColor colour = kColours[(index - 1) % 5];
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(colour.lighter(185));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int points = 4 + index % 3;
  QPolygonF star;
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 == 0 ? 14.0 : 6.0;
    const double a = -M_PI / 2 + i * M_PI / points;
    star << QPointF(16 + r * std::cos(a), 16.5 + r * std::sin(a));
  }
  p.setPen(QPen(colour.darker(160), 1));
  p.setBrush(colour);
  p.drawPolygon(star);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(13, 13), 2, 2);
  return image;
}

QImage DrawTuneEditPicture(const QString& key, int width, int height) {
  if (key == "KeysPic0") return Keyboard(width, height);
  if (key == "KeysPic2") return HitMap(width, height);
  if (key == "StpOnPic") return StepButton(width, height, true);
  if (key == "StpOffPic") return StepButton(width, height, false);
  if (key == "SourcePic0") return KeyCursor(width, height);
  if (key == "SourcePic1") return MissingFile(width, height);
  if (key == "TextImg0") return UprightWord(width, height, "Volume", QColor(1, 52, 175));
  if (key == "TextImg1") return UprightWord(width, height, "Duration", QColor(253, 96, 1));
  if (key == "PlayingStepImg") return Marker(width, height, false);
  if (key == "PlayingOnStepImg") return Marker(width, height, true);
  if (key == "PianoCursorImg") return EditCursor(width, height, true);
  if (key == "SliderCursorImg") return EditCursor(width, height, false);
  return {};
}

}  // namespace support
