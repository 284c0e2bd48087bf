// The classes of the test server: every argument type, errors, events, long calls and timers,
// a partner object in a further server process, and a way to crash.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/localserver/event_loop.h"
#include "platform/localserver/local_server.h"
#include "tests/common/suite_variable.h"

using namespace platform::localserver;
using namespace platform;

inline constexpr const char* kEchoClassId = "{5b0f3c1e-7d2a-4c58-9e61-2f4a8b3d9c07}";
inline constexpr const char* kTestServerProgram = "localserver_test_server";

// Where the test server program is: in the programs' folder.
inline std::string TestServerPath() {
  return SuiteVariable("SUITE_BIN_DIR") + "/" + kTestServerProgram;
}

// An array of the items, counted from `lower`.
template <typename T>
BoundedArray<T> MakeArray(int32_t lower, const std::vector<T>& items) {
  BoundedArray<T> array{.Lower = lower, .Items = NumberedArray<T>(int64_t(items.size()) - 1)};
  for (std::size_t i = 0; i < items.size(); ++i) array.Items[int64_t(i)] = items[i];
  return array;
}

// Members of the echo class, in slot order.
enum EchoMember : int32_t {
  // (Int16, Int32, Float32, Boolean, String, Int16Array, Int32Array): each changed in place;
  // 16-bit integer + 1, 32-bit integer * 2, float + 0.5, Boolean negated, " back" appended,
  // arrays with every element + 1 and the lower bound turned (0 <-> 1). Result: Int32 7.
  kEcho = 1,
  kFail = 2,           // (Int32 number, String text): fails with that error
  kAsk = 3,            // (Int32 question): raises kQuestion until answered; result: the reply array
  kLongRun = 4,        // (): raises kNote "Working", then lets waiting events run until stopped and
                       // at least one tick of its timer has come; result: Int32 ticks seen, 0 when
                       // it gave up after ten seconds
  kStop = 5,           // (): stops a long run
  kProcessId = 6,      // (): result Int32
  kMakePartner = 7,    // (): creates the partner object in a new server process
  kPartner = 8,        // (): result the partner object
  kPartnerAsk = 9,     // (Int32 question): kAsk on the partner, its questions passed on
  kStartLongRun = 10,  // (): a long run as kLongRun begins from a timer tick, outside any
                       // call; when it ends it raises kNote "Stopped"
  kCrash = 11,         // (): the process ends inside the call
  kNothing = 12,       // (): does nothing (for timing a call)
  kCount = 13,         // (): result Int32, 1 more on every call
};

enum EchoEvent : int32_t {
  kQuestion = 1,  // (Int32 question by value, Int32Array reply, Boolean success)
  kNote = 2,      // (String text)
};

// A new echo object on the loop.
ObjectRef NewEchoObject(EventLoop& loop);
std::vector<ServerClass> TestServerClasses();
