// The effect-set editor's size rules and the stacking and scrolling of its boxes.
#include <QScrollBar>

#include "composer/effects/effect_set_order.h"
#include "composer/engine/song.h"
#include "platform/ini_file.h"
#include "platform/ui/screen_size.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;
using namespace platform;

namespace {

// Checks the editor's geometry in pixels: the window's height and width, and the y of titles and
// boxes as the stack scrolls. In the stack an effect takes its box's height plus 30 pixels, with
// the title 5 and the box 30 below the start of its share. VScroll1 runs from 0 to 100 and moves
// the stack by that percentage of its overflow. The height rule depends on the screen, so the
// fixture sets a screen of 1280 by 1024 before a test opens its window.
class EffectLayoutTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    ui::SetScreenSize(QSize(1280, 1024));
  }
  // The base class closes the window first, so the fixed screen size stays in force until the
  // window is gone.
  void TearDown() override {
    EffectsTest::TearDown();
    ui::SetScreenSize(std::nullopt);
  }
};

// The setting is in twips, 15 to a pixel: 8000 / 15 gives 533. A value that is too small is raised
// to 200 pixels, but one taller than the screen falls back to the default: 16000 / 15 is 1066,
// over 1024, and gives 533.
TEST_F(EffectLayoutTest, HeightComesFromTheSettingWithinLimits) {
  struct Case {
    const char* Setting;  // nullptr: none
    int Pixels;
  } cases[] = {
      {.Setting = nullptr, .Pixels = 533},  // 8000 twips
      {.Setting = "-1", .Pixels = 533},
      {.Setting = "2000", .Pixels = 200},  // 3000 twips
      {.Setting = "9000", .Pixels = 600},
      {.Setting = "16000", .Pixels = 533},  // taller than the 1024-pixel screen
  };
  for (const Case& c : cases) {
    // The case without a setting has to come first, because closing a window writes its height to
    // the same key.
    if (c.Setting) WriteAppIni("Effects Window", "Window Height", c.Setting);
    EditEffFrm& editor = Open();
    EXPECT_EQ(editor.height(), c.Pixels) << (c.Setting ? c.Setting : "none");
    window.reset();
    // The saved height comes from whole pixels, so the default of 8000 is stored as 533 * 15 =
    // 7995.
    EXPECT_EQ(ReadAppIni("Effects Window", "Window Height", ""), std::to_string(c.Pixels * 15));
  }
}

// The asked width of 700 is put back to 496, while the height of 400 is kept. The container gets
// 400 - 82 = 318 pixels, with AllOffLbl and then BotFrame directly below it.
TEST_F(EffectLayoutTest, WidthStaysAndTheContainerFillsTheHeight) {
  EditEffFrm& editor = Open();
  editor.resize(700, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(editor.width(), 496);
  EXPECT_EQ(editor.ContainerPic->height(), 400 - 30 - 18 - 34);
  EXPECT_EQ(editor.VScroll1->height(), editor.ContainerPic->height());
  // QRect::bottom() is the last row inside the rectangle, so one is added to reach the first row
  // below it.
  EXPECT_EQ(editor.AllOffLbl->y(), editor.ContainerPic->geometry().bottom() + 1);
  EXPECT_EQ(editor.BotFrame->y(), editor.AllOffLbl->y() + editor.AllOffLbl->height());
}

// The stack needs 79 + 30 = 109 pixels and the container has 533 - 82 = 451, so there is no
// overflow and the bar's value moves nothing.
TEST_F(EffectLayoutTest, AFittingStackNeverScrolls) {
  EditEffFrm& editor = Open(AddSongSet({EffectKind_Reverse}));
  for (int value : {0, 50, 100}) {
    editor.VScroll1->setValue(value);
    EXPECT_EQ(editor.ReverseTitleImg[1]->y(), 5);
    EXPECT_EQ(editor.ReverseEffect1[1]->y(), 30);
  }
}

TEST_F(EffectLayoutTest, ATallStackScrollsByItsOverflow) {
  EditEffFrm& editor = Open(AddSongSet({1, 1, 1}));
  // The overflow is negative because the stack moves up: 451 - 801 = -350. At 100 the third box
  // starts at -350 + 534 + 30 = 214 and ends at 451, exactly the container's bottom.
  const int overflow = editor.ContainerPic->height() - 3 * (237 + 30);
  ASSERT_LT(overflow, 0);
  struct Case {
    int Value;
    int Offset;
  } cases[] = {
      {.Value = 0, .Offset = 0},
      {.Value = 100, .Offset = overflow},
      {.Value = 50, .Offset = overflow / 2},
  };
  for (const Case& c : cases) {
    editor.VScroll1->setValue(c.Value);
    EXPECT_EQ(editor.VolPanTitleImg[1]->y(), c.Offset + 5) << c.Value;
    EXPECT_EQ(editor.VolPanEffect1[3]->y(), c.Offset + 2 * 267 + 30) << c.Value;
  }
}

// Two volume boxes already take 534 of the container's 451 pixels, so the new echo starts out of
// view. Adding it must move the bar to 100, which puts the box's lower edge on the container's.
TEST_F(EffectLayoutTest, AnAddedEffectIsScrolledIntoViewAtTheEnd) {
  EditEffFrm& editor = Open(AddSongSet({1, 1}));
  int16_t kind = EffectKind_Echo;
  editor.Effect_Add(kind);
  EXPECT_EQ(editor.VScroll1->value(), 100);
  EchoEffect* added = editor.EchoEffect1[1];
  EXPECT_EQ(added->y() + added->height(), editor.ContainerPic->height());
}

// With both effects at order number 1, the volume box comes first in kind order and takes the
// place. The equalizer is left out of the stack: its title is neither at 5 nor at 272, where a
// second effect would have it.
TEST_F(EffectLayoutTest, ASharedOrderNumberPlacesOnlyTheFirstInKindOrder) {
  const int32_t set_no = AddSongSet({EffectKind_VolPan, EffectKind_Equalizer});
  Song.EffectSets[set_no].Equalizers[1].OrderNo = 1;
  EditEffFrm& editor = Open(set_no);
  EXPECT_EQ(editor.VolPanTitleImg[1]->y(), 5);
  EXPECT_EQ(editor.VolPanEffect1[1]->y(), 30);
  EXPECT_NE(editor.EqalizerTitleImg[1]->y(), 5);
  EXPECT_NE(editor.EqalizerTitleImg[1]->y(), 30 + 237 + 5);
}

}  // namespace
