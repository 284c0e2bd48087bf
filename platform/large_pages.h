// Advice that memory about to be filled in one go be backed by large pages.
#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the whole pages inside start..start+bytes with large pages where it
// offers them, so that filling tens of megabytes costs a few page faults instead of thousands.
// Only advice: what the memory holds does not change, and nothing happens where the system
// says no.
void AdviseLargePages(void* start, std::size_t bytes);

}  // namespace platform
