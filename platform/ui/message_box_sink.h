// The message sink of programs with windows: a modal Qt message box.
#pragma once

#include "platform/message_sink.h"

namespace platform::ui {

// Shows each message in a modal box with the request's buttons, icon and default button and
// returns the button pressed; closing the box answers Cancel where there is one, else the
// default. An empty title shows the application's display name. Needs a QApplication.
class MessageBoxSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest& request) override;
};

}  // namespace platform::ui
