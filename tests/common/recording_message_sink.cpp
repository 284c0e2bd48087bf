// Recording message sink.
#include "tests/common/recording_message_sink.h"

// Destruction clears the installed sink instead of bringing back an earlier one, so the lifetimes
// of two of these must not overlap.
RecordingMessageSink::RecordingMessageSink() {
  SetMessageSink(this);
}

RecordingMessageSink::~RecordingMessageSink() {
  SetMessageSink(nullptr);
}

MsgAnswer RecordingMessageSink::Ask(const MsgRequest& request) {
  Messages.push_back(request);
  if (Answers.empty()) return DefaultAnswer(request);
  const MsgAnswer answer = Answers.front();
  Answers.pop_front();
  return answer;
}
