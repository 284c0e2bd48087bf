// Decantor: decodes the Ogg files of a list into WAVE files. With a display it shows the
// progress window and message boxes; without one it writes both to standard error.
#include <QApplication>
#include <memory>
#include <string>

#include "extractor/extract_wave_files.h"
#include "extractor/vorbhatch_decoder.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/progress_view.h"
#include "platform/ui/display.h"
#include "platform/ui/message_box_sink.h"
#include "shared_windows/status_frm.h"

using namespace platform::ui;
using namespace platform;
using namespace shared_windows;
using namespace decantor;

int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) command_line += std::string(i > 1 ? " " : "") + argv[i];
  VorbhatchDecoder decoder(ProgramFolder() + "/libvorbhatch.so");

  if (!HasDisplay()) {
    StderrProgressView progress;
    return Main(command_line, decoder, progress);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Decantor");
  MessageBoxSink boxes;
  SetMessageSink(&boxes);
  const int status = Main(command_line, decoder, Status_Frm::Instance());
  SetMessageSink(nullptr);
  return status;
}
