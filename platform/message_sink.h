// The one way engine, file and server code shows a message and gets the user's answer.
//
// Routines that have a message to show send its text and title here and also return their
// reason to the caller. Programs with windows install the message-box sink; servers and batch
// programs keep the standard-error sink, which never waits; tests install a recording sink.
#pragma once

#include <string>

namespace platform {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MsgRequest {
  std::string Text;
  std::string Title;  // empty: the program's title
  MsgButtons Buttons = MsgButtons::Ok;
  MsgIcon Icon = MsgIcon::None;
  int DefaultButton = 1;  // 1, 2 or 3, counted from the left
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual MsgAnswer Ask(const MsgRequest& request) = 0;
};

// The answer that the request's default button gives.
MsgAnswer DefaultAnswer(const MsgRequest& request);

// Writes the message to standard error and answers with the default button at once.
class StderrMessageSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest& request) override;
};

// Installs the sink that ShowMessage uses; nullptr returns to the standard-error sink.
// The caller keeps the sink alive while it is installed.
void SetMessageSink(MessageSink* sink);

MsgAnswer ShowMessage(const MsgRequest& request);
inline MsgAnswer ShowMessage(std::string text, std::string title,
                             MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                             int default_button = 1) {
  return ShowMessage(MsgRequest{.Text = std::move(text),
                                .Title = std::move(title),
                                .Buttons = buttons,
                                .Icon = icon,
                                .DefaultButton = default_button});
}

}  // namespace platform
