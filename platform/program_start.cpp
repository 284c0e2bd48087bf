// Opening a target with the desktop's default program.
#include "platform/program_start.h"

#include <chrono>

#include "platform/message_sink.h"
#include "platform/run_program.h"

namespace platform {

void OpenWithShell(const std::string& Target) {
  // xdg-open hands the target to the desktop and returns at once; the limit only keeps a
  // broken desktop from holding the program.
  if (RunProgram({"xdg-open", Target}, std::chrono::seconds(10)) == -1) {
    ShowMessage("Cannot run xdg-open to open " + Target, "");
  }
}

}  // namespace platform
