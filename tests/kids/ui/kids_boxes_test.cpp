// The children's small boxes: results, keys, the close box, and their sizes from the texts.
#include "kids/ui/kids_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "kids/engine/message_boxes.h"
#include "kids/ui/kids_dialogs.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

using KidsBoxesTest = KidsUiTest;

TEST_F(KidsBoxesTest, ResultsOfButtonsAndTheCloseBox) {
  struct Case {
    BoxKind kind;
    int32_t button;  // -1: the close box
    int32_t result;
  };
  const Case cases[] = {
      {.kind = BoxKind::Msg3BtnFrm, .button = 1, .result = 1},
      {.kind = BoxKind::Msg3BtnFrm, .button = 2, .result = 2},
      {.kind = BoxKind::Msg3BtnFrm, .button = 0, .result = 0},
      {.kind = BoxKind::Msg3BtnFrm, .button = -1, .result = 0},
      {.kind = BoxKind::MsgYesNoFrm, .button = 1, .result = 1},
      {.kind = BoxKind::MsgYesNoFrm, .button = -1, .result = 0},
      {.kind = BoxKind::SaveConfirmFrm, .button = 2, .result = 2},
      {.kind = BoxKind::SaveConfirmFrm, .button = 1, .result = 1},
      {.kind = BoxKind::SaveConfirmFrm, .button = -1, .result = 0},
      {.kind = BoxKind::InputBoxFrm, .button = 1, .result = 1},
      {.kind = BoxKind::InputBoxFrm, .button = -1, .result = 0},
  };
  for (const Case& c : cases) {
    KidsBox box(c.kind, nullptr);
    box.DialogResult = 7;
    WhenModalOpens([&](QWidget* modal) {
      auto* shown = dynamic_cast<KidsBox*>(modal);
      if (c.button < 0) {
        shown->close();
      } else {
        shown->Buttons.at(c.button)->click();
      }
    });
    box.exec();
    EXPECT_EQ(box.DialogResult, c.result) << box.objectName().toStdString() << " " << c.button;
  }
}

TEST_F(KidsBoxesTest, EnterAndEscapeOnlyOnAFocusedButton) {
  KidsBox box(BoxKind::Msg3BtnFrm, nullptr);
  box.DialogResult = 9;
  box.show();
  box.Buttons.at(0)->clearFocus();
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Escape);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.DialogResult, 9);
  box.Buttons.at(2)->setFocus();
  QTest::keyClick(box.Buttons.at(2), Qt::Key_Return);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.DialogResult, 2);
  // Keyboard order: choice 1, choice 2, Cancel.
  KidsBox order(BoxKind::Msg3BtnFrm, nullptr);
  EXPECT_EQ(order.Buttons.at(1)->nextInFocusChain(), order.Buttons.at(2));
  EXPECT_EQ(order.Buttons.at(2)->nextInFocusChain(), order.Buttons.at(0));
}

// The input box opens on its text, selected: typed letters and blanks replace it, and the
// keyboard order stays Cancel, OK, the text box.
TEST_F(KidsBoxesTest, InputBoxTakesTypingAtOnce) {
  KidsDialogs dialogs(nullptr, pictures_);
  WhenModalOpens([](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    EXPECT_EQ(QApplication::focusWidget(), box->InputTxt);
    EXPECT_EQ(box->InputTxt->selectedText(), "kick");
    QTest::keyClicks(QApplication::focusWidget(), "big drum");
    EXPECT_EQ(box->Buttons.at(0)->nextInFocusChain(), box->Buttons.at(1));
    EXPECT_EQ(box->Buttons.at(1)->nextInFocusChain(), box->InputTxt);
    Grab(*box, "box_input_typed");
    box->Buttons.at(1)->click();
  });
  EXPECT_EQ(dialogs.AskText("kick", "Enter the new name", "", ""), "big drum");
}

TEST_F(KidsBoxesTest, MessageBoxWidthFollowsItsText) {
  KidsDialogs dialogs(nullptr, pictures_);
  int short_width = 0;
  int long_width = 0;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    EXPECT_EQ(box->objectName(), "Msg1BtnFrm");
    EXPECT_EQ(box->windowTitle(), " Totloom");
    short_width = box->width();
    Grab(*box, "box_short");
    box->Buttons.at(1)->click();
  });
  dialogs.ShowMessage("Done.", "", BoxCaption(""));
  // The least text area, 230 pixels beside margins of 16, is wider than 4000 twips.
  EXPECT_EQ(short_width, 270);

  const std::string long_text =
      "Please click on the painted area on the track to play from there, a long message.";
  WhenModalOpens([&](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    EXPECT_EQ(box->objectName(), "Msg1Btn2NoteFrm");
    long_width = box->width();
    const int text = box->Labels[0]->width();
    EXPECT_EQ(long_width, 2 * 16 + text + 8);
    // OK centred under the text.
    const int ok = box->Buttons.at(1)->x();
    EXPECT_NEAR(ok + 97 / 2.0, 16 + text / 2.0, 1.0);
    Grab(*box, "box_long");
    box->Buttons.at(1)->click();
  });
  dialogs.ShowMessage(long_text, "Use the paint button and draw on the track.", " Totloom");
  EXPECT_GT(long_width, 267);
}

TEST_F(KidsBoxesTest, QuestionAndTextBoxes) {
  KidsDialogs dialogs(nullptr, pictures_);
  WhenModalOpens([](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    EXPECT_EQ(box->objectName(), "MsgYesNoFrm");
    EXPECT_EQ(box->Labels[1]->text(), "Track No: 2");
    // Yes left of No, the pair centred under the text area (at least 250 pixels).
    const int text = std::max({box->Labels[0]->width(), box->Labels[1]->width(), 250});
    EXPECT_NEAR(box->Buttons.at(1)->x(), 16 + text / 2.0 - (97 + 16 + 97) / 2.0, 0.5);
    EXPECT_EQ(box->Buttons.at(0)->x(), box->Buttons.at(1)->x() + 97 + 16);
    Grab(*box, "box_yes_no");
    box->Buttons.at(1)->click();
  });
  EXPECT_EQ(dialogs.AskYesNo("Are you sure to delete this Track?", "Track No: 2",
                             " Confirm Delete Track"),
            1);
  WhenModalOpens([](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    // 2265 twips with its caption bar and border, no note: the buttons end 13 pixels above
    // the bottom.
    EXPECT_EQ(box->InputTxt->y(), 32);
    EXPECT_EQ(box->Buttons.at(1)->y(), 74);
    EXPECT_EQ(box->height(), 74 + 33 + 13);
    box->InputTxt->setText("Zebra");
    Grab(*box, "box_input");
    box->Buttons.at(1)->click();
  });
  EXPECT_EQ(dialogs.AskText("Name", "Type a name", " ", " Totloom"), "Zebra");
  WhenModalOpens([](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    EXPECT_EQ(box->Buttons.at(1)->y(), 98);
    EXPECT_EQ(box->height(), 144);  // the design's height
    box->Buttons.at(0)->click();
  });
  EXPECT_EQ(dialogs.AskText("Name", "Type a name", "second line", " Totloom"), "");
}

TEST_F(KidsBoxesTest, LongTextsWrapInsideTheScreen) {
  KidsDialogs dialogs(nullptr, pictures_);
  const std::string title(300, 'a');
  WhenModalOpens([&](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    // Half the screen's width for the text, beside the margins.
    EXPECT_LE(box->width(), 1280 / 2 + 2 * 16 + 8);
    QLabel* note = box->Labels[1];
    EXPECT_GT(note->text().count('\n'), 1);
    // Every character is there, but for the blank a line break takes the place of.
    EXPECT_EQ(note->text().remove('\n').remove(' ').toStdString(),
              "Yoursong\"" + title + "\"issaved.");
    // The note lies under the message, the OK button under the note, all inside the box.
    EXPECT_GE(note->y(), box->Labels[0]->y() + box->Labels[0]->height());
    QPushButton* ok = box->Buttons.at(1);
    EXPECT_GE(ok->y(), note->y() + note->height());
    EXPECT_LE(ok->y() + ok->height(), box->height());
    EXPECT_LE(note->x() + note->width(), box->width());
    Grab(*box, "box_long_title");
    ok->click();
  });
  dialogs.ShowMessage("Good!", "Your song \"" + title + "\" is saved.", " Totloom");
}

}  // namespace
