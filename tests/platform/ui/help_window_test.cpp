// The help window: opened from a modal dialog, it takes clicks and scrolls while the dialog is
// still open, as it does from any other window.
#include "platform/ui/help_window.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <memory>

#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace platform::ui;

namespace {

// A click on the help window's scroll bar, below its handle: through the window system, where
// a window that a modal dialog blocks loses it.
bool ClickPagesDown(QTextBrowser& help) {
  QScrollBar* bar = help.verticalScrollBar();
  const int before = bar->value();
  const QPoint below_handle = bar->mapTo(&help, QPoint(bar->width() / 2, bar->height() - 24));
  QTest::mouseClick(help.windowHandle(), Qt::LeftButton, Qt::NoModifier, below_handle);
  return bar->value() > before;
}

TEST(HelpWindow, OpenedFromAModalDialogItTakesClicksWhileTheDialogIsOpen) {
  QtTestApp app;
  ScopedTempDir pages;
  std::string page = "<html><body><h1>Long page</h1>";
  for (int line = 1; line <= 200; ++line) page += "<p>Line " + std::to_string(line) + "</p>";
  WriteTextFile(pages.File("7.html"), page + "</body></html>");
  BindHelpFolder(pages.Path(), 7);

  auto dialog = std::make_unique<QDialog>();
  bool scrolled = false;
  bool still_modal = false;
  WhenModalOpens([&](QWidget* modal) {
    SendF1(modal);
    QTextBrowser* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    scrolled = ClickPagesDown(*help);
    still_modal = QApplication::activeModalWidget() == modal;
    modal->close();
  });
  dialog->exec();
  EXPECT_TRUE(scrolled);
  EXPECT_TRUE(still_modal);
  // The help window outlives the dialog.
  dialog.reset();
  QApplication::processEvents();
  EXPECT_TRUE(HelpWindow()->isVisible());
  EXPECT_TRUE(ClickPagesDown(*HelpWindow()));
  BindHelpFolder("", 7);
}

}  // namespace
