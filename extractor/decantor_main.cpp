// Decantor: decodes the Ogg files of a list into WAVE files. With a display it shows the
// progress window and message boxes from its window library; without one it writes both to
// standard error and loads no window system.
#include <string>

#include "extractor/extract_wave_files.h"
#include "extractor/vorbhatch_decoder.h"
#include "platform/files.h"
#include "platform/window_side.h"

using namespace platform;
using namespace decantor;

int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) command_line += std::string(i > 1 ? " " : "") + argv[i];
  VorbhatchDecoder decoder(ProgramFolder() + "/libvorbhatch.so");
  return RunBatch(ProgramFolder() + "/libdecantor_windows.so", argc, argv,
                  [&](ProgressView& progress) { return Main(command_line, decoder, progress); });
}
