// The point at which long codec work lets the process's waiting events run.
//
// A program with an event loop installs a hook that runs its pending events; by default nothing
// runs. The hook may call back into the codec: the encoder and decoder keep their working data
// in their own call, so a nested call cannot disturb one in progress.
#pragma once

#include <functional>

namespace instrument_codec {

// Process-wide; an empty hook means nothing runs.
void SetWaitingEventsHook(std::function<void()> hook);

void LetWaitingEventsRun();

}  // namespace instrument_codec
