// make_kids_pictures FOLDER STARS: writes every children's window picture as FOLDER/<key>.png
// at its size, and the stock star pictures of tunes into STARS.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <span>

#include "kids/ui/picture_keys.h"
#include "support/kids_pictures/kids_artwork.h"

using namespace totloom;

namespace {

// Draws each listed picture and saves it, stopping with exit code 1 at the first failure so that a
// build cannot go on with a picture lacking. After making both folders, main writes the stars,
// then the buttons in their states, then the three tables of single pictures. Write checks a
// picture's size against its table before saving it.
bool Write(const QString& folder, const QString& key, int width, int height) {
  const QImage picture = support::DrawKidsPicture(key, width, height);
  const QString path = folder + "/" + key + ".png";
  if (picture.isNull() || picture.size() != QSize(width, height)) {
    std::fprintf(stderr, "make_kids_pictures: no artwork for %s\n", qPrintable(key));
    return false;
  }
  if (!picture.save(path, "PNG")) {
    std::fprintf(stderr, "make_kids_pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_kids_pictures FOLDER STARS\n");
    return 2;
  }
  // The words are drawn with a font: the offscreen platform gives fonts without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt reads the platform variable while this object is built, so the variable has to be set
  // first; the object must also exist before any text is drawn.
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString stars = QString::fromLocal8Bit(argv[2]);
  for (const QString& made : {folder, stars}) {
    if (!QDir().mkpath(made)) {
      std::fprintf(stderr, "make_kids_pictures: cannot make %s\n", qPrintable(made));
      return 1;
    }
  }
  for (int index = 1; index <= support::kStarPictures; ++index) {
    const QString path = stars + "/Star" + QString::number(index) + ".bmp";
    if (!support::DrawStarPicture(index).save(path, "BMP")) {
      std::fprintf(stderr, "make_kids_pictures: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  for (const ImageButtonKey& button : kImageButtonKeys) {
    for (size_t state = 0; state < kButtonStateWords.size(); ++state) {
      // Relies on the order of kButtonStateWords: the word at index 3 is the pressed-on one. A
      // button without that state gets three files, not four.
      if (state == 3 && !button.HasPressedOn) continue;
      if (!Write(folder, QString(button.Name) + kButtonStateWords[state], button.Width,
                 button.Height)) {
        return 1;
      }
    }
  }
  for (const auto& table : {std::span<const PictureKey>(kStoredPictureKeys),
                            std::span<const PictureKey>(kAudioPictureKeys),
                            std::span<const PictureKey>(kTuneEditPictureKeys)}) {
    for (const PictureKey& stored : table) {
      if (!Write(folder, stored.Key, stored.Width, stored.Height)) return 1;
    }
  }
  return 0;
}
