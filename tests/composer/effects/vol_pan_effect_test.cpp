// The volume-and-pan box: its strips' drawing, presses that add, remove and set columns, and the
// read-outs under the mouse.
#include <QSignalSpy>

#include "composer/engine/song.h"
#include "tests/composer/effects/effects_test_env.h"

using namespace songloom;

namespace {

// Drives the volume-and-pan box of a new set, whose envelope has four columns at positions 1, 20,
// 60 and 100. Strip 0 is the scale, where a press adds or removes a column. Strips 1 and 2 set the
// volume and the pan of the column under the pointer. The tests send mouse events to the strips,
// then read BoxEffect, the drawn images and the labels. The two free functions that turn volumes
// into percentages and pointer positions into columns are tested at the end without a window.
class VolPanEffectTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    box = Open().VolPanEffect1[1];
    changes = std::make_unique<QSignalSpy>(box, &EffectBox::Changed);
  }
  // The x of a position's column on the strips.
  static int X(int32_t position) { return (position - 1) * 4 + 1; }
  // Sends the release as well, so one press does not run into the next.
  void Press(int strip, int x, int y) {
    SendMouse(box->CompenPic[strip], QEvent::MouseButtonPress, QPointF(x, y));
    SendMouse(box->CompenPic[strip], QEvent::MouseButtonRelease, QPointF(x, y));
  }
  void Hover(int strip, int x, int y) {
    SendMouse(box->CompenPic[strip], QEvent::MouseMove, QPointF(x, y), Qt::NoButton);
  }
  const VolPanColumnType& Column(int32_t i) const { return box->BoxEffect.Columns[i]; }

  VolPanEffect* box = nullptr;
  std::unique_ptr<QSignalSpy> changes;
};

// On the scale the end columns are blue, the inner ones red, and the space between is grey. On the
// volume strip a level sits at y = 51 - volume, so a volume of 20 is marked at y 31. On the pan
// strip a pan of 0 lies at y 21.
TEST_F(VolPanEffectTest, NewEnvelopeMarksItsEndsBlueAndTheOthersRed) {
  const QImage& scale = box->CompenPic[0]->Image;
  EXPECT_EQ(scale.pixelColor(X(1), 5), QColor(0, 0, 255));
  EXPECT_EQ(scale.pixelColor(X(20), 5), QColor(255, 0, 0));
  EXPECT_EQ(scale.pixelColor(X(60), 5), QColor(255, 0, 0));
  EXPECT_EQ(scale.pixelColor(X(100), 5), QColor(0, 0, 255));
  EXPECT_EQ(scale.pixelColor(X(40), 5), QColor(224, 224, 224));
  const QImage& volume = box->CompenPic[1]->Image;
  EXPECT_EQ(volume.pixelColor(X(20), 51 - 20), QColor(255, 0, 0));  // the column's mark
  EXPECT_EQ(volume.pixelColor(X(20), 90), QColor(255, 255, 255));   // the white column
  EXPECT_EQ(volume.pixelColor(X(40), 30), QColor(224, 224, 224));   // the guide line
  EXPECT_EQ(volume.pixelColor(X(40), 60), QColor(192, 192, 192));
  EXPECT_EQ(box->CompenPic[2]->Image.pixelColor(X(40), 21), QColor(255, 0, 0));  // pan line
}

TEST_F(VolPanEffectTest, ScalePressAddsBetweenItsNeighboursOrRemovesAnInnerColumn) {
  // x 157 is the column of position 40: (40 - 1) * 4 + 1. Columns stay sorted by position, so the
  // new one becomes number 3. It takes volume 20 and pan 0, and both its neighbours have a volume
  // of 20.
  Press(0, 157, 5);
  ASSERT_EQ(box->BoxEffect.ColumnCount, 5);
  EXPECT_EQ(Column(3), (VolPanColumnType{.Position = 40, .Volume = 20, .Pan = 0}));
  EXPECT_EQ(Column(2).Position, 20);
  EXPECT_EQ(Column(4).Position, 60);
  EXPECT_EQ(changes->count(), 1);
  EXPECT_EQ(Song.EffectSets[0].VolPans[1], box->BoxEffect);
  // Pressing on an inner column removes it, and the later ones move down by one, so position 40 is
  // now number 2.
  Press(0, X(20), 5);
  EXPECT_EQ(box->BoxEffect.ColumnCount, 4);
  EXPECT_EQ(Column(2).Position, 40);
  EXPECT_EQ(changes->count(), 2);
  // The end columns cannot be removed, and trying to do so reports no change.
  for (int32_t end : {1, 100}) Press(0, X(end), 5);
  EXPECT_EQ(box->BoxEffect.ColumnCount, 4);
  EXPECT_EQ(changes->count(), 2);
}

// Column 3 is at position 60. Its volume is 51 - y, held to 50 at the top, so y 0 gives 50 and y
// 102 gives -51. Its pan is half of 21 - y, within 10 either way: y 3 gives 9, and y 0 gives 10. A
// press on one strip leaves the other value alone.
TEST_F(VolPanEffectTest, StripPressesSetVolumeAndPanOfTheColumnThere) {
  struct Case {
    int Strip;
    int Y;
    int32_t Volume;
    int32_t Pan;
  } cases[] = {
      {.Strip = 1, .Y = 102, .Volume = -51, .Pan = 0},
      {.Strip = 1, .Y = 0, .Volume = 50, .Pan = 0},
      {.Strip = 1, .Y = 0, .Volume = 50, .Pan = 0},  // the same value still counts
      {.Strip = 1, .Y = 31, .Volume = 20, .Pan = 0},
      {.Strip = 2, .Y = 0, .Volume = 20, .Pan = 10},
      {.Strip = 2, .Y = 42, .Volume = 20, .Pan = -10},
      {.Strip = 2, .Y = 3, .Volume = 20, .Pan = 9},
  };
  int expected_changes = 0;
  for (const Case& c : cases) {
    Press(c.Strip, X(60), c.Y);
    EXPECT_EQ(Column(3).Volume, c.Volume) << c.Strip << " " << c.Y;
    EXPECT_EQ(Column(3).Pan, c.Pan) << c.Strip << " " << c.Y;
    EXPECT_EQ(changes->count(), ++expected_changes);
  }
  // There is no column at position 40, so these presses set nothing and report nothing.
  Press(1, X(40), 10);
  Press(2, X(40), 10);
  EXPECT_EQ(changes->count(), expected_changes);
}

// The strip under the mouse shows the value at the pointer's height, and the other read-out shows
// the column's stored value. The scale shows both stored values. The side is named at pan 10 and
// -10 but not at 9. Where there is no column, the position is shown alone.
TEST_F(VolPanEffectTest, ReadOutsFollowTheMouse) {
  struct Case {
    int Strip;
    int X;
    int Y;
    const char* Position;
    const char* Volume;
    const char* Pan;
  } cases[] = {
      {.Strip = 1, .X = X(20), .Y = 102, .Position = "20", .Volume = "-1%", .Pan = "0"},
      {.Strip = 1, .X = X(20), .Y = 0, .Position = "20", .Volume = "421%", .Pan = "0"},
      {.Strip = 0, .X = X(20), .Y = 5, .Position = "20", .Volume = "102%", .Pan = "0"},
      {.Strip = 0, .X = X(1), .Y = 5, .Position = "1", .Volume = "31%", .Pan = "0"},
      {.Strip = 2, .X = X(60), .Y = 0, .Position = "60", .Volume = "102%", .Pan = "10(Right)"},
      {.Strip = 2, .X = X(60), .Y = 42, .Position = "60", .Volume = "102%", .Pan = "-10(Left)"},
      {.Strip = 2, .X = X(60), .Y = 3, .Position = "60", .Volume = "102%", .Pan = "9"},
      {.Strip = 1, .X = X(40), .Y = 3, .Position = "40", .Volume = "", .Pan = ""},
  };
  for (const Case& c : cases) {
    Hover(c.Strip, c.X, c.Y);
    EXPECT_EQ(box->DisplayLbl[0]->text(), c.Position);
    EXPECT_EQ(box->DisplayLbl[1]->text(), c.Volume) << c.Strip << " " << c.X << " " << c.Y;
    EXPECT_EQ(box->DisplayLbl[2]->text(), c.Pan) << c.Strip << " " << c.X << " " << c.Y;
  }
  // The last case hovered over position 40, which has no column, so the pointer is an arrow. The
  // check must come before the next hover, which turns it into a cross.
  EXPECT_EQ(box->CompenPic[1]->cursor().shape(), Qt::ArrowCursor);
  Hover(0, X(20), 5);
  EXPECT_EQ(box->CompenPic[1]->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(mother.Tip, "Click on this scale to add a new column to set value at that position.");
  EXPECT_EQ(changes->count(), 0);
}

// A press on a caption or a read-out is passed on as MouseDown with the button as its second
// argument, and 2 is Qt::RightButton. The strips use presses and moves for themselves, so both
// counts stay as they were.
TEST_F(VolPanEffectTest, CaptionsAndReadOutsRaiseTheBoxsEventsButTheStripsDoNot) {
  QSignalSpy downs(box, &EffectBox::MouseDown);
  QSignalSpy guides(box, &EffectBox::ShowGuide);
  SendMouse(box->Label1[2], QEvent::MouseButtonPress, QPointF(3, 3), Qt::RightButton);
  SendMouse(box->DisplayLbl[1], QEvent::MouseButtonPress, QPointF(3, 3), Qt::RightButton);
  ASSERT_EQ(downs.count(), 2);
  EXPECT_EQ(downs[0].at(1).toInt(), 2);
  SendMouse(box->Label1[2], QEvent::MouseMove, QPointF(4, 4), Qt::NoButton);
  SendMouse(box->DisplayLbl[1], QEvent::MouseMove, QPointF(4, 4), Qt::NoButton);
  EXPECT_EQ(guides.count(), 1);
  Press(1, X(40), 10);
  Hover(1, X(40), 10);
  EXPECT_EQ(downs.count(), 2);
  EXPECT_EQ(guides.count(), 1);
}

// The scale is uneven: from 0 to 20 the percentage grows by 45, but from 21 to 50 by 316. A volume
// of -50 reads as 0, and the lowest step, -51, as -1.
TEST(VolPanPercent, ReadsVolumeStepsAsPercentages) {
  const std::pair<int32_t, int32_t> cases[] = {{-51, -1}, {-50, 0},  {-25, 26}, {0, 57},
                                               {19, 99},  {20, 102}, {21, 105}, {50, 421}};
  for (const auto& [volume, percent] : cases) EXPECT_EQ(VolPanPercent(volume), percent) << volume;
}

// The way back from a column's x to its position, so 157 gives 40 again. Points between two
// columns are rounded, so x 3 already belongs to position 2. Far to the right the result stops at
// 100, but left of the strip it is 0, not 1.
TEST(VolPanPosition, RoundsThePointerToAPositionWithinTheScale) {
  const std::pair<float, int32_t> cases[] = {{0, 1},   {1, 1},     {157, 40}, {399, 100},
                                             {-20, 0}, {600, 100}, {3, 2}};
  for (const auto& [x, position] : cases) EXPECT_EQ(VolPanPosition(x), position) << x;
}

}  // namespace
