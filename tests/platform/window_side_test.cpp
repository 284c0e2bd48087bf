// A batch program's window library: loaded by name only when there is a display, its views in
// place while the work runs and gone afterwards; without it the work runs on standard error.
#include "platform/window_side.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/shared_library.h"

using namespace platform;

namespace {

class RunBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("DISPLAY");
    // Held here as well, the library stays loaded after RunBatch lets it go.
    log_ = library_.Bind<std::vector<std::string>*()>("FakeWindowLog")();
    log_->clear();
  }

  int Run(const std::string& library, const std::function<int(ProgressView&)>& work) {
    return RunBatch(library, argc_, argv_, work);
  }

  SharedLibrary library_{FAKE_WINDOW_LIBRARY};
  std::vector<std::string>* log_ = nullptr;
  int argc_ = 1;
  char name_[8] = "program";
  char* argv_[2] = {name_, nullptr};
};

TEST_F(RunBatchTest, WithADisplayTheWorkRunsOnTheLibrarysViewsAndTheyGoAfterwards) {
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  const int status = Run(FAKE_WINDOW_LIBRARY, [&](ProgressView& progress) {
    progress.SetStatus(" step");
    ShowMessage("problem", "");
    const BusyPointerScope busy;
    return 7;
  });
  EXPECT_EQ(status, 7);
  ShowMessage("after the run", "");
  const BusyPointerScope busy;
  EXPECT_EQ(*log_, (std::vector<std::string>{"opened for program of 1", "status  step",
                                             "message problem", "busy", "restored", "closed"}));
}

struct WithoutWindowsCase {
  const char* platform;
  const char* library;  // nullptr: the fake library
};

TEST_F(RunBatchTest, WithoutADisplayOrWithoutTheLibraryTheWorkRunsOnStandardError) {
  const WithoutWindowsCase cases[] = {
      {.platform = "offscreen", .library = nullptr},
      {.platform = "minimal", .library = nullptr},
      {.platform = "xcb", .library = "/nowhere/libmissing_windows.so"},
  };
  for (const WithoutWindowsCase& c : cases) {
    ::setenv("QT_QPA_PLATFORM", c.platform, 1);
    bool on_standard_error = false;
    const int status =
        Run(c.library ? c.library : FAKE_WINDOW_LIBRARY, [&](ProgressView& progress) {
          on_standard_error = dynamic_cast<StderrProgressView*>(&progress) != nullptr;
          ShowMessage("problem", "");
          return 3;
        });
    EXPECT_EQ(status, 3) << c.platform;
    EXPECT_TRUE(on_standard_error) << c.platform;
    EXPECT_TRUE(log_->empty()) << c.platform;
  }
}

}  // namespace
