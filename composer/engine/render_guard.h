// The one error path of rendering: a part of the sound that cannot be made is left out.
//
// A rebuild that cannot finish (settings beyond what the editors produce, sample positions or
// sums that 32 bits cannot hold, a damaged wave, no memory) gives its fallback instead, one
// message goes through the message sink, and rendering goes on: nothing escapes to the
// renderer's callers, the mixing client and the play dispatcher among them.
#pragma once

#include <new>
#include <string>
#include <utility>

#include "platform/app_error.h"

namespace songloom {

using namespace platform;

// Tells the user that a part of the sound was left out and why ("The echo effect was left out
// of the sound: Overflow.").
void Render_ReportSkipped(const std::string& part, const std::string& reason);

// Returns build(); when it fails, reports it for `part` and returns fallback(). With
// memory_reported, "Out of memory" is reported only while it is false, and it is set then: a
// render past its budget refuses every piece after the first, and says so once. With
// for_memory, it is set when build failed for want of memory: a failure that another try may not
// meet, unlike one of the piece's own settings or waves.
template <typename Build, typename Fallback>
auto Render_OrElse(const std::string& part, Build&& build, Fallback&& fallback,
                   bool* memory_reported = nullptr, bool* for_memory = nullptr) {
  const auto report = [&](const AppError& error) {
    const bool memory = error.Number == static_cast<int32_t>(ErrorNumber::OutOfMemory);
    if (memory && for_memory) *for_memory = true;
    if (memory && memory_reported) {
      if (*memory_reported) return;
      *memory_reported = true;
    }
    Render_ReportSkipped(part, error.Description);
  };
  try {
    return std::forward<Build>(build)();
  } catch (const AppError& error) {
    report(error);
  } catch (const std::bad_alloc&) {
    report(AppError(ErrorNumber::OutOfMemory));
  }
  return std::forward<Fallback>(fallback)();
}

}  // namespace songloom
