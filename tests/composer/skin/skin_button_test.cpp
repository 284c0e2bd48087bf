// SkinButton on a real widget: pictures, repeats, events and saved properties.
#include "composer/skin/skin_button.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

// Drives a SkinButton through presses, double clicks, held repeats and loading, and checks the
// picture shown and the order of its events. The fixture writes each signal as a line of text into
// one list, so a single comparison covers which events came, in what order and with what
// arguments. Repeats are produced by calling the timer's handler directly, which keeps the tests
// from waiting for real delays. Tests that look at only part of the sequence clear the list or
// count one kind of entry.
class SkinButtonTest : public SkinHostTest {
 protected:
  void SetUp() override {
    SkinHostTest::SetUp();
    button = new SkinButton(&host);
    button->setGeometry(20, 20, 46, 18);
    button->SetPictureName("Button_Up");
    button->SetPictureDownName("Button_Dn");
    button->show();
    // Button number and position go into the text; the coordinates are cut to whole numbers to
    // keep the expected strings short.
    QObject::connect(button, &SkinButton::MouseDown, [this](int16_t b, int16_t, float x, float y) {
      events.push_back("MouseDown " + std::to_string(b) + " " + std::to_string(int(x)) + "," +
                       std::to_string(int(y)));
    });
    QObject::connect(button, &SkinButton::MouseUp,
                     [this](int16_t, int16_t, float, float) { events.push_back("MouseUp"); });
    QObject::connect(button, &SkinButton::Click, [this] { events.push_back("Click"); });
    QObject::connect(button, &SkinButton::DblClick, [this] { events.push_back("DblClick"); });
    QObject::connect(button, &SkinButton::AutoMouseDown,
                     [this] { events.push_back("AutoMouseDown"); });
  }
  // Compares the shown image with the stored one by content, so it can only tell apart keys whose
  // pictures differ.
  bool Shows(const char* key) const {
    return button->ShownPicture() == ImageProcessFrm::Instance().VirtualImagelist.Item(key);
  }
  int Repeats() const {
    return static_cast<int>(std::count(events.begin(), events.end(), "AutoMouseDown"));
  }

  SkinButton* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(SkinButtonTest, RepeatsFollowTheTimersStateAndInterval) {
  // One press: the first delay, the delay between repeats, the ticks given while held, and what
  // the timer must do. A first delay of 0 or below starts no timer, and a next delay of 0 or below
  // stops it after one repeat.
  struct RepeatCase {
    int16_t First;
    int16_t Next;
    int Ticks;            // ticks while held
    bool RunsAfterPress;  // and its interval is First
    bool RunsAfterTicks;  // and its interval is Next
    int Repeats;
  };
  const RepeatCase cases[] = {
      {.First = 0,
       .Next = 100,
       .Ticks = 0,
       .RunsAfterPress = false,
       .RunsAfterTicks = false,
       .Repeats = 0},
      {.First = -5,
       .Next = 100,
       .Ticks = 0,
       .RunsAfterPress = false,
       .RunsAfterTicks = false,
       .Repeats = 0},
      {.First = 300,
       .Next = 0,
       .Ticks = 1,
       .RunsAfterPress = true,
       .RunsAfterTicks = false,
       .Repeats = 1},
      {.First = 300,
       .Next = -1,
       .Ticks = 1,
       .RunsAfterPress = true,
       .RunsAfterTicks = false,
       .Repeats = 1},
      {.First = 400,
       .Next = 100,
       .Ticks = 3,
       .RunsAfterPress = true,
       .RunsAfterTicks = true,
       .Repeats = 3},
      // Released before the first delay has passed.
      {.First = 400,
       .Next = 100,
       .Ticks = 0,
       .RunsAfterPress = true,
       .RunsAfterTicks = true,
       .Repeats = 0},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.First) + "/" + std::to_string(c.Next) + " x" +
                 std::to_string(c.Ticks));
    // Repeats are counted per case, so those of the case before have to go.
    events.clear();
    button->SetAMDn_1st_Delay(c.First);
    button->SetAMDn_next_Delay(c.Next);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->AutoMousDn->isActive(), c.RunsAfterPress);
    if (c.RunsAfterPress) {
      EXPECT_EQ(button->AutoMousDn->interval(), c.First);
    }
    // Ticks are given only while the timer runs, as a stopped one would not fire. With 400/100 and
    // three ticks the interval is 400 after the press, then 100 from the first tick on, and three
    // repeats are logged.
    for (int tick = 0; tick < c.Ticks && button->AutoMousDn->isActive(); ++tick) {
      button->AutoMousDn_Timer();
      EXPECT_EQ(button->AutoMousDn->isActive(), c.RunsAfterTicks);
      if (c.RunsAfterTicks) {
        EXPECT_EQ(button->AutoMousDn->interval(), c.Next);
      }
    }
    QTest::mouseRelease(button, Qt::LeftButton);
    // Release stops the timer whether or not it has ticked, so the next case starts with an idle
    // one.
    EXPECT_FALSE(button->AutoMousDn->isActive());
    EXPECT_EQ(Repeats(), c.Repeats);
  }
}

TEST_F(SkinButtonTest, APressSwapsThePicturesAndTheEventsComeInOrder) {
  button->SetAMDn_1st_Delay(400);
  button->SetAMDn_next_Delay(100);
  EXPECT_TRUE(Shows("Button_Up"));
  // The right button is used to show that it presses, repeats and clicks like the left one; it is
  // reported as 2.
  QTest::mousePress(button, Qt::RightButton, {}, QPoint(10, 5));
  EXPECT_TRUE(Shows("Button_Dn"));
  EXPECT_TRUE(button->AutoMousDn->isActive());
  button->AutoMousDn_Timer();
  button->AutoMousDn_Timer();
  QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(10, 5));
  EXPECT_TRUE(Shows("Button_Up"));
  // Repeats fall between MouseDown and MouseUp, and Click comes last, after MouseUp.
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 2 10,5", "AutoMouseDown", "AutoMouseDown",
                                              "MouseUp", "Click"}));
}

TEST_F(SkinButtonTest, APressOnTheCaptionGivesLabelCoordinates) {
  button->SetCaption("Go");
  button->SetLblTop(4);
  // The label keeps the button's full size of 46 by 18 and is only shifted down by LblTop.
  EXPECT_EQ(button->Label1->geometry(), QRect(0, 4, 46, 18));
  QTest::mousePress(button->Label1, Qt::LeftButton, {}, QPoint(7, 3));
  EXPECT_TRUE(Shows("Button_Dn"));
  QTest::mouseRelease(button->Label1, Qt::LeftButton, {}, QPoint(7, 3));
  // The position is the label's own 7,3; measured on the button it would be 7,7, because the label
  // starts at 4.
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1 7,3", "MouseUp", "Click"}));
}

TEST_F(SkinButtonTest, ADoubleClickIsNoSecondPress) {
  const QPoint centre = button->geometry().center();
  // Sent to the window, so Qt finds the widget under the point. The centre of a 46 by 18 button at
  // 20,20 is 42,28 in whole numbers, which makes 22,8 on the button.
  QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, centre);
  // The second press arrives as DblClick in place of another MouseDown, and its release raises
  // MouseUp without a second Click.
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1 22,8", "MouseUp", "Click", "DblClick",
                                              "MouseUp"}));
  EXPECT_TRUE(Shows("Button_Up"));
}

TEST_F(SkinButtonTest, ADisabledButtonRaisesNothingAndKeepsItsPicture) {
  button->SetEnabled(false);
  // A positive delay is set so that an idle timer shows the press was ignored, and not merely that
  // repeating was off.
  button->SetAMDn_1st_Delay(300);
  QTest::mousePress(button, Qt::LeftButton);
  // The caption is pressed as well, since presses on the label normally count as presses on the
  // button.
  QTest::mousePress(button->Label1, Qt::LeftButton);
  EXPECT_TRUE(Shows("Button_Up"));
  EXPECT_FALSE(button->AutoMousDn->isActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(SkinButtonTest, ThePressedPictureIsTakenAtTheNextPress) {
  // Replaces the pressed picture while the button is up: the shown picture must not change until a
  // press asks for the new one.
  button->SetPictureDownName("Arrow-UP-Dn");
  EXPECT_TRUE(Shows("Button_Up"));
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_TRUE(Shows("Arrow-UP-Dn"));
  QTest::mouseRelease(button, Qt::LeftButton);
}

TEST_F(SkinButtonTest, BlankNamesShowNoPictureAndMissingKeysKeepIt) {
  // Naming an unknown pressed picture does not throw here, and the later press simply leaves the
  // released picture on show.
  button->SetPictureDownName("No_Such_Key");
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_TRUE(Shows("Button_Up"));
  QTest::mouseRelease(button, Qt::LeftButton);
  // A name made only of spaces counts as blank and clears the picture.
  button->SetPictureName("   ");
  EXPECT_TRUE(button->ShownPicture().isNull());
  // Set by the host, a missing key fails to the host.
  EXPECT_THROW(button->SetPictureName("No_Such_Key"), platform::AppError);
}

TEST_F(SkinButtonTest, SavedPropertiesRoundTripWithoutDefaults) {
  PropertyBag empty;
  SkinButton loaded(&host);
  loaded.ReadProperties(empty);
  // Loading from an empty bag gives the tooltip its default text.
  EXPECT_EQ(loaded.ToolTip(), "Tip");
  // The one tooltip text is saved against each name's own default.
  PropertyBag written;
  loaded.WriteProperties(written);
  // ToolTipText and ToolTip share one text but have different defaults. "Tip" equals the default
  // of ToolTip, so only ToolTipText is written.
  EXPECT_EQ(written.Names(), (std::vector<QString>{"ToolTipText"}));

  button->SetCaption("Play");
  button->SetLblTop(3);
  button->SetAMDn_1st_Delay(400);
  button->SetAMDn_next_Delay(100);
  button->SetMaskColor(0xFF00FF);
  // A text that differs from both defaults, so this time both names must appear in the bag.
  button->SetToolTip("Step up");
  PropertyBag bag;
  button->WriteProperties(bag);
  // The bag keeps the order of writing, so this list also fixes the order in which the button
  // saves.
  EXPECT_EQ(bag.Names(), (std::vector<QString>{"MaskColor", "AMDn_1st_Delay", "AMDn_next_Delay",
                                               "Caption", "LblTop", "PictureName",
                                               "PictureDownName", "ToolTipText", "ToolTip"}));
  SkinButton copy(&host);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Caption(), "Play");
  EXPECT_EQ(copy.LblTop(), 3);
  EXPECT_EQ(copy.AMDn_1st_Delay(), 400);
  EXPECT_EQ(copy.AMDn_next_Delay(), 100);
  EXPECT_EQ(copy.MaskColor(), 0xFF00FFu);
  EXPECT_EQ(copy.ToolTipText(), "Step up");
  EXPECT_EQ(copy.PictureDownName(), "Button_Dn");
  // Loading alone puts the released picture on show, with no further call.
  EXPECT_EQ(copy.ShownPicture(), ImageProcessFrm::Instance().VirtualImagelist.Item("Button_Up"));
}

TEST_F(SkinButtonTest, EveryAssignmentNotifiesUnderItsName) {
  std::vector<QString> notices;
  QObject::connect(button, &SkinControl::PropertyChanged,
                   [&](const QString& name) { notices.push_back(name); });
  button->SetToolTipText("a");
  button->SetToolTip("b");
  // The set-up already assigned this same name, so the notice shows that assignments are not
  // checked for a real change.
  button->SetPictureDownName("Button_Dn");
  button->UpdatePicture();
  // UpdatePicture assigns no property and therefore adds no notice.
  EXPECT_EQ(notices, (std::vector<QString>{"ToolTipText", "ToolTip", "PictureDownName"}));
}

}  // namespace
