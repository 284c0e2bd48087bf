// libdecantor_windows.so: the extractor's windows, loaded only when there is a display.
#include "shared_windows/batch_windows.h"

using namespace shared_windows;

extern "C" [[gnu::visibility("default")]] platform::WindowSide* OpenWindowSide(int& argc,
                                                                               char** argv) {
  return new BatchWindows(argc, argv, {.Title = "Decantor"});
}
