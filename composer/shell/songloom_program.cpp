// The composer program: the application, its message boxes, the start-up and the event loop.
#include <QApplication>
#include <string>

#include "composer/shell/composer_windows.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/startup_main.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/ui/message_box_sink.h"

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  QApplication app(argc, argv);
  // The program's title, which boxes without a title of their own show. Not the display name:
  // the window system would append that to every caption.
  QApplication::setApplicationName("Songloom");
  QApplication::setQuitOnLastWindowClosed(false);
  platform::ui::MessageBoxSink message_boxes;
  platform::SetMessageSink(&message_boxes);

  // The argument text as the system passes it: everything after the program's name.
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += (i > 1 ? " " : "") + std::string(argv[i]);

  songloom::ComposerWindows windows;
  if (!songloom::Main(arguments)) return 1;
  const int code = QApplication::exec();
  delete songloom::MainForm();
  platform::SetMessageSink(nullptr);
  return code;
}
