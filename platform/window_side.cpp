// Loading a batch program's window library when there is a display.
#include "platform/window_side.h"

#include <cstdio>
#include <memory>

#include "platform/app_error.h"
#include "platform/display.h"
#include "platform/shared_library.h"

namespace platform {

namespace {

int RunWithoutWindows(const std::function<int(ProgressView&)>& work) {
  StderrProgressView progress;
  return work(progress);
}

// Installs the side's views for its lifetime and takes them away again however the work ends.
class ViewsInstalled {
 public:
  explicit ViewsInstalled(WindowSide& side) {
    SetMessageSink(&side.Messages());
    SetBusyPointerView(side.BusyPointer());
  }
  ~ViewsInstalled() {
    SetBusyPointerView(nullptr);
    SetMessageSink(nullptr);
  }
  ViewsInstalled(const ViewsInstalled&) = delete;
  ViewsInstalled& operator=(const ViewsInstalled&) = delete;
};

}  // namespace

int RunBatch(const std::string& library_path, int& argc, char** argv,
             const std::function<int(ProgressView&)>& work) {
  if (!HasDisplay()) return RunWithoutWindows(work);
  SharedLibrary library(library_path);
  std::unique_ptr<WindowSide> side;
  try {
    side.reset(library.Bind<OpenWindowSideFunction>(kOpenWindowSide)(argc, argv));
  } catch (const AppError& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return RunWithoutWindows(work);
  }
  const ViewsInstalled installed(*side);
  return work(side->Progress());
}

}  // namespace platform
