// The window side of a batch program: the application, its message boxes and the progress
// window, made inside the program's window library.
#pragma once

#include <QApplication>
#include <memory>

#include "platform/ui/busy_cursor.h"
#include "platform/ui/message_box_sink.h"
#include "platform/window_side.h"

namespace shared_windows {

using namespace platform;

struct BatchWindowsLook {
  const char* Title;  // the program's title: message boxes and the progress window show it
  // The decoder lets waiting window events run at every new step text and shows the busy
  // pointer while it works; the extractor does neither.
  bool StepRunsEvents = false;
  bool ShowsBusyPointer = false;
};

class BatchWindows final : public WindowSide {
 public:
  // Starts the application on the program's arguments, which must outlive it.
  BatchWindows(int& argc, char** argv, const BatchWindowsLook& look);
  ~BatchWindows() override;

  ProgressView& Progress() override { return *progress_; }
  MessageSink& Messages() override { return boxes_; }
  BusyPointerView* BusyPointer() override { return look_.ShowsBusyPointer ? &busy_ : nullptr; }

 private:
  BatchWindowsLook look_;
  QApplication app_;
  ui::MessageBoxSink boxes_;
  ui::BusyCursor busy_;
  std::unique_ptr<ProgressView> progress_;
};

}  // namespace shared_windows
