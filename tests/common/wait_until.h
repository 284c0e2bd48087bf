// Waiting in a test for an outcome that comes from another thread or process.
#pragma once

#include <chrono>
#include <functional>

// Polls `done` until it holds; false when `limit` passes first.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
