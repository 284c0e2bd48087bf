// The About box: its status-bar tips, the one given on a click in the ownership texts included.
#include "composer/shell/about_frm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/composer/shell/recording_windows.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;

namespace {

// Moves and clicks the mouse over a real About_Frm and checks which tip reaches the main window. A
// RecordingMother installed for the length of a test stands in for that window and keeps the
// latest text in Tip.
class AboutFrmTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallMotherWindow(&mother); }
  // Runs before the members are destroyed, so the installed pointer never outlives mother.
  void TearDown() override { InstallMotherWindow(nullptr); }

  // Declared first so that it exists before, and is destroyed after, the other members.
  QtTestApp app;
  CallLog log;
  RecordingMother mother{log};
};

TEST_F(AboutFrmTest, TipsOverItsParts) {
  About_Frm about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const struct {
    QWidget* Control;
    const char* Tip;
  } cases[] = {
      {.Control = about.InfoTxt, .Tip = "Contact info."},
      {.Control = about.open_lbl, .Tip = "Version"},
      {.Control = about.WebSiteLbl, .Tip = "Click to visit our web site"},
      {.Control = about.ch, .Tip = "Ownership of this software"},
      {.Control = about.OK, .Tip = ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tip);
    // The marker shows that the empty tip of OK was really sent, not just left over.
    mother.Tip = "(none)";
    QTest::mouseMove(c.Control, QPoint(4, 4));
    EXPECT_EQ(mother.Tip, c.Tip);
  }
  EXPECT_TRUE(about.grab().save(QDir::temp().filePath("About_Frm.png")));
}

TEST_F(AboutFrmTest, AClickInTheOwnershipTextsNamesTheAuthorAndLeavesThemUnedited) {
  About_Frm about;
  about.show();
  about.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
  // A QPlainTextEdit receives mouse events through its viewport, so the click goes there.
  QTest::mouseClick(about.ch->viewport(), Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(mother.Tip, "Author");
  // Focus on OK shows the click did not leave the cursor in the text.
  EXPECT_TRUE(about.OK->hasFocus());
}

}  // namespace
