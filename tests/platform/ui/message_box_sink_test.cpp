// The message box: its title, text, buttons and the answer each button gives.
#include "platform/ui/message_box_sink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <string>

#include "platform/ui/screen_size.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace platform::ui;
using namespace platform;

namespace {

// Puts real message boxes on the offscreen display and checks what they show and which answer
// comes back. Asking blocks inside a modal box, so each test first arms WhenModalOpens, whose
// timer finds the open box, reads it into locals and closes it; the checks run once the call has
// returned. Armed after the call, nothing would close the box. The QtTestApp has to exist before
// either step, because that timer belongs to the application.
struct BoxCase {
  MsgButtons buttons;
  // Counted from 1 in the order of the button set's name: 2 of YesNoCancel is No, 3 of
  // AbortRetryIgnore is Ignore.
  int default_button;
  QMessageBox::StandardButton press;  // NoButton: press the default button
  int button_count;
  MsgAnswer expected;
};

TEST(MessageBoxSink, EachButtonGivesItsAnswer) {
  const BoxCase cases[] = {
      {.buttons = MsgButtons::Ok,
       .default_button = 1,
       .press = QMessageBox::NoButton,
       .button_count = 1,
       .expected = MsgAnswer::Ok},
      {.buttons = MsgButtons::YesNoCancel,
       .default_button = 2,
       .press = QMessageBox::NoButton,
       .button_count = 3,
       .expected = MsgAnswer::No},
      {.buttons = MsgButtons::YesNoCancel,
       .default_button = 1,
       .press = QMessageBox::Cancel,
       .button_count = 3,
       .expected = MsgAnswer::Cancel},
      {.buttons = MsgButtons::AbortRetryIgnore,
       .default_button = 3,
       .press = QMessageBox::NoButton,
       .button_count = 3,
       .expected = MsgAnswer::Ignore},
      {.buttons = MsgButtons::RetryCancel,
       .default_button = 1,
       .press = QMessageBox::Retry,
       .button_count = 2,
       .expected = MsgAnswer::Retry},
  };
  QtTestApp app;
  for (const BoxCase& c : cases) {
    int shown_buttons = 0;
    WhenModalOpens([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shown_buttons = static_cast<int>(box->buttons().size());
      QAbstractButton* button =
          c.press == QMessageBox::NoButton ? box->defaultButton() : box->button(c.press);
      // The click also ends the modal wait, so Ask returns with this button's answer.
      button->click();
    });
    MessageBoxSink sink;
    EXPECT_EQ(sink.Ask(MsgRequest{.Text = "Question",
                                  .Title = "T",
                                  .Buttons = c.buttons,
                                  .DefaultButton = c.default_button}),
              c.expected);
    EXPECT_EQ(shown_buttons, c.button_count);
  }
}

TEST(MessageBoxSink, AnEmptyTitleShowsTheProgramsTitle) {
  QtTestApp app;
  QGuiApplication::setApplicationName("Decantor");
  QString title, text;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    text = box->text();
    // Closes the box without pressing a button; with Ok as the only choice the answer must still
    // be Ok.
    box->reject();
  });
  MessageBoxSink sink;
  SetMessageSink(&sink);
  EXPECT_EQ(ShowMessage("Can not create folder\n/out", ""), MsgAnswer::Ok);
  // The sink is a local, so it is taken out again before it goes out of scope and leaves a
  // dangling pointer behind.
  SetMessageSink(nullptr);
  EXPECT_EQ(title, "Decantor");
  EXPECT_EQ(text, "Can not create folder\n/out");
}

TEST(MessageBoxSink, ALongTextWrapsInsideTheScreen) {
  QtTestApp app;
  // The 300 letters hold no blank, so the text fits the screen only if a line may also break
  // inside a word.
  const std::string path = "/home/kim/Kids/Songs/" + std::string(300, 'x') + ".QvSng";
  int box_width = 0;
  QString text;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    box_width = box->width();
    text = box->text();
    box->accept();
  });
  MessageBoxSink sink;
  sink.Ask(MsgRequest{.Text = "Error Saving file\n" + path + ": File name too long", .Title = "T"});
  EXPECT_LE(box_width, ScreenSize().width());
  // The message brings one line break of its own; a second one proves that wrapping added some.
  EXPECT_GT(text.count('\n'), 1);
  // remove changes text in place, so the breaks are counted first. Without them the text must
  // match in full, which shows that wrapping dropped no character.
  EXPECT_EQ(text.remove('\n').toStdString(), "Error Saving file" + path + ": File name too long");
}

}  // namespace
