// The hook through which long codec work lets waiting events run.
#include "instrument_codec/waiting_events.h"

#include <utility>

namespace instrument_codec {

namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetWaitingEventsHook(std::function<void()> hook) {
  Hook() = std::move(hook);
}

void LetWaitingEventsRun() {
  // A copy, so a hook that replaces itself while it runs stays alive to the end of its call.
  const std::function<void()> hook = Hook();
  if (hook) hook();
}

}  // namespace instrument_codec
