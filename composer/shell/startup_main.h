// The composer's start-up: from the command line to the main window with the start-up song
// registered with the mixing server.
#pragma once

#include <string>

namespace songloom {

// Runs once before the event loop. A failure shows its description and ends the sequence; the
// result is then false when no main window exists (the program ends with code 1).
bool Main(const std::string& ArgumentText);

}  // namespace songloom
