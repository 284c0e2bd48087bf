// The file commands' run-time errors: the help clue emptied and the system's message box with the
// command's error text, a line break and the platform's reason; the command then ends and
// nothing is undone.
#pragma once

#include <exception>
#include <string>

#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"

namespace totloom {

template <typename Command>
void RunFileCommand(const std::string& error, Command command) {
  std::string reason;
  try {
    command();
    return;
  } catch (const platform::AppError& failure) {
    reason = failure.Description;
  } catch (const std::exception& failure) {
    reason = failure.what();
  }
  ShowHelpClue("");
  platform::ShowMessage(error + "\n" + reason, kProgramTitle);
}

}  // namespace totloom
