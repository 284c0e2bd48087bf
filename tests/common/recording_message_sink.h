// A message sink for tests: records every message and answers from a queue of scripted answers
// (the default button's answer once the queue is empty). Installs itself while it lives.
#pragma once

#include <deque>
#include <vector>

#include "platform/message_sink.h"

using namespace platform;

class RecordingMessageSink final : public MessageSink {
 public:
  RecordingMessageSink();
  ~RecordingMessageSink() override;

  MsgAnswer Ask(const MsgRequest& request) override;

  std::vector<MsgRequest> Messages;
  std::deque<MsgAnswer> Answers;
};
