// The help binding: F1 opens a window's topic, a missing page says so, and after Help_Close F1
// opens nothing. The pages are the ones built beside the programs.
#include "composer/shell/help_binding.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/ui/help_window.h"
#include "tests/common/suite_variable.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

// The test program's help folder holds the composer's pages under its own program name.
class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path pages = fs::path(SuiteVariable("SUITE_BIN_DIR")) / "help" / "songloom";
    folder_ = fs::path(ProgramFolder()) / "help" / ProgramName();
    fs::create_directories(folder_);
    fs::copy(pages, folder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  QtTestApp app;
  std::filesystem::path folder_;
};

void PressF1(QWidget& window, QWidget& focus) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  focus.setFocus();
  QTest::keyClick(&focus, Qt::Key_F1);
}

TEST_F(Help, F1OpensTheWindowsTopicOrTheNotAvailablePage) {
  Help_Init();
  QDialog window;
  window.setProperty(ui::kHelpTopicProperty, 870);
  auto* edit = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(edit);
  PressF1(window, *edit);
  ASSERT_NE(ui::HelpWindow(), nullptr);
  EXPECT_TRUE(ui::HelpWindow()->isVisible());
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Shortcut Keys"));

  window.setProperty(ui::kHelpTopicProperty, 4242);
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Help topic 4242 is not available"));

  // A window without a topic gets the contents.
  window.setProperty(ui::kHelpTopicProperty, QVariant());
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Songloom Help"));

  // After Help_Close F1 opens nothing.
  ui::HelpWindow()->hide();
  Help_Close();
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_FALSE(ui::HelpWindow()->isVisible());
}

TEST_F(Help, AHelpButtonActsAsF1) {
  Help_Init();
  QDialog window;
  window.setProperty(ui::kHelpTopicProperty, 1020);
  auto* edit = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(edit);
  window.show();
  SendF1(&window);
  ASSERT_NE(ui::HelpWindow(), nullptr);
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Tutorial"));
  Help_Close();
}

}  // namespace
