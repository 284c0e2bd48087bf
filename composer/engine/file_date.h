// The text of a file's modification time, as the collection and the source-wave cache keep it.
#pragma once

#include <string>

namespace songloom {

// "YYYY-MM-DD hh:mm:ss" in local time, to the second: the same text every time for an
// unchanged file, so that a changed text means the file changed. Empty when the file cannot be
// examined.
std::string FileDateText(const std::string& path);

}  // namespace songloom
