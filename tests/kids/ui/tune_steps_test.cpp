// The tune editor's grid arithmetic, step commands and keyboard table.
#include "kids/ui/tune_steps.h"

#include <gtest/gtest.h>

#include <QImage>

#include "kids/ui/keyboard_keys.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// A tune whose steps carry their number in Volume; the steps listed are on.
KidsTuneType Numbered(int32_t count, std::initializer_list<int32_t> on = {}) {
  KidsTuneType tune;
  InitTune(tune);
  tune.StepCount = count;
  tune.Steps.Redim(count);
  for (int32_t i = 1; i <= count; ++i) {
    tune.Steps[i] = NewStep();
    tune.Steps[i].Volume = i;
  }
  for (int32_t i : on) tune.Steps[i].On = 1;
  tune.TuneWaveReady = true;
  return tune;
}

std::vector<int32_t> Order(const KidsTuneType& tune) {
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= tune.StepCount; ++i) order.push_back(tune.Steps[i].Volume);
  return order;
}

std::vector<int32_t> OnSteps(const KidsTuneType& tune) {
  std::vector<int32_t> on;
  for (int32_t i = 1; i <= tune.StepCount; ++i) on.push_back(tune.Steps[i].On);
  return on;
}

TEST(TuneStepsTest, AreasAndSteps) {
  struct Case {
    double y;
    GridArea area;
  };
  const Case cases[] = {
      {.y = 24, .area = GridArea::None},  {.y = 25, .area = GridArea::StepButtons},
      {.y = 39, .area = GridArea::None},  {.y = 80, .area = GridArea::BeatIcons},
      {.y = 111, .area = GridArea::None}, {.y = 142, .area = GridArea::UpperKeys},
      {.y = 213, .area = GridArea::None}, {.y = 214, .area = GridArea::LowerKeys},
      {.y = 285, .area = GridArea::None}, {.y = 292, .area = GridArea::Bars},
      {.y = 353, .area = GridArea::None},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaAt(c.y), c.area) << c.y;
  // Step 2 of LeftMargin 8 lies over 43 < x < 73; the gap 73..78 is no step's.
  EXPECT_EQ(StepAt(43, 8, 16), 0);
  EXPECT_EQ(StepAt(44, 8, 16), 2);
  EXPECT_EQ(StepAt(72, 8, 16), 2);
  EXPECT_EQ(StepAt(73, 8, 16), 0);
  EXPECT_EQ(StepAt(76, 8, 16), 0);
  EXPECT_EQ(StepAt(9, 8, 16), 1);
  EXPECT_EQ(StepAt(8, 8, 16), 0);
  EXPECT_EQ(StepAt(8 + 35 * 16 + 5, 8, 16), 0);
  EXPECT_EQ(StepAt(-80, -92, 16), 1);
  EXPECT_EQ(BarColumnAt(9, 1, 8), BarColumn::None);
  EXPECT_EQ(BarColumnAt(10, 1, 8), BarColumn::Volume);
  EXPECT_EQ(BarColumnAt(19, 1, 8), BarColumn::Volume);
  EXPECT_EQ(BarColumnAt(23, 1, 8), BarColumn::None);
  EXPECT_EQ(BarColumnAt(28, 1, 8), BarColumn::Duration);
  EXPECT_EQ(BarColumnAt(37, 1, 8), BarColumn::Duration);
  EXPECT_EQ(BarColumnAt(38, 1, 8), BarColumn::None);
}

TEST(TuneStepsTest, BarsScrollMarkersAndCounts) {
  EXPECT_EQ(BarValue(292), 200);
  EXPECT_EQ(BarValue(352), 0);
  EXPECT_EQ(BarValue(323), 100);
  EXPECT_EQ(BarValue(324), 100);
  EXPECT_EQ(BarValue(330), 77);
  EXPECT_EQ(BarValue(294), 200);  // 196.67 rounds to 197, caught as 200
  // Halves to even: 95 and 105 give 10, 115 gives 12; values beyond the ends as the ends.
  for (const auto& [value, fill] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 0}, {95, 10}, {100, 10}, {105, 10}, {115, 12}, {200, 20}, {-40, 0}, {900, 20}}) {
    EXPECT_EQ(BarFill(value), fill) << value;
  }
  EXPECT_EQ(KeyFromRed(20 * 7), 7);
  EXPECT_EQ(KeyFromRed(255), 13);
  EXPECT_EQ(DisplayPitch(12), 11);
  EXPECT_EQ(DisplayPitch(-13), -12);
  EXPECT_EQ(ScrollMaximum(2, 633), 10);
  EXPECT_EQ(ScrollMaximum(64, 633), 1734);  // 2240 - 506.4
  // 0.1875 s a step at 320 cells a minute: 1 s is step 6; past the end the last step.
  EXPECT_EQ(PlayedStep(44100, 44100, 320, 16), 6);
  EXPECT_EQ(PlayedStep(1, 44100, 320, 16), 1);
  EXPECT_EQ(PlayedStep(44100 * 60, 44100, 320, 16), 16);
  EXPECT_EQ(PlayedStep(44100, 0, 320, 16), 1);
  for (const auto& [text, n] : std::vector<std::pair<std::string, int32_t>>{{"abc", 0},
                                                                            {"10.5", 10},
                                                                            {"64", 64},
                                                                            {"65", 0},
                                                                            {"1", 0},
                                                                            {"1.5", 2},
                                                                            {"1e30", 0},
                                                                            {" 12 steps", 12}}) {
    EXPECT_EQ(StepCountFromText(text), n) << text;
  }
}

TEST(TuneStepsTest, StepCommands) {
  KidsTuneType tune = Numbered(4, {2});
  RotateSteps(tune, true);
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{2, 3, 4, 1}));
  EXPECT_FALSE(tune.TuneWaveReady);
  RotateSteps(tune, false);
  RotateSteps(tune, false);
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{4, 1, 2, 3}));

  // Move Step to right on the last: to step 1 when it is off; refused when it is on.
  tune = Numbered(4, {4});
  EXPECT_TRUE(MoveStep(tune, 4, false));
  EXPECT_EQ(OnSteps(tune), (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(tune.Steps[1].Volume, 4);
  tune = Numbered(4, {1, 4});
  tune.TuneWaveReady = true;
  EXPECT_FALSE(MoveStep(tune, 4, false));
  EXPECT_FALSE(MoveStep(tune, 1, true));
  EXPECT_TRUE(tune.TuneWaveReady);
  EXPECT_TRUE(MoveStep(tune, 1, false));
  EXPECT_EQ(OnSteps(tune), (std::vector<int32_t>{0, 1, 0, 1}));

  // Insert: refused with the last step on; else an off copy at s, the last dropped.
  tune = Numbered(4, {2, 4});
  EXPECT_FALSE(InsertStep(tune, 2));
  tune = Numbered(4, {2});
  EXPECT_TRUE(InsertStep(tune, 2));
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{1, 2, 2, 3}));
  EXPECT_EQ(OnSteps(tune), (std::vector<int32_t>{0, 0, 1, 0}));

  // Delete: the later steps left, the last one turned off; on the last, only turned off.
  tune = Numbered(4, {2, 4});
  DeleteStep(tune, 2);
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{1, 3, 4, 4}));
  EXPECT_EQ(OnSteps(tune), (std::vector<int32_t>{0, 0, 1, 0}));
  tune = Numbered(4, {4});
  DeleteStep(tune, 4);
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(OnSteps(tune), (std::vector<int32_t>{0, 0, 0, 0}));

  // Growing repeats the old pattern; shrinking keeps the first steps.
  tune = Numbered(3);
  ResizeSteps(tune, 8);
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1, 2}));
  ResizeSteps(tune, 2);
  EXPECT_EQ(Order(tune), (std::vector<int32_t>{1, 2}));
}

// Every key's cursor lies wholly on its key, in the table and in the drawn hit map.
using KeyboardTest = KidsUiTest;
TEST_F(KeyboardTest, KeyCursorsLieOnTheirKeys) {
  const QImage& hit_map = pictures_.Picture("KeysPic2");
  ASSERT_FALSE(hit_map.isNull());
  for (int k = 1; k <= 12; ++k) {
    const KeyShape& key = kKeyShapes[size_t(k - 1)];
    for (int dx = 0; dx < 7; ++dx) {
      for (int dy = 0; dy < 7; ++dy) {
        const int x = key.CursorX + dx;
        const int y = key.CursorY + dy;
        EXPECT_EQ(KeyAtPixel(x, y), k) << k << " at " << x << "," << y;
        const QRgb colour = hit_map.pixel(x, y);
        EXPECT_EQ(KeyFromRed(qRed(colour)), k);
        EXPECT_EQ(qGreen(colour), 20 * k);
      }
    }
  }
  EXPECT_EQ(hit_map.pixel(0, 30), qRgb(255, 0, 0));
  EXPECT_EQ(hit_map.pixel(25, 9), qRgb(255, 0, 0));  // between B and A
}

}  // namespace
