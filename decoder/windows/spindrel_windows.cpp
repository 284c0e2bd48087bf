// libspindrel_windows.so: the decoder's windows, loaded only when there is a display: the
// progress window, the message boxes and the busy pointer, and the test window that only a
// probe opens.
#include "decoder/windows/test_frm.h"
#include "shared_windows/batch_windows.h"

using namespace shared_windows;

extern "C" [[gnu::visibility("default")]] platform::WindowSide* OpenWindowSide(int& argc,
                                                                               char** argv) {
  return new BatchWindows(argc, argv,
                          {.Title = "Spindrel", .StepRunsEvents = true, .ShowsBusyPointer = true});
}

extern "C" [[gnu::visibility("default")]] QWidget* OpenTestFrm(spindrel::TestFrmHost& host) {
  auto* window = new spindrel::TestFrm(host);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}
