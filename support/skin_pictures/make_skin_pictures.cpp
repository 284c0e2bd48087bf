// make_skin_pictures FOLDER: writes the skin pictures into FOLDER/16bit (every key) and
// FOLDER/256 (the keys of the 256-colour set, 8-bit indexed), each <key>.png at its size.
#include <QDir>
#include <QImage>
#include <QVector>
#include <cstdio>
#include <string>

#include "composer/skin/skin_keys.h"
#include "support/skin_pictures/skin_artwork.h"

using namespace songloom;
using namespace support;

namespace {

// A fixed 256-colour palette: a 6 x 6 x 6 cube (pure black first) and 40 greys.
QVector<QRgb> Palette256() {
  QVector<QRgb> colours;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) colours.push_back(qRgb(r * 51, g * 51, b * 51));
    }
  }
  for (int i = 1; i <= 40; ++i) colours.push_back(qRgb(i * 6, i * 6, i * 6));
  return colours;
}

bool WriteSet(const QString& folder, SkinSet set) {
  const QString dir = folder + "/" + QString::fromStdString(SkinSetFolder(set));
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "make_skin_pictures: cannot make %s\n", qPrintable(dir));
    return false;
  }
  for (const SkinKey& key : SkinSetKeys(set)) {
    QImage picture = DrawSkinPicture(key.Key, key.Width, key.Height);
    if (picture.isNull()) {
      std::fprintf(stderr, "make_skin_pictures: no artwork for %s\n", key.Key);
      return false;
    }
    if (set == SkinSet::Colors256) {
      picture = picture.convertToFormat(QImage::Format_Indexed8, Palette256(),
                                        Qt::ThresholdDither | Qt::AvoidDither);
    }
    const QString path = dir + "/" + key.Key + ".png";
    if (!picture.save(path, "PNG")) {
      std::fprintf(stderr, "make_skin_pictures: cannot write %s\n", qPrintable(path));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_skin_pictures FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  return WriteSet(folder, SkinSet::Bits16) && WriteSet(folder, SkinSet::Colors256) ? 0 : 1;
}
