// The effect-set editor: new and existing sets, OK and Cancel, adding, deleting and moving,
// copy and paste, the use-for-all box and the pop-up menu.
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "composer/effects/effect_set_order.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/effect_chain.h"
#include "composer/engine/song.h"
#include "composer/shell/mother_frm.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/super_label.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;
using namespace platform;

namespace {

using EditEffFrmTest = EffectsTest;

// A new set is built in place 0, outside the song's count, so the count is still 0 after Cancel.
// The song is marked as changed as soon as the set is made, and Cancel does not take that back.
TEST_F(EditEffFrmTest, NewSetStartsWithVolumeAndPanThenEqualiserBothOff) {
  SharedRandom().Seed(7);
  // The editor draws its first stamp from the shared random numbers. The test draws the same
  // number first and then seeds again, so that the editor gets it too.
  const int32_t stamp = CLng(2000.0 * SharedRandom().Next() + 1.0);
  SharedRandom().Seed(7);
  EditEffFrm& editor = Open();
  const EffectSetType& set = Song.EffectSets[0];
  EXPECT_EQ(set.SetName, "New");
  ASSERT_EQ(set.VolPanCount, 1);
  ASSERT_EQ(set.EqualizerCount, 1);
  EXPECT_EQ(Effect_TotalCount(set), 2);
  EXPECT_EQ(set.VolPans[1].OrderNo, 1);
  EXPECT_EQ(set.Equalizers[1].OrderNo, 2);
  EXPECT_EQ(set.VolPans[1].Active, 0);
  EXPECT_EQ(set.Equalizers[1].Active, 0);
  // The stamp stands two above the drawn number, after the two effects the new set begins with.
  EXPECT_EQ(set.ChangeStamp, stamp + 2);
  EXPECT_TRUE(editor.AllOffLbl->isVisible());
  EXPECT_FALSE(editor.NoEffLbl->isVisible());
  EXPECT_TRUE(SongChanged);
  editor.CancelBtn->click();
  EXPECT_FALSE(editor.OkClicked);
  EXPECT_TRUE(SongChanged);
  EXPECT_EQ(Song.EffectSetCount, 0);
}

TEST_F(EditEffFrmTest, OkOnAllOffAsksWhetherToClear) {
  for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    messages.Messages.clear();
    // The answer has to be waiting before the click, because the question comes up inside it.
    messages.Answers = {answer};
    const int32_t before = Song.EffectSetCount;
    EditEffFrm& editor = Open();
    editor.OkBtn->click();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              "You have all the effects OFF here, Do you wish to clear them?");
    EXPECT_EQ(messages.Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_TRUE(editor.OkClicked);
    // Yes gives effect 0, meaning no set, and appends nothing. No appends the working set and
    // chooses it by its number, the new count. Both count as OK.
    if (answer == MsgAnswer::Yes) {
      EXPECT_EQ(editor.EffectChosen, 0);
      EXPECT_EQ(Song.EffectSetCount, before);
    } else {
      EXPECT_EQ(Song.EffectSetCount, before + 1);
      EXPECT_EQ(editor.EffectChosen, Song.EffectSetCount);
      EXPECT_EQ(Song.EffectSets[Song.EffectSetCount], Song.EffectSets[0]);
    }
  }
}

TEST_F(EditEffFrmTest, OkAppendsACopyOfAnExistingSetEvenUnchanged) {
  const int32_t set_no = AddSongSet({EffectKind_Echo, EffectKind_Reverse});
  // One active effect is enough to keep the question about clearing away, so OK goes straight on.
  Song.EffectSets[set_no].Echos[1].Active = 1;
  const EffectSetType original = Song.EffectSets[set_no];
  EditEffFrm& editor = Open(set_no);
  EXPECT_EQ(editor.EffectPrevious, 0);
  editor.OkBtn->click();
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_EQ(Song.EffectSetCount, 2);
  // OK does not write back into set 1: the working copy becomes set 2 and the caller gets that
  // number, even with nothing edited.
  EXPECT_EQ(editor.EffectChosen, 2);
  EXPECT_EQ(Song.EffectSets[1], original);
  EXPECT_EQ(Song.EffectSets[2], original);
}

TEST_F(EditEffFrmTest, DeletingTheOnlyEffectGivesNoSetUnasked) {
  const int32_t set_no = AddSongSet({EffectKind_Wow});
  EditEffFrm& editor = Open(set_no);
  messages.Answers = {MsgAnswer::Yes};
  emit editor.WowEffect1[1]->DeleteBtn->Click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Do you wish to delete this?");
  EXPECT_EQ(messages.Messages[0].Title, "Delete Effect");
  // Place 0 of each list of boxes is not an effect, so a size of 1 means that none is left.
  EXPECT_EQ(editor.WowEffect1.size(), 1u);
  EXPECT_TRUE(editor.NoEffLbl->isVisible());
  // An empty set shows its own label, not the one for effects that are all off.
  EXPECT_FALSE(editor.AllOffLbl->isVisible());
  editor.OkBtn->click();
  EXPECT_EQ(messages.Messages.size(), 1u);
  // With no effects left OK gives 0 without another question, and the set in the song stays.
  EXPECT_EQ(editor.EffectChosen, 0);
  EXPECT_EQ(Song.EffectSetCount, 1);
}

TEST_F(EditEffFrmTest, CancelKeepsTheSongsSets) {
  const int32_t set_no = AddSongSet({EffectKind_Echo});
  EditEffFrm& editor = Open(set_no);
  int16_t kind = EffectKind_Reverse;
  editor.Effect_Add(kind);
  editor.CancelBtn->click();
  EXPECT_FALSE(editor.OkClicked);
  EXPECT_EQ(Song.EffectSetCount, 1);
  // The added effect went into working set 0, so the song's own set never had it.
  EXPECT_EQ(Song.EffectSets[1].ReverseCount, 0);
}

// Directions 1 and 2 swap the effect with the one before or after it, 3 takes it to the front and
// 4 to the end. For 3 the echo goes from 3 to 1 while the first two become 2 and 3, which reads 2,
// 3, 1, 4, 5 in kind order.
TEST_F(EditEffFrmTest, MovesRenumberThroughTheirTable) {
  struct Case {
    int16_t Direction;
    std::vector<int32_t> Orders;  // of the five effects, kind order, after the move
  } cases[] = {
      // The effect with order 3 is the echo (third kind); the others hold 1, 2, 4, 5.
      {.Direction = 1, .Orders = {1, 3, 2, 4, 5}},
      {.Direction = 2, .Orders = {1, 2, 4, 3, 5}},
      {.Direction = 3, .Orders = {2, 3, 1, 4, 5}},
      {.Direction = 4, .Orders = {1, 2, 5, 3, 4}},
  };
  for (const Case& c : cases) {
    EditEffFrm& editor = Open(AddSongSet({1, 2, 3, 4, 5}));
    const int32_t stamp = Song.EffectSets[0].ChangeStamp;
    emit editor.EchoEffect1[1]->MoveClicked(1, c.Direction);
    EXPECT_EQ(OrderNumbers(), c.Orders) << c.Direction;
    // A move counts as one change, however many effects get a new number.
    EXPECT_EQ(Song.EffectSets[0].ChangeStamp, stamp + 1);
  }
}

// Volume and pan is first and cannot go up; reverse is last and cannot go down. The stamp still
// rises by one each time, so a higher stamp does not prove that the order changed.
TEST_F(EditEffFrmTest, MovingPastEitherEndOrFromOutsideTheOrderChangesNoOrder) {
  const int32_t set_no = AddSongSet({1, 2, 3, 4, 5});
  EditEffFrm& editor = Open(set_no);
  for (const auto& [box, direction] : {std::pair<EffectBox*, int32_t>{editor.VolPanEffect1[1], 1},
                                       {editor.ReverseEffect1[1], 2}}) {
    const int32_t stamp = Song.EffectSets[0].ChangeStamp;
    emit box->MoveClicked(1, direction);
    EXPECT_EQ(OrderNumbers(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Song.EffectSets[0].ChangeStamp, stamp + 1);
  }
  // The editor works on a copy, so it is closed before the song's set is altered and opened again
  // to read the new number.
  window.reset();

  // A song file can hold an order number outside 1..N.
  Song.EffectSets[set_no].Reverses[1].OrderNo = 9;
  EditEffFrm& again = Open(set_no);
  // The order 9 has no neighbour to swap with, so neither direction changes a number.
  for (int32_t direction : {1, 2}) {
    emit again.ReverseEffect1[1]->MoveClicked(1, direction);
    EXPECT_EQ(OrderNumbers(), (std::vector<int32_t>{1, 2, 3, 4, 9}));
  }
}

// The equaliser is second of four. Once it is gone the numbers 3 and 4 become 2 and 3; on No
// everything stays as it was.
TEST_F(EditEffFrmTest, DeleteClosesTheGapAndNoKeepsTheSet) {
  const int32_t set_no = AddSongSet({1, 2, 3, 4});
  EditEffFrm& editor = Open(set_no);
  messages.Answers = {MsgAnswer::No};
  emit editor.EqalizerEffect1[1]->DeleteBtn->Click();
  EXPECT_EQ(OrderNumbers(), (std::vector<int32_t>{1, 2, 3, 4}));
  messages.Answers = {MsgAnswer::Yes};
  emit editor.EqalizerEffect1[1]->DeleteBtn->Click();
  EXPECT_EQ(OrderNumbers(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Song.EffectSets[0].EqualizerCount, 0);
  // The array shrinks along with the count, so no deleted entry is left behind in it.
  EXPECT_EQ(Song.EffectSets[0].Equalizers.Upper(), 0);
  EXPECT_EQ(editor.EqalizerEffect1.size(), 1u);
}

TEST_F(EditEffFrmTest, CloneCopiesTheClickedEffectLast) {
  const int32_t set_no = AddSongSet({1, 3});
  EffectSetType& song_set = Song.EffectSets[set_no];
  song_set.Echos[1].Active = 1;
  song_set.Echos[1].Folded = 1;
  song_set.Echos[1].Entries[1].Nos = 42;
  EditEffFrm& editor = Open(set_no);
  // The echo is already last, so this changes no order and just makes it the clicked effect for
  // the clone.
  emit editor.EchoEffect1[1]->MoveClicked(1, 2);  // the echo is the effect clicked
  int16_t kind = EffectKind_CloneLast;
  editor.Effect_Add(kind);
  // The call replaces the clone request with the kind it really added, which is why it is given a
  // variable.
  EXPECT_EQ(kind, EffectKind_Echo);
  const EffectSetType& set = Song.EffectSets[0];
  ASSERT_EQ(set.EchoCount, 2);
  EXPECT_EQ(set.Echos[2].Active, 1);
  EXPECT_EQ(set.Echos[2].Folded, 1);
  EXPECT_EQ(set.Echos[2].Entries[1].Nos, 42);
  // The clone is a full copy except for its place, which is one after the two effects there.
  EXPECT_EQ(set.Echos[2].OrderNo, 3);
  EXPECT_TRUE(editor.EchoEffect1[2]->IsFolded());
}

TEST_F(EditEffFrmTest, CopyAndPasteGoThroughTheCopyBuffer) {
  const int32_t set_no = AddSongSet({EffectKind_Reverse});
  EditEffFrm& editor = Open();
  // Button 2 pastes and button 1 copies. This paste comes before any copy in the test, so it finds
  // nothing and leaves the new set alone.
  editor.CopyPasteBtn[2]->click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "No effect is available to paste. You should use Copy before pasting");
  EXPECT_EQ(Song.EffectSets[0].SetName, "New");
  window.reset();

  EditEffFrm& source = Open(set_no);
  source.CopyPasteBtn[1]->click();
  source.CopyPasteBtn[1]->click();
  // Two copies add just one message to the refusal above: the second copy passes without a notice.
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_EQ(messages.Messages[1].Text,
            "Effects here are copied, that can be pasted at another place");
  window.reset();

  EditEffFrm& target = Open();
  // The pasted set takes over the stamp of the copy and raises it by one, so the value is read
  // before the click.
  const int32_t stamp = CopiedEffectSet.ChangeStamp;
  target.CopyPasteBtn[2]->click();
  EXPECT_EQ(Song.EffectSets[0].SetName, "Song set");
  EXPECT_EQ(Effect_TotalCount(Song.EffectSets[0]), 1);
  EXPECT_EQ(Song.EffectSets[0].ChangeStamp, stamp + 1);
  EXPECT_EQ(target.ReverseEffect1.size(), 2u);
  // Paste replaces the set and does not add to it: the volume and pan box that a new set starts
  // with is gone.
  EXPECT_EQ(target.VolPanEffect1.size(), 1u);
}

// The box is offered at levels 2 and 3 alone, each with its own wording, and it starts unticked at
// every level.
TEST_F(EditEffFrmTest, UseForAllBoxFollowsTheLevel) {
  struct Case {
    int32_t Level;
    bool Shown;
    const char* Caption;
  } cases[] = {
      {.Level = 1, .Shown = false, .Caption = ""},
      {.Level = 2, .Shown = true, .Caption = "Use this effect for all Blocks"},
      {.Level = 3, .Shown = true, .Caption = "Use this effect for all Steps"},
      {.Level = 4, .Shown = false, .Caption = ""},
  };
  for (const Case& c : cases) {
    EditEffFrm& editor = Open(0, c.Level);
    EXPECT_EQ(editor.UseAllChk->isVisible(), c.Shown) << c.Level;
    EXPECT_FALSE(editor.UseAllChk->isChecked());
    if (c.Shown) {
      EXPECT_EQ(editor.UseAllChk->text(), c.Caption);
    }
  }
}

// The enabled state of Clone, Delete and Move when the next pop-up menu shows; it is closed at
// once. Shown stays false when no menu comes.
struct MenuSeen {
  bool Shown = false;
  bool Clone = false;
  bool Delete = false;
  bool Move = false;
};

// Call this before the press, since the menu holds the press until it is closed. Both arguments
// are kept by reference and have to live until the timer has run.
void WatchNextMenu(Mother_Frm& mother, MenuSeen& seen) {
  QTimer::singleShot(0, [&mother, &seen] {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    seen.Shown = popup == mother.Menus.Menu("Tune_Effect_Mnu");
    seen.Clone = mother.Menus.Item("Tune_EffectAdd_Mnu", 100)->isEnabled();
    seen.Delete = mother.Menus.Item("Tune_EffectDelete_Mnu")->isEnabled();
    seen.Move = mother.Menus.Menu("Tune_EffectMoveMother_Mnu")->menuAction()->isEnabled();
    popup->close();
  });
}

TEST_F(EditEffFrmTest, RightPressesPopTheEffectMenu) {
  Mother_Frm mother;
  // The local window hides the fixture's one of the same name, so this-> is needed to install the
  // recording one.
  InstallMotherWindow(&this->mother);
  EditEffFrm& editor = Open();
  QAction* clone = mother.Menus.Item("Tune_EffectAdd_Mnu", 100);

  MenuSeen on_box;
  WatchNextMenu(mother, on_box);
  QTest::mousePress(editor.EqalizerEffect1[1], Qt::RightButton, {}, QPoint(200, 100));
  EXPECT_TRUE(on_box.Shown);
  EXPECT_TRUE(on_box.Clone && on_box.Delete && on_box.Move);

  MenuSeen on_background;
  WatchNextMenu(mother, on_background);
  // This point lies on the window outside the boxes, so there is no clicked effect for Clone,
  // Delete or Move to act on.
  QTest::mousePress(&editor, Qt::RightButton, {}, QPoint(480, 15));
  EXPECT_TRUE(on_background.Shown);
  EXPECT_FALSE(on_background.Clone || on_background.Delete || on_background.Move);
  // The items are turned off for the time the menu is up; afterwards Clone can be used again.
  EXPECT_TRUE(clone->isEnabled());

  MenuSeen on_left;
  WatchNextMenu(mother, on_left);
  QTest::mousePress(editor.EqalizerEffect1[1], Qt::LeftButton, {}, QPoint(200, 100));
  // A left press opens no menu, so nothing has run the timer yet. It is run here, while the record
  // it writes to still exists.
  QCoreApplication::processEvents();
  EXPECT_FALSE(on_left.Shown);
}

TEST_F(EditEffFrmTest, TipsOfTheControls) {
  EditEffFrm& editor = Open();
  struct Case {
    QWidget* Control;
    const char* Tip;
  } cases[] = {
      {.Control = editor.AddEffBtn[4], .Tip = "This will add new Wave-On-Wave Effect to this set."},
      {.Control = editor.CopyPasteBtn[1],
       .Tip = "This will copy this set of effects to paste later."},
      {.Control = editor.Label1, .Tip = "Use any button to add an effect."},
      {.Control = editor.OkBtn, .Tip = ""},
      {.Control = editor.EqalizerEffect1[1]->FrameHeadLbl,
       .Tip = "Edit parameters in this box to change Equalizer effect, Right mouse click for "
              "menu"},
      {.Control = editor.VolPanEffect1[1]->DeleteBtn, .Tip = "This will delete this effect."},
      {.Control = editor.VolPanEffect1[1]->ChartActvChk,
       .Tip = "Use this to make the Volume and Pan modifying ON/OFF"},
  };
  for (const Case& c : cases) {
    // A fixed text before each move shows that the OK button really sends an empty tip.
    mother.Tip = "(none)";
    QTest::mouseMove(c.Control, QPoint(5, 5));
    EXPECT_EQ(mother.Tip, c.Tip);
  }
}

}  // namespace

namespace {

// The shell reaches the editor through this pointer, and a call through it changes the same
// working set and boxes as the window's own buttons. The pointer must be null again once the
// window is gone, or the shell would call a deleted editor.
TEST_F(EditEffFrmTest, IsTheShellsEffectEditorWhileItExists) {
  EXPECT_EQ(Children().Effects, nullptr);
  EditEffFrm& editor = Open();
  ASSERT_NE(Children().Effects, nullptr);
  Children().Effects->Effect_Add(EffectKind_Echo);
  EXPECT_EQ(Song.EffectSets[0].EchoCount, 1);
  EXPECT_EQ(editor.EchoEffect1.size(), 2u);
  window.reset();
  EXPECT_EQ(Children().Effects, nullptr);
}

}  // namespace
