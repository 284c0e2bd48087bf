// A document or web address opened with the desktop's default program. The program starts from
// an argument list, never through a shell, so the target is never read as a command.
#pragma once

#include <string>

namespace platform {

// Opens the target (a file or a web address) with the desktop's default program through
// "xdg-open", the target passed as its one argument. What the opener then makes of the target
// is its own affair; an opener that cannot be run at all is told in a message box.
void OpenWithShell(const std::string& Target);

}  // namespace platform
