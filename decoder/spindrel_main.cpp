// Spindrel: makes a wave file of every instrument of the listed instrument files. With a display
// it shows the progress window, message boxes and the busy pointer from its window library;
// without one it writes messages and progress to standard error, never waits and loads no
// window system.
#include <string>

#include "decoder/batch_run.h"
#include "platform/files.h"
#include "platform/memory_policy.h"
#include "platform/window_side.h"

using namespace platform;

int main(int argc, char** argv) {
  // Every instrument's list and image of megabytes comes and goes.
  KeepFreedMemory();
  std::string command_line;
  for (int i = 1; i < argc; ++i) command_line += std::string(i > 1 ? " " : "") + argv[i];
  return RunBatch(ProgramFolder() + "/libspindrel_windows.so", argc, argv,
                  [&](ProgressView& progress) { return spindrel::Main(command_line, progress); });
}
