// The wave-on-wave box: the switching-on rule, the use percentage and frequency limits with
// their spin buttons, the styles and the hand-drawn graph.
#include <QSignalSpy>

#include "composer/engine/song.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"
#include "platform/numbers.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;
using namespace platform;

namespace {

// Drives one wave-on-wave box through its text validators, mouse events and control signals, then
// compares its BoxEffect with the copy kept in the song. SetUp adds a set holding one effect,
// opens its box and only then attaches the spy, so whatever opening emits is not counted. The Type
// helpers set a text and call the matching validator directly, while Spin and Graph send mouse
// events. The tests read the spy's running count, so the order of steps within a test matters.
class WowEffectTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    box = Open(AddSongSet({EffectKind_Wow})).WowEffect1[1];
    changes = std::make_unique<QSignalSpy>(box, &EffectBox::Changed);
  }
  void TypeUse(const char* text) {
    box->WoWUsePTxt->SetText(text);
    box->ValidateUsePercent();
  }
  void TypeLimit(int i, const char* text) {
    box->WoWFriqLimtTxt[i]->SetText(text);
    box->ValidateFreqLimit(i);
  }
  // Press and release follow each other at once, so a call stands for a single step.
  void Spin(SkinButton* button) {
    SendMouse(button, QEvent::MouseButtonPress, QPointF(5, 5));
    SendMouse(button, QEvent::MouseButtonRelease, QPointF(5, 5));
  }
  // Takes picture coordinates: column x is graph entry x + 1 and row y is value 100 - y, so (20,
  // 50) sets entry 21 to 50.
  void Graph(QEvent::Type type, float x, float y) {
    SendMouse(box->VolGrphpic, type, QPointF(x, y));
  }

  WowEffect* box = nullptr;
  std::unique_ptr<QSignalSpy> changes;
};

TEST_F(WowEffectTest, ANewEffectShowsItsDefaults) {
  EXPECT_EQ(box->WowFreQCmb->currentText(), "Modulate");
  EXPECT_EQ(box->WowVolCmb->currentText(), "Graph");
  EXPECT_EQ(box->WoWUsePTxt->Text(), "80");
  EXPECT_EQ(box->WoWFriqLimtTxt[0]->Text(), "10");
  EXPECT_EQ(box->WoWFriqLimtTxt[1]->Text(), "5000");
  // An empty graph is a line one pixel thick: value 0 lies on row 100, and row 99 above it must
  // still be background.
  for (int x = 0; x < 200; ++x) {
    ASSERT_EQ(box->VolGrphpic->Image.pixelColor(x, 100), QColor(255, 0, 0)) << x;
    ASSERT_EQ(box->VolGrphpic->Image.pixelColor(x, 99), QColor(224, 224, 224)) << x;
  }
}

TEST_F(WowEffectTest, ANewValueSwitchesTheEffectOnButDrawingDoesNot) {
  Graph(QEvent::MouseButtonPress, 20, 50);
  Graph(QEvent::MouseButtonRelease, 20, 50);
  EXPECT_EQ(box->BoxEffect.Active, 0);
  // The press and release together report one change, although the effect stays off.
  EXPECT_EQ(changes->count(), 1);
  TypeUse("40");
  EXPECT_EQ(box->BoxEffect.Active, 1);
  EXPECT_EQ(box->ChartActvChk->Value(), 1);
  EXPECT_EQ(box->BoxEffect.UsePercent, 40);
  EXPECT_EQ(changes->count(), 2);
  EXPECT_EQ(Song.EffectSets[0].Wows[1].Active, 1);
  // Entering the value already held must not report a change again.
  TypeUse("40");
  EXPECT_EQ(changes->count(), 2);
}

TEST_F(WowEffectTest, UsePercentageTakesTheWholePartWithinItsRange) {
  // The rows share one box, so their order matters: the last expects 1 only because "abc" left 1
  // behind. 55.9 giving 55 shows that the fraction is cut off, as rounding would give 56.
  const std::pair<const char*, int32_t> cases[] = {
      {"0", 1}, {"150", 100}, {"55.9", 55}, {"abc", 1}, {"99999999999", 1}};
  for (const auto& [text, use] : cases) {
    TypeUse(text);
    EXPECT_EQ(box->BoxEffect.UsePercent, use) << text;
  }
  EXPECT_EQ(box->WoWUsePTxt->Text(), "99999999999");  // too large to read: nothing changes
  TypeUse("50");
  Spin(box->WoWUseP_Up[0]);
  EXPECT_EQ(box->BoxEffect.UsePercent, 51);
  // A double-click signal counts as one more step, here down from 51.
  emit box->WoWUseP_Up[1]->DblClick();
  EXPECT_EQ(box->BoxEffect.UsePercent, 50);
  EXPECT_EQ(box->WoWUseP_Up[1]->AMDn_1st_Delay(), 250);
  EXPECT_EQ(box->WoWUseP_Up[1]->AMDn_next_Delay(), 75);
}

TEST_F(WowEffectTest, FrequencyLimits) {
  // 2 is accepted further down, so these are the values just below the lowest limit; the old text
  // comes back and no change is reported.
  for (const char* refused : {"1", "0"}) {
    TypeLimit(0, refused);
    EXPECT_EQ(box->WoWFriqLimtTxt[0]->Text(), "10");
  }
  EXPECT_EQ(changes->count(), 0);
  TypeLimit(1, "50000");
  EXPECT_EQ(box->BoxEffect.Freq[1], 40000);
  EXPECT_EQ(box->WoWFriqLimtTxt[1]->Text(), "40000");
  // The lower limit may meet the upper one, as both now stand at 40000.
  TypeLimit(0, "45000");
  EXPECT_EQ(box->BoxEffect.Freq[0], 40000);
  TypeLimit(0, "10");
  TypeLimit(1, "5000");
  // One click moves both limits: 5000 grows by 5 percent to 5250, and 10 goes up to 11.
  Spin(box->WoWFriqUpDn[0]);
  EXPECT_EQ(box->BoxEffect.Freq, (std::array<int32_t, 2>{11, 5250}));
  TypeLimit(0, "2");
  TypeLimit(1, "30");
  // Going down, 30 less 5 percent is 28.5 and is stored as 28, while the other limit stays at 2.
  Spin(box->WoWFriqUpDn[1]);
  EXPECT_EQ(box->BoxEffect.Freq, (std::array<int32_t, 2>{2, 28}));
  EXPECT_EQ(box->WoWFriqLimtTxt[0]->Text(), "2");
}

TEST_F(WowEffectTest, StylesActOnTheUsersChoice) {
  // Qt emits activated only for a user's choice, so setting the index from code must change
  // nothing. The combo now shows index 1, which means the next check compares against the stored
  // style, not the shown one.
  box->WowFreQCmb->setCurrentIndex(1);
  EXPECT_EQ(changes->count(), 0);
  emit box->WowFreQCmb->activated(5);  // the style already stored
  EXPECT_EQ(changes->count(), 0);
  // Styles are stored as index + 1: index 2 becomes 3.
  emit box->WowFreQCmb->activated(2);
  EXPECT_EQ(box->BoxEffect.FreqStyle, 3);
  emit box->WowVolCmb->activated(1);
  EXPECT_EQ(box->BoxEffect.AmpStyle, 2);
  EXPECT_EQ(box->BoxEffect.Active, 1);
  EXPECT_EQ(changes->count(), 2);
}

TEST_F(WowEffectTest, DrawingFillsEveryColumnBetweenPositions) {
  Graph(QEvent::MouseButtonPress, 10, 60);  // entry 11, value 40
  Graph(QEvent::MouseMove, 60, 50);         // entry 61, value 50
  for (int32_t x = 11; x <= 61; ++x) {
    // The stroke climbs 10 over 50 columns, one per five: entry 36 gets 25 / 5 + 40 = 45.
    EXPECT_EQ(box->BoxEffect.Graph[x], RoundEven((x - 11) / 5.0 + 40)) << x;
  }
  EXPECT_EQ(box->BoxEffect.Graph[10], 0);
  EXPECT_EQ(box->BoxEffect.Graph[62], 0);
  EXPECT_EQ(box->BoxEffect.Graph[36], 45);
  EXPECT_EQ(box->Display_Lbl->text(), "61 , 50");
  // Steeply down in one column: its last value stays.
  Graph(QEvent::MouseMove, 60, 80);
  EXPECT_EQ(box->BoxEffect.Graph[61], 20);
  EXPECT_EQ(box->VolGrphpic->Image.pixelColor(60, 80), QColor(255, 0, 0));
  EXPECT_EQ(box->VolGrphpic->Image.pixelColor(60, 50), QColor(224, 224, 224));
  // Out beyond the right edge and back: nothing outside, drawing goes on.
  Graph(QEvent::MouseMove, 260, 80);
  // Entry 200 is the last one, so the stroke runs flat at 20 up to the edge and stops there.
  EXPECT_EQ(box->BoxEffect.Graph[200], 20);
  Graph(QEvent::MouseMove, 150, 90);
  EXPECT_EQ(box->BoxEffect.Graph[151], 10);
  Graph(QEvent::MouseButtonRelease, 150, 90);
  const auto drawn = box->BoxEffect.Graph;
  // With the button released, a move must leave the graph alone.
  Graph(QEvent::MouseMove, 100, 30);
  EXPECT_EQ(box->BoxEffect.Graph, drawn);
  EXPECT_EQ(box->BoxEffect.Active, 0);
  EXPECT_EQ(Song.EffectSets[0].Wows[1].Graph, box->BoxEffect.Graph);
}

}  // namespace
