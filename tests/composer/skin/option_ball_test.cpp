// OptionBall: the picture for a value, the step on a press, saved properties.
#include "composer/skin/option_ball.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

// Checks how an OptionBall turns its value into one of three pictures, how a mouse press steps
// that value, and what it saves and loads. The set-up gives each state its own picture, so a test
// can read the state from the shown image as well as from the value. The tests count on a new ball
// starting at 0. Where both are set, the third option has to be chosen before the value, because 2
// is only kept while that option is on.
class OptionBallTest : public SkinHostTest {
 protected:
  void SetUp() override {
    SkinHostTest::SetUp();
    ball = new OptionBall(&host);
    ball->setGeometry(10, 10, 20, 20);
    ball->SetPicture0Name("Ball_Red");
    ball->SetPicture1Name("Ball_Green");
    ball->SetPicture2Name("Ball_White");
    ball->show();
    // Connected after the set-up assignments, so the count covers only what the test itself
    // causes.
    QObject::connect(ball, &OptionBall::Click, [this] { ++clicks; });
  }
  // The state whose picture is shown, -1 for none of them.
  int Shown() const {
    const char* keys[] = {"Ball_Red", "Ball_Green", "Ball_White"};
    for (int k = 0; k < 3; ++k) {
      // Compares image contents, so the three pictures have to differ; if two were equal, the
      // lower index would be reported.
      if (ball->ShownPicture() == ImageProcessFrm::Instance().VirtualImagelist.Item(keys[k])) {
        return k;
      }
    }
    return -1;
  }

  OptionBall* ball = nullptr;
  int clicks = 0;
};

TEST_F(OptionBallTest, TheValueShowsItsPicture) {
  struct ShowCase {
    int16_t Value;
    bool Third;
    int16_t ValueAfter;
    int Picture;
  };
  const ShowCase cases[] = {
      {.Value = 0, .Third = false, .ValueAfter = 0, .Picture = 0},
      {.Value = 1, .Third = false, .ValueAfter = 1, .Picture = 1},
      {.Value = 2, .Third = true, .ValueAfter = 2, .Picture = 2},
      {.Value = 2, .Third = false, .ValueAfter = 0, .Picture = 0},
      {.Value = 7, .Third = true, .ValueAfter = 7, .Picture = 1},  // kept from before
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Value) + (c.Third ? " third" : ""));
    // Each case starts from 1 so that the picture shown beforehand is known. Value 7 has no
    // picture of its own: it is stored as 7 while picture 1 stays on show.
    ball->SetValue(1);
    ball->SetUseThirdOption(c.Third);
    ball->SetValue(c.Value);
    EXPECT_EQ(ball->Value(), c.ValueAfter);
    EXPECT_EQ(Shown(), c.Picture);
  }
  // Assigning a value from code never counts as a click, whichever case ran.
  EXPECT_EQ(clicks, 0);
}

TEST_F(OptionBallTest, APressStepsTheStateAndClicks) {
  struct StepCase {
    int16_t Before;
    bool Third;
    Qt::MouseButton Button;
    int16_t After;
    int Picture;
  };
  const StepCase cases[] = {
      {.Before = 0, .Third = false, .Button = Qt::LeftButton, .After = 1, .Picture = 1},
      {.Before = 0, .Third = true, .Button = Qt::RightButton, .After = 1, .Picture = 1},
      {.Before = 1, .Third = false, .Button = Qt::RightButton, .After = 0, .Picture = 0},
      {.Before = 1, .Third = true, .Button = Qt::MiddleButton, .After = 2, .Picture = 2},
      {.Before = 2, .Third = true, .Button = Qt::LeftButton, .After = 0, .Picture = 0},
      {.Before = 7, .Third = false, .Button = Qt::LeftButton, .After = 7, .Picture = 1},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Before) + (c.Third ? " third" : ""));
    ball->SetUseThirdOption(c.Third);
    // Puts picture 1 on show first, which is what the case starting at 7 must still show after its
    // press.
    ball->SetValue(1);
    ball->SetValue(c.Before);
    // The counter runs on through all cases, so each one is measured against its own start.
    const int before = clicks;
    QTest::mousePress(ball, c.Button, {}, QPoint(10, 10));
    QTest::mouseRelease(ball, c.Button, {}, QPoint(10, 10));
    EXPECT_EQ(ball->Value(), c.After);
    EXPECT_EQ(Shown(), c.Picture);
    // One press and release gives exactly one click, even from 7, where the value does not move.
    EXPECT_EQ(clicks, before + 1);
  }
}

TEST_F(OptionBallTest, SwitchingTheThirdOptionOffAtTwoGoesToZeroSilently) {
  ball->SetUseThirdOption(true);
  ball->SetValue(2);
  ball->SetUseThirdOption(false);
  EXPECT_EQ(ball->Value(), 0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(OptionBallTest, ADisabledBallKeepsItsState) {
  ball->SetEnabled(false);
  QTest::mousePress(ball, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(ball->Value(), 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(OptionBallTest, SavedPropertiesRoundTripAndTheThirdPictureNeedsItsOption) {
  OptionBall fresh(&host);
  PropertyBag written;
  fresh.WriteProperties(written);
  // A ball left at its defaults writes nothing at all.
  EXPECT_TRUE(written.Names().empty());

  PropertyBag bag;
  ball->SetUseThirdOption(true);
  ball->SetValue(2);
  ball->WriteProperties(bag);
  EXPECT_EQ(bag.Names(), (std::vector<QString>{"Value", "Picture0Name", "Picture1Name",
                                               "Picture2Name", "UseThirdOption"}));
  OptionBall copy(&host);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Value(), 2);
  EXPECT_EQ(copy.Picture2Name(), "Ball_White");

  // Saved at 2 without the third option: back as 0, the third picture not read.
  PropertyBag without;
  // The default of 0 is passed along because the bag drops values equal to their default; 2
  // differs and is recorded.
  without.WriteProperty("Value", 2, 0);
  without.WriteProperty("Picture0Name", QString("Ball_Red"), QString());
  without.WriteProperty("Picture2Name", QString("Ball_White"), QString());
  OptionBall old(&host);
  old.ReadProperties(without);
  EXPECT_EQ(old.Value(), 0);
  EXPECT_EQ(old.Picture2Name(), "");
  EXPECT_EQ(old.ShownPicture(), ImageProcessFrm::Instance().VirtualImagelist.Item("Ball_Red"));
}

}  // namespace
