// Event advising and raising, and the errors of calls between processes.
#include "platform/localserver/dispatch.h"

#include <algorithm>

namespace platform::localserver {

AppError ServerFailure(ServerError number) {
  switch (number) {
    case ServerError::ObjectRequired:
      return AppError(static_cast<int32_t>(number), "Object required");
    case ServerError::CannotCreateObject:
      return AppError(static_cast<int32_t>(number), "ActiveX component can't create object");
    case ServerError::AutomationError:
      return AppError(static_cast<int32_t>(number), "Automation error");
    case ServerError::WrongArgumentCount:
      return AppError(static_cast<int32_t>(number),
                      "Wrong number of arguments or invalid property assignment");
    case ServerError::ServerUnavailable:
      return AppError(static_cast<int32_t>(number),
                      "The remote server machine does not exist or is unavailable");
  }
  // A number cast from outside the enumeration matches no case and keeps its own value under the
  // general text.
  return AppError(static_cast<int32_t>(number), "Automation error");
}

void Dispatch::Advise(EventSink* sink) {
  // A null sink is ignored, and advising a sink twice leaves one entry, so each event reaches it
  // once.
  if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) {
    sinks_.push_back(sink);
  }
}

void Dispatch::Unadvise(EventSink* sink) {
  std::erase(sinks_, sink);
}

void Dispatch::RaiseEvent(int32_t event, ArgList& args) {
  // A handler may unadvise itself or another sink while it runs.
  const std::vector<EventSink*> sinks = sinks_;
  for (EventSink* sink : sinks) {
    // The live list is searched by pointer value only, so a sink unadvised and destroyed by an
    // earlier handler is skipped without being touched. One advised during the event is missing
    // from the copy and first hears the next event. Handlers share args, so later ones see earlier
    // changes.
    if (std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end()) sink->OnEvent(event, args);
  }
}

}  // namespace platform::localserver
