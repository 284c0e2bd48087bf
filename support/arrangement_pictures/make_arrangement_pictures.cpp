// Draws the arrangement window's design pictures into each folder given: the block's pop-up icon
// "PopSource.png" and the knobs "Knob0.png" to "Knob7.png". Black is their transparent colour.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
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
  }
  return 0;
}
