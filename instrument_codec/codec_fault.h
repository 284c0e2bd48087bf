// The error trap of the instrument codec: whether a run-time fault inside the codec takes the
// routine's own failure path or passes to the caller.
#pragma once

#include <new>
#include <optional>

#include "platform/app_error.h"

namespace instrument_codec {

using namespace platform;

// Process-wide. Off at start; the instrument-making component turns it on when its component
// object is created. While it is on, codec routines catch their faults and fail as their
// contracts say; while it is off, a fault reaches the caller as an AppError.
extern bool ErrorTrapOn;

// Runs work. A fault (an AppError, or memory running out) comes back as its error when the trap
// is on and is rethrown when it is off; nullopt when work finished.
template <typename Work>
std::optional<AppError> CatchFault(Work&& work) {
  try {
    work();
    return std::nullopt;
  } catch (const AppError& error) {
    if (!ErrorTrapOn) throw;
    return error;
  } catch (const std::bad_alloc&) {
    if (!ErrorTrapOn) throw AppError(ErrorNumber::OutOfMemory);
    return AppError(ErrorNumber::OutOfMemory);
  }
}

}  // namespace instrument_codec
