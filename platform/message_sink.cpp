// Default answers, the standard-error sink and the installed sink.
#include "platform/message_sink.h"

#include <cstdio>
#include <vector>

namespace platform {

namespace {

// Answers message requests without a window. ShowMessage hands each request to the installed sink;
// the standard-error sink prints it and takes its answer from DefaultAnswer, which picks from the
// buttons listed here in left-to-right order.
std::vector<MsgAnswer> ButtonAnswers(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return {MsgAnswer::Ok};
    case MsgButtons::OkCancel:
      return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore:
      return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel:
      return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo:
      return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel:
      return {MsgAnswer::Retry, MsgAnswer::Cancel};
  }
  // Reached only by a value outside the enumeration; it keeps the list non-empty, which
  // DefaultAnswer's fallback to answers[0] relies on.
  return {MsgAnswer::Ok};
}

StderrMessageSink stderr_sink;
MessageSink* installed = &stderr_sink;

}  // namespace

MsgAnswer DefaultAnswer(const MsgRequest& request) {
  const std::vector<MsgAnswer> answers = ButtonAnswers(request.Buttons);
  // DefaultButton counts from 1: with YesNo, 2 gives index 1, No, while 0 or 3 falls outside and
  // gives Yes.
  const int index = request.DefaultButton - 1;
  return index >= 0 && index < static_cast<int>(answers.size()) ? answers[index] : answers[0];
}

MsgAnswer StderrMessageSink::Ask(const MsgRequest& request) {
  std::fprintf(stderr, "%s%s%s\n", request.Title.c_str(), request.Title.empty() ? "" : ": ",
               request.Text.c_str());
  return DefaultAnswer(request);
}

void SetMessageSink(MessageSink* sink) {
  installed = sink ? sink : &stderr_sink;
}

MsgAnswer ShowMessage(const MsgRequest& request) {
  return installed->Ask(request);
}

}  // namespace platform
