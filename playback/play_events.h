// The one event of the playback front end and of its players: a message or a status text.
#pragma once

#include <string>

namespace playback {

class PlayMessageObserver {
 public:
  virtual ~PlayMessageObserver() = default;
  // Msg "S1" or "S2": Ttl is a status text for the first or second status panel, an empty
  // Ttl clearing it. Any other Msg is a message to show, under the title Ttl.
  virtual void MsgBoxOb(const std::string& Msg, const std::string& Ttl) = 0;
};

}  // namespace playback
