// The decoder's test window, opened from its window library by name on the work of a decoder
// command line, as no path of the program opens it.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "decoder/file_list.h"
#include "decoder/test_frm_host.h"
#include "platform/progress_view.h"
#include "platform/shared_library.h"
#include "tests/common/suite_variable.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace platform;
using namespace spindrel;

// Turns the arguments after the picture's name into a decoder command line, parses it into a work
// and lets the window library open its test window on that work. The window is grabbed, then
// closed and deleted while the library and the host still exist.
int SpindrelShot(const std::string& what, const ShotArgs& args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: window_shot %s OUT.png [KEY=VALUE...]\n", what.c_str());
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication keeps referring to argc and argv, so both are locals that outlive it.
  int argc = 1;
  char name[] = "window_shot";
  char* argv[] = {name, nullptr};
  const QApplication app(argc, argv);

  std::string command_line;
  // "A=1" and "B=2" become "A=1 B=2 ", with a trailing space.
  for (std::size_t i = 1; i < args.size(); ++i) command_line += args[i] + " ";
  DecodeWork work = ParseCommandLine(command_line);
  StderrProgressView progress;
  BatchTestFrmHost host(work, progress);
  SharedLibrary windows(SuiteVariable("SUITE_BIN_DIR") + "/libspindrel_windows.so");
  QWidget* window = windows.Bind<OpenTestFrmFunction>(kOpenTestFrm)(host);
  const bool saved = window->grab().save(QString::fromStdString(args[0]), "PNG");
  window->close();
  // No event loop runs here, so a deletion posted by close has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!saved) {
    std::fprintf(stderr, "window_shot: cannot write %s\n", args[0].c_str());
    return 1;
  }
  return 0;
}
