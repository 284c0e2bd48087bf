// Draws the arrangement window's design pictures into each folder given: the block's pop-up icon
// "PopSource.png" and the knobs "Knob0.png" to "Knob7.png" (black is their transparent colour),
// the header boxes' backgrounds "TrackBackOpen.png" and "TrackBackClose.png", the hand cursors
// "HandM.png" (dragging) and "HandP.png" (pointing at a block) and the delete picture
// "BlkDelete.png".
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A small grey box with a dark down-pointing triangle: "this block has a menu".
QImage PopIcon() {
  QImage icon(9, 9, QImage::Format_RGB32);
  icon.fill(Qt::black);
  QPainter painter(&icon);
  painter.fillRect(0, 0, 9, 9, QColor(0xF0, 0xF0, 0xF0));
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.drawRect(0, 0, 8, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x30, 0x30, 0x60));
  painter.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(7, 3), QPointF(4.5, 6.5)}));
  return icon;
}

// A round knob with its mark turned n eighths of a turn from straight up.
QImage Knob(int n) {
  QImage knob(11, 11, QImage::Format_RGB32);
  knob.fill(Qt::black);
  QPainter painter(&knob);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x50, 0x50, 0x50));
  painter.setBrush(QColor(0xD8, 0xD8, 0xE0));
  painter.drawEllipse(QRectF(0.5, 0.5, 10, 10));
  const double angle = n * std::numbers::pi / 4;
  painter.setPen(QPen(QColor(0xA0, 0x10, 0x10), 1.5));
  painter.drawLine(QPointF(5.5, 5.5),
                   QPointF(5.5 + 4 * std::sin(angle), 5.5 - 4 * std::cos(angle)));
  painter.end();
  return knob;
}

// A header box's background: a soft grey-pink face with a light top and a dark lower edge.
QImage TrackBack(int height) {
  QImage back(192, height, QImage::Format_RGB32);
  QPainter painter(&back);
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0, QColor(0xE6, 0xDC, 0xDE));
  fill.setColorAt(1, QColor(0xC8, 0xBC, 0xC0));
  painter.fillRect(back.rect(), fill);
  painter.setPen(QColor(0xF6, 0xF2, 0xF2));
  painter.drawLine(0, 0, 191, 0);
  painter.drawLine(0, 0, 0, height - 1);
  painter.setPen(QColor(0x8C, 0x80, 0x84));
  painter.drawLine(0, height - 1, 191, height - 1);
  painter.drawLine(191, 0, 191, height - 1);
  return back;
}

// A hand cursor, 32 x 32 with its transparent surround: open fingers, or a closed fist.
QImage Hand(bool closed) {
  QImage hand(32, 32, QImage::Format_ARGB32);
  hand.fill(Qt::transparent);
  QPainter painter(&hand);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  const int finger = closed ? 5 : 10;
  for (int f = 0; f < 4; ++f) {
    painter.drawRoundedRect(
        QRectF(8.5 + f * 4, 10.5 - finger + (f == 0 || f == 3 ? 2 : 0), 4, finger + 6), 2, 2);
  }
  painter.drawRoundedRect(QRectF(8.5, 13.5, 16, 12), 4, 4);
  painter.drawRoundedRect(QRectF(3.5, 15.5, 7, 4), 2, 2);
  return hand;
}

// The delete picture of the block panel: a red cross on a light square.
QImage BlkDelete() {
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(QColor(0xF4, 0xF0, 0xF0));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x60, 0x60, 0x60));
  painter.drawRect(0, 0, 15, 15);
  painter.setPen(QPen(QColor(0xC8, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
  painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (int a = 1; a < argc; ++a) {
    const QString folder = QString::fromLocal8Bit(argv[a]);
    if (!QDir().mkpath(folder) || !PopIcon().save(folder + "/PopSource.png")) {
      std::fprintf(stderr, "cannot write the pictures into %s\n", argv[a]);
      return 1;
    }
    for (int n = 0; n < 8; ++n) {
      if (!Knob(n).save(QString("%1/Knob%2.png").arg(folder).arg(n))) return 1;
    }
    if (!TrackBack(90).save(folder + "/TrackBackOpen.png") ||
        !TrackBack(28).save(folder + "/TrackBackClose.png") ||
        !Hand(true).save(folder + "/HandM.png") || !Hand(false).save(folder + "/HandP.png") ||
        !BlkDelete().save(folder + "/BlkDelete.png")) {
      return 1;
    }
  }
  return 0;
}
