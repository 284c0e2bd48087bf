// Default answers and the installed sink.
#include <gtest/gtest.h>

#include "platform/message_sink.h"
#include "tests/common/recording_message_sink.h"

using namespace platform;

namespace {

// Checks which answer a message gets when no user is there to press a button. DefaultAnswer is
// tried directly, then ShowMessage through a recording sink, then the standard error sink through
// its own Ask.
TEST(MessageSink, DefaultButtonGivesItsAnswer) {
  struct Case {
    MsgButtons buttons;
    int default_button;
    MsgAnswer answer;
  };
  // Buttons are counted from 1, so 3 of YesNoCancel is Cancel. OkCancel has no button 7, and the
  // first button, Ok, is the answer.
  const Case cases[] = {
      {.buttons = MsgButtons::Ok, .default_button = 1, .answer = MsgAnswer::Ok},
      {.buttons = MsgButtons::YesNo, .default_button = 2, .answer = MsgAnswer::No},
      {.buttons = MsgButtons::YesNoCancel, .default_button = 3, .answer = MsgAnswer::Cancel},
      {.buttons = MsgButtons::OkCancel, .default_button = 7, .answer = MsgAnswer::Ok},
      {.buttons = MsgButtons::RetryCancel, .default_button = 1, .answer = MsgAnswer::Retry},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultAnswer({.Buttons = c.buttons, .DefaultButton = c.default_button}), c.answer);
  }
}

TEST(MessageSink, RecordingSinkSeesMessagesAndGivesScriptedAnswers) {
  // ShowMessage is not handed the sink: creating it is enough to have the messages arrive there.
  RecordingMessageSink sink;
  sink.Answers.push_back(MsgAnswer::No);
  EXPECT_EQ(ShowMessage("Save changes?", "Songloom", MsgButtons::YesNo), MsgAnswer::No);
  // The one scripted answer is used up by the first message, so this one gets Ok.
  EXPECT_EQ(ShowMessage("Done", ""), MsgAnswer::Ok);
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Messages[0].Text, "Save changes?");
  EXPECT_EQ(sink.Messages[0].Title, "Songloom");
}

TEST(MessageSink, StandardErrorSinkAnswersAtOnce) {
  StderrMessageSink sink;
  EXPECT_EQ(sink.Ask({.Text = "x", .Buttons = MsgButtons::YesNo, .DefaultButton = 2}),
            MsgAnswer::No);
}

}  // namespace
