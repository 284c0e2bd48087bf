// The reverse box: its range fields, the accelerating spin buttons and the range bar.
#include <QSignalSpy>

#include "composer/engine/song.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;

namespace {

// Drives the box of a set holding one reverse effect, whose range is two percentages, From at
// index 0 and To at index 1. Values come in through typed text or the spin buttons and are held to
// the rule that From stays below To. An accepted value goes to BoxEffect, to the edited set at
// index 0 and to the bar, and raises Changed. The bar is 400 pixels wide, so one percent covers
// four.
class ReverseEffectTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    box = Open(AddSongSet({EffectKind_Reverse})).ReverseEffect1[1];
    changes = std::make_unique<QSignalSpy>(box, &EffectBox::Changed);
  }
  // As with typing, the text is set first, and ValidateRange then accepts it or restores the shown
  // value.
  void Type(int end, const char* text) {
    (end == 0 ? box->RevFrom_Txt : box->RevTo_Txt)->SetText(text);
    box->ValidateRange(end);
  }
  QColor Bar(int x) const { return box->ReverPic->Image.pixelColor(x, 5); }

  ReverseEffect* box = nullptr;
  std::unique_ptr<QSignalSpy> changes;
};

// The bar is blue while the range covers the whole wave and red once it covers a part. With From
// at 25 the part begins at x 100, so x 50 is grey and x 150 is red.
TEST_F(ReverseEffectTest, ANewRangeIsTheWholeWaveInBlue) {
  EXPECT_EQ(box->RevFrom_Txt->Text(), "0.00");
  EXPECT_EQ(box->RevTo_Txt->Text(), "100.00");
  for (int x : {0, 200, 399}) EXPECT_EQ(Bar(x), QColor(0, 0, 255));
  Type(0, "25");
  EXPECT_EQ(Bar(50), QColor(192, 192, 192));
  EXPECT_EQ(Bar(150), QColor(255, 0, 0));
  EXPECT_EQ(Bar(399), QColor(255, 0, 0));
}

// The rows build on each other. An end equal to the other one is refused, so once From is 12.50,
// To cannot be 12.5. Text that is no number reads as 0, which is a valid From and takes it from
// 12.50 back to 0.00. The accepted rows are 12.5, 40.004 and "abc", which makes three changes.
TEST_F(ReverseEffectTest, TypedValuesAreCheckedAgainstTheOtherEnd) {
  struct Case {
    int End;
    const char* Text;
    const char* Shown;
  } cases[] = {
      {.End = 0, .Text = "100", .Shown = "0.00"},     {.End = 1, .Text = "0", .Shown = "100.00"},
      {.End = 0, .Text = "12.5", .Shown = "12.50"},   {.End = 1, .Text = "12.5", .Shown = "100.00"},
      {.End = 1, .Text = "40.004", .Shown = "40.00"}, {.End = 0, .Text = "abc", .Shown = "0.00"},
      {.End = 0, .Text = "40", .Shown = "0.00"},
  };
  for (const Case& c : cases) {
    Type(c.End, c.Text);
    EXPECT_EQ((c.End == 0 ? box->RevFrom_Txt : box->RevTo_Txt)->Text(), c.Shown) << c.Text;
  }
  // The range holds exactly 40, so 40.004 was rounded to two decimals before it was stored, not
  // just for display.
  EXPECT_EQ(box->BoxEffect.Range, (std::array<float, 2>{0.0f, 40.0f}));
  EXPECT_EQ(changes->count(), 3);
  EXPECT_EQ(Song.EffectSets[0].Reverses[1].Range, box->BoxEffect.Range);
}

// The step grows while the button is held: ten steps of 0.01 reach 10.10, ten of 0.1 reach 11.10,
// and from there it goes by 1.
TEST_F(ReverseEffectTest, HeldSpinButtonsSpeedUp) {
  Type(0, "10");
  Type(1, "50");
  SkinButton* up = box->RevFrom_Up[0];
  EXPECT_EQ(up->AMDn_1st_Delay(), 250);
  EXPECT_EQ(up->AMDn_next_Delay(), 75);
  SendMouse(up, QEvent::MouseButtonPress, QPointF(5, 5));
  // The press already makes the first step, so entry 0 is the press and entry n is the nth tick.
  std::vector<std::string> shown = {box->RevFrom_Txt->Text().toStdString()};
  for (int i = 0; i < 60; ++i) {
    up->AutoMousDn_Timer();
    shown.push_back(box->RevFrom_Txt->Text().toStdString());
  }
  SendMouse(up, QEvent::MouseButtonRelease, QPointF(5, 5));
  EXPECT_EQ(shown[0], "10.01");
  EXPECT_EQ(shown[9], "10.10");
  EXPECT_EQ(shown[10], "10.20");
  EXPECT_EQ(shown[19], "11.10");
  EXPECT_EQ(shown[20], "12.10");
  EXPECT_EQ(shown[21], "13.10");
  EXPECT_EQ(shown[57], "49.10");
  // Another full step would give 50.10, past To. From stops at 49.99 instead, one hundredth below
  // To, and stays there.
  EXPECT_EQ(shown[58], "49.99");
  EXPECT_EQ(shown[59], "49.99");
  // Releasing the button clears the count, so the next press starts with the small step again.
  EXPECT_EQ(box->RepeatCount, 0);
  SendMouse(box->RevTo_Up[1], QEvent::MouseButtonPress, QPointF(5, 5));
  EXPECT_EQ(box->RevTo_Txt->Text(), "50.00");  // To stays above From
  SendMouse(box->RevTo_Up[1], QEvent::MouseButtonRelease, QPointF(5, 5));
  Type(0, "20");
  // With From moved down to 20 there is room again, and the same press lowers To by 0.01.
  SendMouse(box->RevTo_Up[1], QEvent::MouseButtonPress, QPointF(5, 5));
  EXPECT_EQ(box->RevTo_Txt->Text(), "49.99");
}

TEST_F(ReverseEffectTest, ARangeEndingAtZeroArrivesAsTheWholeWave) {
  // This closes the window made by SetUp, so box is no longer valid and the checks below go
  // through the new editor.
  window.reset();
  const int32_t set_no = AddSongSet({EffectKind_Reverse});
  Song.EffectSets[set_no].Reverses[1].Range = {0.0f, 0.0f};
  EditEffFrm& editor = Open(set_no);
  EXPECT_EQ(Song.EffectSets[0].Reverses[1].Range, (std::array<float, 2>{0.0f, 100.0f}));
  EXPECT_EQ(editor.ReverseEffect1[1]->RevTo_Txt->Text(), "100.00");
  EXPECT_TRUE(Song.EffectSets[0].Changed);
}

}  // namespace
