// The echo box: editing a cell in place, the accepted ranges, adding and deleting entries and
// the box's height following its table.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "composer/engine/song.h"
#include "composer/skin/option_ball.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;

namespace {

// Works one echo box through mouse presses, typed text and its menu, and checks both the box's own
// effect and the song. SetUp opens the editor on a set with one echo of three entries and keeps
// the first echo box. PressCell opens the edit field or the menu, Type ends an edit, and
// ChooseFromMenu runs a menu item on the pressed row. Accepted edits land in BoxEffect and in
// working set 0 of the song, and the two spies count the signals sent on the way.
class EchoEffectTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    const int32_t set_no = AddSongSet({EffectKind_Echo});
    EchoEffectType& echo = Song.EffectSets[set_no].Echos[1];
    echo.EntryCount = 3;
    echo.Entries.Redim(3);
    // The first delay and the vary percent differ from row to row, so a copied or moved entry can
    // be recognised; the other values are alike.
    for (int32_t i = 1; i <= 3; ++i) {
      echo.Entries[i] = {.FirstDelay = 0.1f * i,
                         .NextDelay = 0.05f,
                         .Nos = 8,
                         .VolPercent = 80,
                         .VaryPercent = 10 * i,
                         .HiFiVolPercent = 90};
    }
    box = Open(set_no).EchoEffect1[1];
    // The spies start after the box is open, so signals from filling it are not counted.
    changes = std::make_unique<QSignalSpy>(box, &EffectBox::Changed);
    folds = std::make_unique<QSignalSpy>(box, &EffectBox::FoldChanged);
  }
  // A left press on entry row, value column c (0: the serial column).
  void PressCell(int32_t row, int32_t c, Qt::MouseButton button = Qt::LeftButton) {
    // The serial column is 22 pixels wide, each value column 63 and each row 17, with the headings
    // as row 0. Row 2, column 3 gives x = 22 + 126 + 10 = 158 and y = 39; column -1 falls left of
    // the table.
    const QPointF at(c == 0 ? 5 : 22 + 63 * (c - 1) + 10, 17 * row + 5);
    SendMouse(box->EchoPic, QEvent::MouseButtonPress, at, button);
  }
  void Type(const char* text, Qt::Key end = Qt::Key_Return) {
    box->EditTxt->setText(text);
    QTest::keyClick(box->EditTxt, end);
  }
  // Right-presses the cell and chooses a menu item; gives whether "Delete Entry" was enabled.
  bool ChooseFromMenu(int32_t row, int32_t c, QAction* item) {
    bool delete_enabled = false;
    // The right press holds while the menu is up, so the look at it is queued first; closing the
    // menu lets the press return.
    QTimer::singleShot(0, [&] {
      delete_enabled = box->EchoDeleteMnu->isEnabled();
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    PressCell(row, c, Qt::RightButton);
    // The item runs after the menu has closed, so the box has to remember the row of the press.
    if (item) item->trigger();
    return delete_enabled;
  }
  const EchoEntryType& Entry(int32_t i) const { return box->BoxEffect.Entries[i]; }

  EchoEffect* box = nullptr;
  std::unique_ptr<QSignalSpy> changes;
  std::unique_ptr<QSignalSpy> folds;
};

TEST_F(EchoEffectTest, PressOnAValueOpensTheFieldOverIt) {
  PressCell(2, 3);
  EXPECT_TRUE(box->EditTxt->isVisible());
  // The field covers the cell exactly: 22 + 2 * 63 is 148 and 2 * 17 is 34.
  EXPECT_EQ(box->EditTxt->pos(), QPoint(148, 34));
  EXPECT_EQ(box->EditTxt->width(), 63);
  EXPECT_EQ(box->EditTxt->text(), "8");
  EXPECT_EQ(box->EditTxt->selectedText(), "8");
  PressCell(1, 1);  // ignored while the field is open
  EXPECT_EQ(box->EditTxt->pos(), QPoint(148, 34));
  // 7.5 rounds to 8, the value already there, so no change is signalled; 2.5 below rounds to 2 and
  // is the first change. Halves go to the even number.
  Type("7.5");
  EXPECT_FALSE(box->EditTxt->isVisible());
  EXPECT_EQ(Entry(2).Nos, 8);
  PressCell(2, 3);
  Type("2.5");
  EXPECT_EQ(Entry(2).Nos, 2);
  EXPECT_EQ(changes->count(), 1);
  PressCell(2, 1);
  EXPECT_EQ(box->EditTxt->text(), " 0.200");
  for (int32_t c : {-1, 0}) {
    // A press is ignored while the field is open, so it is hidden first; otherwise the presses
    // below would prove nothing.
    box->EditTxt->hide();
    PressCell(0, 2);
    PressCell(1, c);
    EXPECT_FALSE(box->EditTxt->isVisible());
  }
}

// The cases all edit entry 3 and build on each other. The last one is within range but is not
// counted, because an earlier case has already set that column to 0.
TEST_F(EchoEffectTest, ValuesOutsideTheirRangesAreDropped) {
  struct Case {
    int32_t Column;
    const char* Text;
    bool Taken;
  } cases[] = {
      {.Column = 3, .Text = "0", .Taken = false},   {.Column = 3, .Text = "101", .Taken = false},
      {.Column = 1, .Text = "0", .Taken = false},   {.Column = 2, .Text = "100.5", .Taken = false},
      {.Column = 4, .Text = "201", .Taken = false}, {.Column = 6, .Text = "201", .Taken = false},
      {.Column = 5, .Text = "101", .Taken = false}, {.Column = 5, .Text = "0", .Taken = true},
      {.Column = 1, .Text = "100", .Taken = true},  {.Column = 4, .Text = "abc", .Taken = false},
      {.Column = 6, .Text = "200", .Taken = true},  {.Column = 5, .Text = "0", .Taken = false},
  };
  int expected = 0;
  for (const Case& c : cases) {
    PressCell(3, c.Column);
    Type(c.Text);
    if (c.Taken) ++expected;
    EXPECT_EQ(changes->count(), expected) << c.Column << " " << c.Text;
  }
  EXPECT_EQ(Entry(3).VaryPercent, 0);
  EXPECT_EQ(Entry(3).FirstDelay, 100.0f);
  EXPECT_EQ(Entry(3).HiFiVolPercent, 200);
  EXPECT_EQ(Entry(3).Nos, 8);
  // Set 0 is the editor's working copy and has to follow the box after the accepted edits.
  EXPECT_EQ(Song.EffectSets[0].Echos[1], box->BoxEffect);
}

TEST_F(EchoEffectTest, EscKeepsAndFocusLossStores) {
  PressCell(1, 4);
  Type("150", Qt::Key_Escape);
  EXPECT_FALSE(box->EditTxt->isVisible());
  EXPECT_EQ(Entry(1).VolPercent, 80);
  // The mark left by Esc is taken back, so the next edit of the same cell can be stored.
  EXPECT_FALSE(box->EditCancelled);
  PressCell(1, 4);
  box->EditTxt->setText("150");
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(box->EditTxt, &leave);
  EXPECT_FALSE(box->EditTxt->isVisible());
  EXPECT_EQ(Entry(1).VolPercent, 150);
  EXPECT_EQ(changes->count(), 1);
}

TEST_F(EchoEffectTest, AddEntryCopiesTheChosenRowAndGrowsTheBox) {
  const int height = box->height();
  ChooseFromMenu(0, 2, box->EchoAddMnu);  // the headings: entry 1 is copied
  ASSERT_EQ(box->BoxEffect.EntryCount, 4);
  EXPECT_EQ(Entry(4), Entry(1));
  // One more entry makes the box one row of 17 pixels taller.
  EXPECT_EQ(box->height(), height + 17);
  ChooseFromMenu(2, 0, box->EchoAddMnu);  // entry 2's serial cell
  EXPECT_EQ(Entry(5), Entry(2));
  ChooseFromMenu(3, 4, box->EchoAddMnu);
  EXPECT_EQ(Entry(6), Entry(3));
  EXPECT_EQ(box->height(), height + 3 * 17);
  EXPECT_EQ(folds->count(), 3);
  EXPECT_EQ(changes->count(), 3);
  EXPECT_EQ(Song.EffectSets[0].Echos[1].EntryCount, 6);

  // This press folds the box and sends the fourth fold signal; the entry added next sends the
  // fifth, while the height stays at 15.
  QTest::mousePress(box->Lever_Opn, Qt::LeftButton, {}, QPoint(7, 7));
  ChooseFromMenu(1, 1, box->EchoAddMnu);
  EXPECT_EQ(box->height(), 15);
  ASSERT_EQ(folds->count(), 5);
  EXPECT_EQ(folds->last().at(1).toInt(), 1);
}

TEST_F(EchoEffectTest, DeleteEntryNeedsAnEntryAndAnotherBesideIt) {
  EXPECT_FALSE(ChooseFromMenu(0, 1, nullptr));
  EXPECT_TRUE(ChooseFromMenu(2, 1, box->EchoDeleteMnu));
  ASSERT_EQ(box->BoxEffect.EntryCount, 2);
  // Entry 3 moved down into the freed place, which its 30 shows.
  EXPECT_EQ(Entry(2).VaryPercent, 30);
  ChooseFromMenu(2, 1, box->EchoDeleteMnu);
  EXPECT_EQ(box->BoxEffect.EntryCount, 1);
  // The last entry cannot be deleted: the item is off, and triggering it anyway changes nothing.
  EXPECT_FALSE(ChooseFromMenu(1, 1, box->EchoDeleteMnu));
  EXPECT_EQ(box->BoxEffect.EntryCount, 1);
  EXPECT_EQ(changes->count(), 2);
}

}  // namespace
