// make_effect_titles FOLDER: writes the title pictures of the five effect kinds, FOLDER/Title1.png
// (volume and pan) to FOLDER/Title5.png (reverse), each 433 x 25 pixels: a shaded strip with the
// kind's name.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 433;
constexpr int kHeight = 25;

// By effect kind 1..5.
constexpr const char* kNames[] = {"",     "Volume And Pan", "Equalizer",
                                  "Echo", "Wave On Wave",   "Reverse"};

QImage DrawTitle(const char* name) {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient shade(0, 0, 0, kHeight);
  shade.setColorAt(0, QColor(96, 112, 144));
  shade.setColorAt(1, QColor(40, 48, 72));
  painter.fillRect(picture.rect(), shade);
  painter.setPen(QColor(200, 60, 60));
  painter.drawLine(0, kHeight - 1, kWidth - 1, kHeight - 1);
  QFont font("DejaVu Sans", 10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(240, 240, 240));
  painter.drawText(QRect(10, 0, kWidth - 20, kHeight - 1), Qt::AlignVCenter | Qt::AlignLeft, name);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_effect_titles FOLDER\n");
    return 2;
  }
  // Text needs the font machinery of a GUI application, but no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "make_effect_titles: cannot make %s\n", qPrintable(folder));
    return 1;
  }
  for (int kind = 1; kind <= 5; ++kind) {
    const QString path = folder + "/Title" + QString::number(kind) + ".png";
    if (!DrawTitle(kNames[kind]).save(path, "PNG")) {
      std::fprintf(stderr, "make_effect_titles: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
