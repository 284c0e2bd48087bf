// The song information dialog: what OK stores and when.
#include "composer/shell/song_info_frm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "composer/engine/song.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;

namespace {

// Drives the song information dialog through its controls and reads the result in the global Song
// and SongChanged. SetUp gives the song known texts, and the dialog copies them when it is built.
// Several tests then overwrite the song behind the open dialog and press OK: the old texts coming
// back prove a store, while "x" staying proves none. The dialog must therefore be built before the
// song is disturbed.
class SongInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    Song = SongType{};
    Song.Title = "Title";
    Song.Author = "Author";
    Song.AuthorContact = "Contact";
    Song.OpenMessage = "Message";
    Song.Lyrics = "La la";
    Song.ShowInfoOnOpen = 1;
    // SongChanged is global, so a store in an earlier test would otherwise still show here.
    SongChanged = false;
  }
  QtTestApp app;
};

// Changes the song behind the open dialog, so a store shows as the dialog's texts coming back.
void DisturbSong() {
  Song.Title = "x";
  Song.Author = "x";
  Song.AuthorContact = "x";
  Song.OpenMessage = "x";
  Song.Lyrics = "x";
  // 7 is neither checked nor unchecked, so a flag that was not stored matches neither AllStored(0)
  // nor AllStored(1).
  Song.ShowInfoOnOpen = 7;
}

// Compares with the texts of SetUp, so it also holds for a song that nobody touched; after
// DisturbSong it proves a store. The argument is the flag expected from the check box, 1 or 0.
bool AllStored(uint8_t show) {
  return Song.Title == "Title" && Song.Author == "Author" && Song.AuthorContact == "Contact" &&
         Song.OpenMessage == "Message" && Song.Lyrics == "La la" && Song.ShowInfoOnOpen == show;
}

void ShowActive(SongInfoFrm& dialog) {
  dialog.show();
  dialog.activateWindow();
  // ASSERT_TRUE returns from the function it stands in, which is why this helper has to return
  // void.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

TEST_F(SongInfo, FilledFromTheSongAndOkUneditedStoresNothing) {
  SongInfoFrm dialog;
  EXPECT_EQ(dialog.SongTitleTxt->text(), "Title");
  EXPECT_EQ(dialog.ArtistNamTxt->text(), "Author");
  EXPECT_EQ(dialog.ArtistConTxt->toPlainText(), "Contact");
  EXPECT_EQ(dialog.SongMsgTxt->toPlainText(), "Message");
  EXPECT_EQ(dialog.LyricsTxt->toPlainText(), "La la");
  EXPECT_TRUE(dialog.ShowOnChk->isChecked());
  EXPECT_FALSE(dialog.Changed);
  DisturbSong();
  dialog.OkBtn->click();
  EXPECT_EQ(Song.Title, "x");
  EXPECT_FALSE(SongChanged);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The title ends as it began, yet OK stores: an edit counts as a change even when the text is the
// same again. One touched box is enough to write all six fields.
TEST_F(SongInfo, ACharacterTypedAndDeletedStoresAllSix) {
  SongInfoFrm dialog;
  ShowActive(dialog);
  dialog.SongTitleTxt->setFocus();
  QTest::keyClick(dialog.SongTitleTxt, Qt::Key_A);
  QTest::keyClick(dialog.SongTitleTxt, Qt::Key_Backspace);
  DisturbSong();
  dialog.OkBtn->click();
  EXPECT_TRUE(AllStored(1));
  EXPECT_TRUE(SongChanged);
}

TEST_F(SongInfo, OnlyTheCheckBoxByMouse) {
  SongInfoFrm dialog;
  ShowActive(dialog);
  // Six pixels from the left, at half height, hits the tick box itself. The centre of a wide check
  // box can lie past its label, where a click does not toggle it.
  QTest::mouseClick(dialog.ShowOnChk, Qt::LeftButton, {},
                    QPoint(6, dialog.ShowOnChk->height() / 2));
  EXPECT_FALSE(dialog.ShowOnChk->isChecked());
  DisturbSong();
  QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
  EXPECT_TRUE(AllStored(0));
  EXPECT_TRUE(SongChanged);
}

TEST_F(SongInfo, OnlyTheCheckBoxBySpaceThenEnter) {
  SongInfoFrm dialog;
  ShowActive(dialog);
  dialog.ShowOnChk->setFocus();
  QTest::keyClick(dialog.ShowOnChk, Qt::Key_Space);
  EXPECT_FALSE(dialog.ShowOnChk->isChecked());
  DisturbSong();
  // Enter goes to the check box and not to the OK button, so the dialog has to turn it into an
  // accept.
  QTest::keyClick(dialog.ShowOnChk, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(AllStored(0));
  EXPECT_TRUE(SongChanged);
}

TEST_F(SongInfo, CancelAfterEditsStoresNothing) {
  SongInfoFrm dialog;
  dialog.SongTitleTxt->setText("New title");
  dialog.ShowOnChk->setChecked(false);
  dialog.CancelBtn->click();
  // The song was not disturbed here, so this holds because Cancel left the values of SetUp alone.
  EXPECT_TRUE(AllStored(1));
  EXPECT_FALSE(SongChanged);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// An emptied box is a value like any other: it replaces the old text, and the untouched author
// stays.
TEST_F(SongInfo, EmptyTextsAreStoredEmpty) {
  SongInfoFrm dialog;
  dialog.SongTitleTxt->clear();
  dialog.LyricsTxt->clear();
  dialog.OkBtn->click();
  EXPECT_EQ(Song.Title, "");
  EXPECT_EQ(Song.Lyrics, "");
  EXPECT_EQ(Song.Author, "Author");
}

TEST_F(SongInfo, MouseOverEachControlShowsItsStatusTip) {
  CallLog log;
  RecordingMother mother(log);
  InstallMotherWindow(&mother);
  SongInfoFrm dialog;
  ShowActive(dialog);
  const struct {
    QWidget* Control;
    const char* Tip;
  } cases[] = {
      {.Control = dialog.SongTitleTxt, .Tip = "Song Title"},
      {.Control = dialog.SongMsgTxt,
       .Tip = "Enter the message to be displayed while opening the file"},
      {.Control = dialog.ShowOnChk,
       .Tip = "Check if you wish this message to appear while opening this music file"},
      {.Control = dialog.ArtistNamTxt, .Tip = "Enter Song Author's (your) name"},
      {.Control = dialog.ArtistConTxt, .Tip = "Song Author's Contact info."},
      {.Control = dialog.LyricsTxt,
       .Tip = "Enter Lyrics here for your reference, This will be saved in music source file."},
      {.Control = dialog.HelpBtn, .Tip = "Display help related to this window."},
      {.Control = dialog.TabFrame, .Tip = ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tip);
    // A marker no control uses, so the empty tip expected of the frame differs from no tip having
    // arrived.
    mother.Tip = "(none)";
    // Over the control's top-left inside, clear of any label within the frame.
    QTest::mouseMove(c.Control, QPoint(4, 4));
    EXPECT_EQ(mother.Tip, c.Tip);
  }
  // The recording window is a local of this test; the installed pointer must not outlive it.
  InstallMotherWindow(nullptr);
}

TEST_F(SongInfo, LooksRight) {
  SongInfoFrm dialog;
  dialog.show();
  EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("SongInfoFrm.png")));
}

}  // namespace
