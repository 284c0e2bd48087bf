// The message box: its title, text, buttons and the answer each button gives.
#include "platform/ui/message_box_sink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "platform/ui/display.h"
#include "platform/ui/screen_size.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace platform::ui;
using namespace platform;

namespace {

struct BoxCase {
  MsgButtons buttons;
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
  QGuiApplication::setApplicationDisplayName("Decantor");
  QString title, text;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    text = box->text();
    box->reject();
  });
  MessageBoxSink sink;
  SetMessageSink(&sink);
  EXPECT_EQ(ShowMessage("Can not create folder\n/out", ""), MsgAnswer::Ok);
  SetMessageSink(nullptr);
  EXPECT_EQ(title, "Decantor");
  EXPECT_EQ(text, "Can not create folder\n/out");
}

TEST(MessageBoxSink, ALongTextWrapsInsideTheScreen) {
  QtTestApp app;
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
  EXPECT_GT(text.count('\n'), 1);
  EXPECT_EQ(text.remove('\n').toStdString(), "Error Saving file" + path + ": File name too long");
}

struct DisplayCase {
  const char* platform;  // nullptr: unset
  const char* display;
  bool expected;
};

TEST(HasDisplay, FollowsThePlatformAndTheDisplay) {
  const DisplayCase cases[] = {
      {.platform = nullptr, .display = nullptr, .expected = false},
      {.platform = nullptr, .display = ":0", .expected = true},
      {.platform = "offscreen", .display = ":0", .expected = false},
      {.platform = "minimal", .display = nullptr, .expected = false},
      {.platform = "xcb", .display = ":0", .expected = true},
      {.platform = "", .display = nullptr, .expected = false},
  };
  const char* given = std::getenv("QT_QPA_PLATFORM");
  const std::string old_platform = given ? given : "";
  ::unsetenv("WAYLAND_DISPLAY");
  for (const DisplayCase& c : cases) {
    c.platform ? ::setenv("QT_QPA_PLATFORM", c.platform, 1) : ::unsetenv("QT_QPA_PLATFORM");
    c.display ? ::setenv("DISPLAY", c.display, 1) : ::unsetenv("DISPLAY");
    EXPECT_EQ(HasDisplay(), c.expected)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
  }
  // The window tests after this one open their windows on the platform they were given.
  given ? ::setenv("QT_QPA_PLATFORM", old_platform.c_str(), 1) : ::unsetenv("QT_QPA_PLATFORM");
}

}  // namespace
