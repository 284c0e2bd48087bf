// The window's commands that trap their failures: a failure ends the command and shows its
// description in a message box under the program's title.
#pragma once

#include <exception>

#include "platform/app_error.h"
#include "platform/message_sink.h"

namespace songloom {

template <typename Command>
void ReportingFailure(Command command) {
  try {
    command();
  } catch (const platform::AppError& error) {
    platform::ShowMessage(error.Description, "");
  } catch (const std::exception& error) {
    platform::ShowMessage(error.what(), "");
  }
}

}  // namespace songloom
