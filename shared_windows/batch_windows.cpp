// The batch programs' windows on Qt.
#include "shared_windows/batch_windows.h"

#include "shared_windows/status_frm.h"

namespace shared_windows {

namespace {

// The progress window, whose every new step text may also let waiting window events run.
class StatusProgress final : public ProgressView {
 public:
  explicit StatusProgress(bool step_runs_events) : step_runs_events_(step_runs_events) {}

  void Show() override { window_.Show(); }
  void Hide() override { window_.Hide(); }
  void SetInfo(const std::string& text) override { window_.SetInfo(text); }
  void SetStatus(const std::string& text) override {
    window_.SetStatus(text);
    if (step_runs_events_) QApplication::processEvents();
  }

 private:
  Status_Frm& window_ = Status_Frm::Instance();
  bool step_runs_events_;
};

}  // namespace

BatchWindows::BatchWindows(int& argc, char** argv, const BatchWindowsLook& look)
    : look_(look), app_(argc, argv) {
  // The program's title, which boxes without a title of their own show. Not the display name:
  // the window system would append that to every caption.
  QApplication::setApplicationName(look_.Title);
  progress_ = std::make_unique<StatusProgress>(look_.StepRunsEvents);
}

// The progress view goes before the application, which takes the progress window with it.
BatchWindows::~BatchWindows() {
  progress_.reset();
}

}  // namespace shared_windows
