// The installed picture file reader.
#include "platform/picture_file.h"

namespace platform {

namespace {

PictureFileReader* installed = nullptr;

}  // namespace

void SetPictureFileReader(PictureFileReader* reader) {
  installed = reader;
}

bool ReadPictureFile(const std::string& path, PicturePixels& pixels) {
  return installed != nullptr && installed->Read(path, pixels);
}

}  // namespace platform
