// Guide notes, answered by a timer while the note waits modally.
#include "composer/shell/user_guide.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "composer/shell/shell_globals.h"
#include "platform/ini_file.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

enum class Close { OkTicked, OkUnticked, TitleBar };

struct Seen {
  QString Text;
  bool Checked = false;
  bool Enabled = false;
};

// Answers the next note and records what it showed.
void AnswerNote(Close how, std::vector<Seen>& seen) {
  WhenModalOpens([how, &seen](QWidget* modal) {
    auto* note = dynamic_cast<UserGuideFrm*>(modal);
    ASSERT_NE(note, nullptr);
    seen.push_back(
        {note->GuideLbl->text(), note->IKnowChk->isChecked(), note->IKnowChk->isEnabled()});
    if (how == Close::TitleBar) {
      note->IKnowChk->setChecked(true);
      note->close();
      return;
    }
    if (how == Close::OkTicked) note->IKnowChk->setChecked(true);
    note->OkBtn->click();
  });
}

class UserGuide : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(UserGuideIniPath().c_str());
    UserGuideOn = true;
    // The count of notes ticked one after another lasts the whole run: a note closed without
    // the tick starts it again, so that each test counts its own.
    std::vector<Seen> seen;
    std::string id;
    AnswerNote(Close::OkUnticked, seen);
    UserGuide_Show("A note closed without the tick", id, false);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(UserGuideDismissalCount(), 0);
  }
  void TearDown() override { std::remove(UserGuideIniPath().c_str()); }
  QtTestApp app;
};

std::string Known(const std::string& id) {
  return ReadIniFile("I Know", id, "No", UserGuideIniPath());
}

TEST_F(UserGuide, OffShowsNothingAndTouchesNoFile) {
  UserGuideOn = false;
  std::string id;
  UserGuide_Show("A note", id, true);
  EXPECT_EQ(std::fopen(UserGuideIniPath().c_str(), "r"), nullptr);
  EXPECT_EQ(UserGuideDismissalCount(), 0);
}

TEST_F(UserGuide, TickedNoteIsDismissedUnderItsTextPrefix) {
  std::vector<Seen> seen;
  const std::string text(60, 'x');
  std::string id;
  AnswerNote(Close::OkTicked, seen);
  UserGuide_Show(text, id, false);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].Checked);
  EXPECT_TRUE(seen[0].Enabled);
  EXPECT_EQ(id, std::string(50, 'x'));
  EXPECT_EQ(Known(id), "Yes");
  EXPECT_EQ(UserGuideDismissalCount(), 1);

  // Another text sharing those 50 characters counts as the same note: not shown.
  std::string other_id;
  UserGuide_Show(std::string(50, 'x') + "yyyy", other_id, false);
  EXPECT_EQ(seen.size(), 1u);

  // Forced: shown ticked and disabled; closing adds 1 and writes "Yes" again.
  AnswerNote(Close::OkUnticked, seen);
  UserGuide_Show(text, id, true);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].Checked);
  EXPECT_FALSE(seen[1].Enabled);
  EXPECT_EQ(UserGuideDismissalCount(), 2);
  EXPECT_EQ(Known(id), "Yes");
}

TEST_F(UserGuide, GivenIdIsTheKey) {
  std::vector<Seen> seen;
  std::string id = "MyNote";
  AnswerNote(Close::OkTicked, seen);
  UserGuide_Show("Some text", id, false);
  EXPECT_EQ(id, "MyNote");
  EXPECT_EQ(Known("MyNote"), "Yes");
}

TEST_F(UserGuide, FiveTicksBringTheSuggestionAndOtherClosesReset) {
  std::vector<Seen> seen;
  for (int i = 1; i <= 4; ++i) {
    std::string id;
    AnswerNote(Close::OkTicked, seen);
    UserGuide_Show("Note " + std::to_string(i), id, false);
  }
  EXPECT_EQ(UserGuideDismissalCount(), 4);
  // The fifth tick: the suggestion follows; its own tick shows nothing more.
  {
    std::string id;
    AnswerNote(Close::OkTicked, seen);
    // The suggestion opens after the fifth note has gone.
    QTimer::singleShot(0, [&seen] { AnswerNote(Close::OkTicked, seen); });
    UserGuide_Show("Note 5", id, false);
  }
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(seen[5].Text.startsWith("If you dont like to see this guide message at all"));
  EXPECT_EQ(UserGuideDismissalCount(), 6);

  // An unticked note resets the count, and so does the title bar's close.
  std::string id;
  AnswerNote(Close::OkUnticked, seen);
  UserGuide_Show("Note 6", id, false);
  EXPECT_EQ(UserGuideDismissalCount(), 0);
  EXPECT_EQ(Known(id), "No");
  std::string id7;
  AnswerNote(Close::OkTicked, seen);
  UserGuide_Show("Note 7", id7, false);
  EXPECT_EQ(UserGuideDismissalCount(), 1);
  std::string id8;
  AnswerNote(Close::TitleBar, seen);
  UserGuide_Show("Note 8", id8, false);
  EXPECT_EQ(UserGuideDismissalCount(), 0);
  EXPECT_EQ(Known(id8), "No");
}

TEST_F(UserGuide, NoteLooksRight) {
  UserGuideFrm note;
  note.GuideLbl->setText(
      "You can move the mouse over any control and read help tip about that control in the "
      "status bar. See at the bottom of the main window.");
  note.show();
  EXPECT_EQ(note.windowTitle(), " Note");
  EXPECT_TRUE(note.grab().save(QDir::temp().filePath("UserGuideFrm.png")));
}

}  // namespace
