// The arrangement window's design pictures.
#include "composer/arrangement/design_pictures.h"

#include "platform/files.h"

namespace songloom {

// Locates the window's pictures beside the program and loads one by name, giving a plain black
// picture when that fails.
std::string TracksPictureFolder() {
  return platform::ProgramFolder() + "/pictures/TracksFrm";
}

QImage TracksPicture(const std::string& folder, const std::string& name, QSize fallback) {
  QImage picture(QString::fromStdString(folder + "/" + name + ".png"));
  // Null also for a file that exists but cannot be decoded.
  if (picture.isNull()) {
    picture = QImage(fallback, QImage::Format_RGB32);
    picture.fill(Qt::black);
  }
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace songloom
