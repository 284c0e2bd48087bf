// Starting another program and waiting for its end.
#pragma once

#include <string>
#include <vector>

namespace platform {

// What became of a program started by RunProgram.
struct ProgramRun {
  bool Started = false;   // the program could be started
  bool Finished = false;  // it ended within the limit (otherwise it was stopped)
  int ExitStatus = -1;    // its exit status when it finished normally; -1 otherwise
};

// Starts argv[0] (searched on PATH) with the arguments argv[1..] as they are, without a shell,
// so no argument is ever split or interpreted, and waits for its end at most limit_ms
// milliseconds; a program still running then is stopped. Standard output and error are the
// caller's unless output_path names a file that receives both.
ProgramRun RunProgram(const std::vector<std::string>& argv, int limit_ms,
                      const std::string& output_path = "");

}  // namespace platform
