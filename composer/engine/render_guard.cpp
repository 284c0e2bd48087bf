// Reporting a part of the sound left out.
#include "composer/engine/render_guard.h"

#include "platform/message_sink.h"

namespace songloom {

void Render_ReportSkipped(const std::string& part, const std::string& reason) {
  ShowMessage("The " + part + " was left out of the sound: " + reason + ".", "", MsgButtons::Ok,
              MsgIcon::Exclamation);
}

}  // namespace songloom
