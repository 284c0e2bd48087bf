// The decoder's test window, opened from its window library by name as the window probe opens
// it: the boxes show the command line's values, Decode copies them back before the batch runs,
// and closing the window ends the client.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "decoder/test_frm_host.h"
#include "platform/shared_library.h"
#include "tests/common/suite_variable.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace platform;
using namespace spindrel;

namespace {

class RecordingHost final : public TestFrmHost {
 public:
  CommandLineValues& Values() override { return values; }
  void GenerateWaveFiles() override { runs.push_back(values); }
  void TerminateClient() override { ++terminated; }

  CommandLineValues values;
  std::vector<CommandLineValues> runs;  // the values as each batch run found them
  int terminated = 0;
};

class TestFrmTest : public ::testing::Test {
 protected:
  QWidget* Open() { return windows_.Bind<OpenTestFrmFunction>(kOpenTestFrm)(host_); }
  QLineEdit* Box(QWidget* window, const char* name) {
    auto* box = window->findChild<QLineEdit*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
  }

  QtTestApp app_;
  SharedLibrary windows_{SuiteVariable("SUITE_BIN_DIR") + "/libspindrel_windows.so"};
  RecordingHost host_;
};

TEST_F(TestFrmTest, ShowsTheValuesDecodesWithTheBoxesAndEndsTheClientWhenClosed) {
  host_.values = {.InstrumentFile = "/in/demo.qvins", .TargetFolder = "/out", .Password = "key"};
  const QPointer<QWidget> window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "TestFrm");
  EXPECT_EQ(Box(window, "FileNameTxt")->text(), "/in/demo.qvins");
  EXPECT_EQ(Box(window, "TargetFolderTxt")->text(), "/out");
  EXPECT_EQ(Box(window, "PasswordTxt")->text(), "key");

  Box(window, "FileNameTxt")->setText("/in/other.qvins");
  Box(window, "PasswordTxt")->setText("");
  window->findChild<QPushButton*>("DecodeBtn")->click();
  const CommandLineValues typed{
      .InstrumentFile = "/in/other.qvins", .TargetFolder = "/out", .Password = ""};
  EXPECT_EQ(host_.runs, std::vector<CommandLineValues>{typed});
  EXPECT_EQ(host_.terminated, 0);

  window->close();
  EXPECT_EQ(host_.terminated, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

}  // namespace
