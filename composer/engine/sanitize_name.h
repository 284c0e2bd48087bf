// Names that the composer's files and windows accept as they are.
#pragma once

#include <string>

namespace songloom {

// Replaces, in place, every character of Name that is not a letter A to Z or a to z, a digit,
// a blank or "_" by one "_"; a character of several UTF-8 bytes becomes one "_". True when
// nothing had to be replaced.
bool SanitizeName(std::string& Name);

}  // namespace songloom
