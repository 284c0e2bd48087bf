// make_button_pictures FOLDER...: writes every picture button's design picture as <key>.png into
// each FOLDER (the programs' folder and the tests' folders each get a "buttons" folder).
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "support/button_pictures/button_artwork.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_button_pictures FOLDER...\n");
    return 2;
  }
  // The letters on the buttons need the font database; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::vector<support::ButtonArtwork> pictures = support::DrawButtonPictures();
  for (int i = 1; i < argc; ++i) {
    const QString folder = QString::fromLocal8Bit(argv[i]);
    if (!QDir().mkpath(folder)) {
      std::fprintf(stderr, "make_button_pictures: cannot make %s\n", argv[i]);
      return 1;
    }
    for (const support::ButtonArtwork& art : pictures) {
      const QString path = folder + "/" + QString::fromStdString(art.Key) + ".png";
      if (!art.Picture.save(path, "PNG")) {
        std::fprintf(stderr, "make_button_pictures: cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
  }
  return 0;
}
