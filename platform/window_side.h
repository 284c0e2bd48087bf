// The windows of a batch program, kept in a shared library of their own that the program loads
// by name only when there is a display: without one the program loads no window system at all.
#pragma once

#include <functional>
#include <string>

#include "platform/busy_pointer.h"
#include "platform/message_sink.h"
#include "platform/progress_view.h"

namespace platform {

// What a window library gives its program: the progress window, the message boxes and, where
// the program shows one, the busy pointer. The program installs them while its work runs and
// destroys the side before the library is closed.
class WindowSide {
 public:
  virtual ~WindowSide() = default;
  virtual ProgressView& Progress() = 0;
  virtual MessageSink& Messages() = 0;
  // Null when the program shows no busy pointer.
  virtual BusyPointerView* BusyPointer() = 0;
};

// The function every window library exports under this name: it starts the window system on
// the program's arguments and makes the side.
inline constexpr char kOpenWindowSide[] = "OpenWindowSide";
using OpenWindowSideFunction = WindowSide*(int& argc, char** argv);

// Runs the work with the views of the window library at library_path when there is a display,
// and with the standard-error views when there is none. A library that cannot be loaded is
// reported on standard error and the work runs without windows. Returns the work's status.
int RunBatch(const std::string& library_path, int& argc, char** argv,
             const std::function<int(ProgressView&)>& work);

}  // namespace platform
