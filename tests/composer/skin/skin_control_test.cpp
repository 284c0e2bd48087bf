// The controls' common surface: shape from the picture, presses outside it reach the host.
#include "composer/skin/skin_control.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <vector>

#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;

namespace {

// A surface showing one stored picture, recording what reaches it.
class PictureControl : public SkinControl {
 public:
  using SkinControl::SkinControl;
  // Opens the inherited picture call to the tests, so a shape can be chosen by its stored key.
  void Show(const std::string& key) { ShowStoredPicture(key); }
  // Covers the whole surface with a label at the top left. Watching it sends its presses to
  // ElementPress, and the shape is recomputed last, once the label has its place and text.
  void AddLabel(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setGeometry(0, 0, width(), height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->show();
    WatchElement(label);
    UpdateShape();
  }
  std::vector<MouseArgs> presses;
  std::vector<QWidget*> pressed_elements;

 protected:
  // Both lists grow together, so the same index gives a press and the widget it landed on.
  void ElementPress(QWidget* element, const MouseArgs& args) override {
    presses.push_back(args);
    pressed_elements.push_back(element);
  }
};

// Counts the presses that the control on top of it let through.
class Host : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class SkinControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store has to be loaded before the control is given a picture, which it looks up by key.
    LoadTestStore();
    host.resize(100, 100);
    control = new PictureControl(&host);
    control->setGeometry(10, 10, 20, 20);
    control->Show("Ball_Red");
    host.show();
    // Presses are sent to the native window, so it must be on screen before a test begins.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  // A press through the window, routed to whichever widget is under the point.
  void PressAt(QPoint point, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton) {
    // Going through the window lets Qt apply the control's shape when it picks the target; an
    // event sent straight to the control would bypass the very thing under test.
    QTest::mousePress(host.windowHandle(), button, modifiers, point);
    QTest::mouseRelease(host.windowHandle(), button, modifiers, point);
  }

  QtTestApp app;
  Host host;
  PictureControl* control = nullptr;
};

TEST_F(SkinControlTest, APressOnTheBlackCornerReachesTheHost) {
  // With the control at 10,10 this is pixel 1,1 of the ball, in its black corner.
  PressAt({11, 11});
  EXPECT_EQ(host.presses, 1);
  EXPECT_TRUE(control->presses.empty());

  PressAt({20, 20}, Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton);
  EXPECT_EQ(host.presses, 1);
  ASSERT_EQ(control->presses.size(), 1u);
  EXPECT_EQ(control->presses[0].Button, 2);
  // Shift and Control held together are reported as 3.
  EXPECT_EQ(control->presses[0].Shift, 3);
  EXPECT_EQ(control->presses[0].X, 10.0f);
  EXPECT_EQ(control->presses[0].Y, 10.0f);
}

TEST_F(SkinControlTest, AnotherMaskColourShapesAnotherArea) {
  // White as the mask colour: the black corner is now part of the control.
  control->SetMaskColor(0xFFFFFF);
  PressAt({11, 11});
  EXPECT_EQ(host.presses, 0);
  EXPECT_EQ(control->presses.size(), 1u);
}

TEST_F(SkinControlTest, AnOpaqueSurfaceTakesItsWholeRectangle) {
  // The same corner press that reaches the host through a see-through surface now lands on the
  // control.
  control->SetBackStyle(1);
  PressAt({11, 11});
  EXPECT_EQ(host.presses, 0);
  EXPECT_EQ(control->presses.size(), 1u);
}

TEST_F(SkinControlTest, ALabelAddsItsTextAndPassesItsPressesOnRelativeToItself) {
  control->setGeometry(10, 10, 60, 30);
  control->Show("");
  PressAt({15, 15});
  EXPECT_EQ(host.presses, 1);
  control->AddLabel("Wide caption text");
  PressAt({15, 15});
  // Still 1 from the press before the label was added; the second press went to the control.
  EXPECT_EQ(host.presses, 1);
  ASSERT_EQ(control->presses.size(), 1u);
  EXPECT_NE(control->pressed_elements[0], control);
  // The label starts at the control's origin, so window position 15 less 10 gives 5.
  EXPECT_EQ(control->presses[0].X, 5.0f);
}

TEST_F(SkinControlTest, ADisabledSurfaceTakesNoPresses) {
  control->setEnabled(false);
  PressAt({20, 20});
  // Only the control's own record is checked; where the press ends up is left open.
  EXPECT_TRUE(control->presses.empty());
}

}  // namespace
