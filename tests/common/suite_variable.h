// The environment variables a test reads, with the build's own folders when they are not set.
#pragma once

#include <string>

// The value of the environment variable `name` when it is set and not empty; else, for
// "SUITE_BIN_DIR" (the programs' folder) and "SUITE_FIXTURES" (the test fixtures), the folder of
// the build that compiled the test, so that a test program started by hand from any folder finds
// what it finds under ctest. Any other variable that is not set throws std::runtime_error naming
// it, which fails the calling test with that message.
std::string SuiteVariable(const char* name);
