// Waiting for another process to end, whether or not it is a child of the test.
#pragma once

#include <sys/types.h>

#include <chrono>

// True once the process has ended (exited, or a zombie nobody reaps yet); false when `limit`
// passes first. The limit only keeps a broken build from hanging: the wait ends as the process
// does.
bool ProcessEnds(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60));
