// The equaliser box: presses on the bands, presets and operations, the band count with its spin
// buttons, and copy and paste through the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTimer>

#include "composer/engine/song.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;

namespace {

// Drives the equalizer box of a new set through its own controls: text field, spin buttons,
// picture and menus. The levels are then read from BoxEffect, and the spy on Changed counts the
// edits the box reports. A new box has 8 bands at 21, 14, 7, 0, 0, 7, 14, 21. Most tests run as
// one sequence in which a step starts from the levels the last one left, so their order matters.
class EqalizerEffectTest : public EffectsTest {
 protected:
  // The spy is made after Open, so signals raised while the window fills are not counted. The
  // window owns the box, so the pointer is good until the window closes.
  void SetUp() override {
    EffectsTest::SetUp();
    box = Open().EqalizerEffect1[1];
    changes = std::make_unique<QSignalSpy>(box, &EffectBox::Changed);
  }
  std::vector<int32_t> Levels() const {
    std::vector<int32_t> levels;
    for (int32_t i = 1; i <= box->BoxEffect.BandCount; ++i) {
      levels.push_back(box->BoxEffect.Levels[i]);
    }
    return levels;
  }
  void Apply(int16_t operation) {
    int32_t mode = 2;
    box->EqualizSetStyle(mode, operation);
  }
  // Setting the text is not enough: ValidateBandCount is what accepts the number or puts the old
  // one back.
  void TypeBandCount(const char* text) {
    box->NoofBand_Txt->SetText(text);
    box->ValidateBandCount();
  }
  // Goes the user's way, through the system clipboard and the menu entry at index 2; entry 1
  // copies.
  void Paste(const char* text) {
    QApplication::clipboard()->setText(text);
    box->EqalizCopyPasteMnu[2]->trigger();
  }

  EqalizerEffect* box = nullptr;
  std::unique_ptr<QSignalSpy> changes;
};

TEST_F(EqalizerEffectTest, PresetsAndOperations) {
  struct Case {
    int32_t Bands;
    int16_t Operation;
    std::vector<int32_t> Levels;
  } cases[] = {
      {.Bands = 8, .Operation = 1, .Levels = {50, 17, -17, -50, -25, 0, 25, 50}},
      {.Bands = 8, .Operation = 2, .Levels = {-50, -17, 17, 50, 25, 0, -25, -50}},
      {.Bands = 8, .Operation = 3, .Levels = {-50, -36, -21, -7, 7, 21, 36, 50}},
      {.Bands = 8, .Operation = 4, .Levels = {50, 36, 21, 7, -7, -21, -36, -50}},
      {.Bands = 8, .Operation = 7, .Levels = {-50, -36, -21, -7, 7, 21, 36, 50}},
      {.Bands = 8, .Operation = 8, .Levels = {50, 36, 21, 7, -7, -21, -36, -50}},
      {.Bands = 8, .Operation = 6, .Levels = {50, 36, 21, 7, -7, -21, -36, -50}},
      {.Bands = 2, .Operation = 1, .Levels = {50, -50}},
      {.Bands = 3, .Operation = 1, .Levels = {50, -50, 50}},
      {.Bands = 3, .Operation = 5, .Levels = {0, 0, 0}},
      {.Bands = 3, .Operation = 5, .Levels = {0, 0, 0}},
  };
  int expected_changes = 0;
  for (const Case& c : cases) {
    // Typing a new band count reports a change of its own, so it is typed just when the count
    // differs, and counted.
    if (box->BoxEffect.BandCount != c.Bands) {
      TypeBandCount(std::to_string(c.Bands).c_str());
      ++expected_changes;
    }
    Apply(c.Operation);
    EXPECT_EQ(Levels(), c.Levels) << c.Bands << " " << c.Operation;
    // Each operation reports one change even when the levels stay as they were, as in the repeated
    // row of zeros.
    EXPECT_EQ(changes->count(), ++expected_changes);
  }
}

// With one band there is no distance to spread a slope over, so a preset gives the level it starts
// with. The count is written straight into the record because the text field refuses 1.
TEST_F(EqalizerEffectTest, PresetsOverOneBandTakeTheirFirstLevel) {
  box->BoxEffect.BandCount = 1;
  // Bands count from 1, so the leading 0 is a filler and 7 is the band's level.
  box->BoxEffect.Levels = {0, 7};
  for (const auto& [operation, level] :
       {std::pair<int16_t, int32_t>{1, 50}, {2, -50}, {3, -50}, {4, 50}}) {
    Apply(operation);
    EXPECT_EQ(Levels(), std::vector<int32_t>{level}) << operation;
  }
}

// The check after each pair also makes sure that the second operation starts from the same levels
// as the first.
TEST_F(EqalizerEffectTest, ReverseOrInvertTwiceRestores) {
  const std::vector<int32_t> before = Levels();
  for (int16_t operation : {7, 8}) {
    Apply(operation);
    Apply(operation);
    EXPECT_EQ(Levels(), before);
  }
}

// The field takes 2 to 50 and rounds, so "2.6" gives 3 bands. Refused text is replaced by the
// current count and reports nothing.
TEST_F(EqalizerEffectTest, BandCountIsTypedOrSpun) {
  for (const char* refused : {"1", "51", "abc"}) {
    TypeBandCount(refused);
    EXPECT_EQ(box->NoofBand_Txt->Text(), "8");
  }
  EXPECT_EQ(changes->count(), 0);
  TypeBandCount("2.6");
  EXPECT_EQ(Levels(), (std::vector<int32_t>{21, 14, 7}));
  TypeBandCount("8");
  TypeBandCount("9");
  // Levels cut off by a smaller count are lost: going from 3 back to 8 and on to 9 bands adds
  // zeros, not the old 0, 0, 7, 14, 21.
  EXPECT_EQ(Levels(), (std::vector<int32_t>{21, 14, 7, 0, 0, 0, 0, 0, 0}));
  TypeBandCount("8");
  // The array shrinks along with the count, so no ninth level stays behind.
  EXPECT_EQ(box->BoxEffect.Levels.Upper(), 8);
  // The four accepted counts were 3, 8, 9 and 8.
  EXPECT_EQ(changes->count(), 4);

  SkinButton* up = box->NoofBand_Up[0];
  EXPECT_EQ(up->AMDn_1st_Delay(), 250);
  EXPECT_EQ(up->AMDn_next_Delay(), 75);
  // The press itself steps from 8 to 9 and starts the timer at the first, longer delay. A tick
  // steps to 10 and changes to the 75 ms delay. The ticks are called by hand, so the test doesn't
  // wait for the clock.
  SendMouse(up, QEvent::MouseButtonPress, QPointF(5, 5));
  EXPECT_EQ(box->BoxEffect.BandCount, 9);
  EXPECT_EQ(up->AutoMousDn->interval(), 250);
  up->AutoMousDn_Timer();
  EXPECT_EQ(up->AutoMousDn->interval(), 75);
  EXPECT_EQ(box->BoxEffect.BandCount, 10);
  SendMouse(up, QEvent::MouseButtonRelease, QPointF(5, 5));
  EXPECT_FALSE(up->AutoMousDn->isActive());
  TypeBandCount("50");
  // At the upper limit of 50 a press leaves the number alone.
  SendMouse(up, QEvent::MouseButtonPress, QPointF(5, 5));
  SendMouse(up, QEvent::MouseButtonRelease, QPointF(5, 5));
  EXPECT_EQ(box->NoofBand_Txt->Text(), "50");
}

TEST_F(EqalizerEffectTest, LeftPressSetsADifferingLevel) {
  // Band 4 of 8 on a 400-pixel picture covers x 150 .. 200; its level is 0, at y 51.
  SendMouse(box->EqalizPic, QEvent::MouseButtonPress, QPointF(170, 51));
  EXPECT_EQ(changes->count(), 0);
  SendMouse(box->EqalizPic, QEvent::MouseButtonPress, QPointF(170, 102));
  EXPECT_EQ(box->BoxEffect.Levels[4], -51);
  EXPECT_EQ(changes->count(), 1);
  EXPECT_EQ(box->EqalizPic->Image.pixelColor(170, 102), QColor(255, 0, 0));
  // Without a button the move is a hover: the read-out shows the percentage at the pointer's
  // height. It is bold at y 102, where the pointer matches the stored -51, and plain at y 0, where
  // it does not.
  SendMouse(box->EqalizPic, QEvent::MouseMove, QPointF(170, 102), Qt::NoButton);
  EXPECT_EQ(box->DisplayLbl[0]->text(), "4");
  EXPECT_EQ(box->DisplayLbl[1]->text(), "22%");
  EXPECT_TRUE(box->DisplayLbl[1]->font().bold());
  SendMouse(box->EqalizPic, QEvent::MouseMove, QPointF(170, 0), Qt::NoButton);
  EXPECT_EQ(box->DisplayLbl[1]->text(), "438%");
  EXPECT_FALSE(box->DisplayLbl[1]->font().bold());
}

// The text is a heading, the band count and the levels, parted by commas. A level that paste does
// not accept becomes 0 without refusing the list, so the copied -51 comes back as 0.
TEST_F(EqalizerEffectTest, ClipboardCopyAndPaste) {
  box->EqalizCopyPasteMnu[1]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "Equalizer List,8,21,14,7,0,0,7,14,21");
  box->BoxEffect.Levels[2] = -51;
  box->EqalizCopyPasteMnu[1]->trigger();
  box->BoxEffect.Levels[2] = 14;
  box->EqalizCopyPasteMnu[2]->trigger();
  EXPECT_EQ(Levels(), (std::vector<int32_t>{21, 0, 7, 0, 0, 7, 14, 21}));

  // The count says 3 but two levels follow: 60 is out of range and becomes 0, -10 is kept, and the
  // missing third is filled with 0.
  Paste("Equalizer List,3,60,-10");
  EXPECT_EQ(Levels(), (std::vector<int32_t>{0, -10, 0}));
  EXPECT_EQ(box->NoofBand_Txt->Text(), "3");
  // The two pastes are the changes; copying and writing to BoxEffect directly raise no signal.
  EXPECT_EQ(changes->count(), 2);

  // Refused text leaves the levels alone and shows one message. The heading must match in case,
  // and a heading with no count after it ends in the subscript message.
  struct Case {
    const char* Text;
    const char* Message;
  } refused[] = {
      {.Text = "Equalizer List,1,0", .Message = "Invalid Equalizer Values found in Clip Board"},
      {.Text = "Equalizer List", .Message = "Subscript out of range"},
      {.Text = "", .Message = "Subscript out of range"},
      {.Text = "equalizer list,3,1,2,3", .Message = "Equalizer Values not found in Clip Board"},
  };
  for (const Case& c : refused) {
    // Emptied for each case, so that exactly one new message can be asked for.
    messages.Messages.clear();
    Paste(c.Text);
    ASSERT_EQ(messages.Messages.size(), 1u) << c.Text;
    EXPECT_EQ(messages.Messages[0].Text, c.Message);
    EXPECT_EQ(messages.Messages[0].Title, "Equalizer Copy Paste Error");
    EXPECT_EQ(Levels(), (std::vector<int32_t>{0, -10, 0}));
  }
  EXPECT_EQ(changes->count(), 2);
}

TEST_F(EqalizerEffectTest, RightPressPopsTheBoxMenuWithItsPresetsMadeOnce) {
  QSignalSpy mouse_downs(box, &EffectBox::MouseDown);
  for (int round = 0; round < 2; ++round) {
    bool shown = false;
    // The press doesn't return while the menu is open, so the timer is set first. It fires inside
    // the menu's own event loop, notes which menu is up and closes it, which lets the press
    // return.
    QTimer::singleShot(0, [&] {
      shown = QApplication::activePopupWidget() == box->EqualizerMnu;
      if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    });
    SendMouse(box->EqalizPic, QEvent::MouseButtonPress, QPointF(20, 20), Qt::RightButton);
    EXPECT_TRUE(shown);
    const QList<QAction*> presets = box->EqalizSetFromMotherMnu->actions();
    // Five entries after both rounds show that the second press did not add the presets again. The
    // first is a hidden one, which leaves four to choose from.
    ASSERT_EQ(presets.size(), 5);
    EXPECT_FALSE(presets[0]->isVisible());
    EXPECT_EQ(presets[1]->text(), "\"V\" - Middle");
    EXPECT_EQ(presets[4]->text(), "Decreasing Straight");
  }
  // The picture handles the right press itself, so the box does not pass it on as MouseDown.
  EXPECT_EQ(mouse_downs.count(), 0);
  box->EqalizSetFromMnu[3]->trigger();
  EXPECT_EQ(Levels(), (std::vector<int32_t>{-50, -36, -21, -7, 7, 21, 36, 50}));
}

}  // namespace
