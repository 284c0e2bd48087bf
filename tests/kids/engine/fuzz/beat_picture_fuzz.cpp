// Fuzz entry: any bytes as a beat's picture file in the beat library, read through the picture
// reader that the children's composer installs (Qt's image loader, any format it knows).
#include <QtGlobal>
#include <string_view>

#include "kids/engine/picture.h"
#include "kids/engine/process_values.h"
#include "platform/ui/image_picture_reader.h"
#include "tests/common/fuzz/fuzz_entry.h"
#include "tests/kids/engine/fuzz/kids_fuzz_folders.h"

using namespace totloom;

// Qt's image plugins keep thread-local storage that the leak checker cannot walk when the
// process ends (it stops with a fatal error of its own); leaks are not what this entry is for.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  UseFuzzFolderAsProgramFolder();
  static platform::ui::ImagePictureReader reader;
  SetPictureFileReader(&reader);
  // Qt's warnings about damaged pictures go nowhere, as in the program's windows.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PictureType picture;
  LoadPictureFile(picture, WriteFuzzInput(bytes, "Kids/Beats/Fuzz.bmp"));
  return 0;
}
