// The children's composer program: the application, its message boxes and picture reader, the
// window pictures, the start-up road and the event loop.
#include <QApplication>

#include "kids/engine/process_values.h"
#include "kids/engine/start_up.h"
#include "kids/ui/kids_dialogs.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/main_frm.h"
#include "platform/files.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/help_window.h"
#include "platform/ui/image_picture_reader.h"
#include "platform/ui/message_box_sink.h"

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  QApplication app(argc, argv);
  // The program's title, which boxes without a title of their own show. Not the display name:
  // the window system would append that to every caption.
  QApplication::setApplicationName("Totloom");
  QApplication::setQuitOnLastWindowClosed(false);
  platform::ui::MessageBoxSink message_boxes;
  platform::SetMessageSink(&message_boxes);
  platform::ui::ImagePictureReader picture_reader;
  platform::SetPictureFileReader(&picture_reader);
  platform::ui::BusyCursor busy_cursor;
  platform::SetBusyPointerView(&busy_cursor);

  const std::string folder = platform::ProgramFolder();
  totloom::KidsPictures pictures;
  if (const platform::Outcome loaded = pictures.Load(folder + "/pictures/totloom"); !loaded) {
    platform::ShowMessage(loaded.Reason, "Totloom");
    return 1;
  }
  totloom::MainFrm window(pictures);
  totloom::KidsDialogs dialogs(&window, pictures);
  totloom::SetMainWindowView(&window);
  totloom::SetDialogsView(&dialogs);
  platform::ui::BindHelpFolder(folder + "/help/totloom", 100);
  if (!totloom::Main(folder, "totloom")) return 1;
  const int code = QApplication::exec();
  totloom::SetDialogsView(nullptr);
  totloom::SetMainWindowView(nullptr);
  platform::SetBusyPointerView(nullptr);
  platform::SetPictureFileReader(nullptr);
  platform::SetMessageSink(nullptr);
  return code;
}
