// The installed_reader picture file reader.
#include "platform/picture_file.h"

namespace platform {

namespace {

PictureFileReader* installed_reader = nullptr;

}  // namespace

void SetPictureFileReader(PictureFileReader* reader) {
  installed_reader = reader;
}

bool ReadPictureFile(const std::string& path, PicturePixels& pixels) {
  return installed_reader != nullptr && installed_reader->Read(path, pixels);
}

}  // namespace platform
