// Commands of the windows that trap their failures: a failure ends the command and shows its
// description in a message box under the program's title. An error must not go on into the
// window system's event handling, which is not made to pass it and would end the program.
#pragma once

#include <exception>
#include <new>

#include "platform/app_error.h"
#include "platform/message_sink.h"

namespace platform {

template <typename Command>
void ReportingFailure(Command command) {
  try {
    command();
  } catch (const platform::AppError& error) {
    ShowMessage(error.Description, "");
  } catch (const std::bad_alloc&) {
    ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), "");
  } catch (const std::exception& error) {
    ShowMessage(error.what(), "");
  }
}

}  // namespace platform
