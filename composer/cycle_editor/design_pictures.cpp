// The editor's design pictures.
#include "composer/cycle_editor/design_pictures.h"

#include "platform/files.h"

namespace songloom {

std::string DesignPictureFolder() {
  return platform::ProgramFolder() + "/pictures/TrackSrcFrm";
}

QImage DesignPicture(const std::string& folder, const std::string& name, int32_t width,
                     int32_t height) {
  QImage picture(QString::fromStdString(folder + "/" + name + ".png"));
  // A file that is absent or cannot be decoded gives a null image, so it takes the same grey path
  // as a wrong size.
  if (picture.isNull() || picture.width() != width || picture.height() != height) {
    picture = QImage(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
  }
  // Callers get one pixel format whatever the file held; an alpha channel is not kept.
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace songloom
