// Starting another program and waiting for it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// Runs argv[0] (looked up on PATH when it holds no "/") with the arguments argv[1..], each
// passed as it stands: no shell sees them. The program inherits standard input, output and
// error but no other descriptor. Waits for its end for at most limit; a program still running
// then is killed. Gives its exit status, or -1 when it could not be started, was ended by a
// signal or ran past the limit.
int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace platform
