// Starting other programs: a program with its arguments, and a document or web address opened
// with the desktop's default program.
//
// Programs start from an argument list, never through a shell, so no text given here is ever
// read as a command.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (looked up on PATH when it has no "/") with the rest as its arguments and
// waits for its end at most `limit`. The exit status, or -1 when it could not start, ended by a
// signal or was still running at the limit (it is then killed).
int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

// Opens the target (a file or a web address) with the desktop's default program through
// "xdg-open", the target passed as its one argument. The outcome is ignored.
void OpenWithShell(const std::string& Target);

}  // namespace platform
