// Spindrel: makes a wave file of every instrument of the listed instrument files. With a display
// it shows the progress window, message boxes and the busy pointer; without one it writes
// messages and progress to standard error and never waits.
#include <QApplication>
#include <string>

#include "decoder/batch_run.h"
#include "platform/busy_pointer.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/progress_view.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/display.h"
#include "platform/ui/message_box_sink.h"
#include "shared_windows/status_frm.h"

using namespace platform::ui;
using namespace platform;
using namespace shared_windows;

namespace {

// The progress window, whose every new step text also lets waiting window events run.
class EventRunningProgress final : public ProgressView {
 public:
  void Show() override { window_.Show(); }
  void Hide() override { window_.Hide(); }
  void SetInfo(const std::string& text) override { window_.SetInfo(text); }
  void SetStatus(const std::string& text) override {
    window_.SetStatus(text);
    QApplication::processEvents();
  }

 private:
  Status_Frm& window_ = Status_Frm::Instance();
};

}  // namespace

int main(int argc, char** argv) {
  // Every instrument's list and image of megabytes comes and goes.
  KeepFreedMemory();
  std::string command_line;
  for (int i = 1; i < argc; ++i) command_line += std::string(i > 1 ? " " : "") + argv[i];

  if (!HasDisplay()) {
    StderrProgressView progress;
    return spindrel::Main(command_line, progress);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Spindrel");
  MessageBoxSink boxes;
  SetMessageSink(&boxes);
  BusyCursor busy;
  SetBusyPointerView(&busy);
  EventRunningProgress progress;
  const int status = spindrel::Main(command_line, progress);
  SetBusyPointerView(nullptr);
  SetMessageSink(nullptr);
  return status;
}
