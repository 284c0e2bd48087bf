// Objects whose members are called by number, with by-reference arguments and events.
//
// A class served by a local server derives from Dispatch and answers Invoke; its client holds
// either the object itself (in-process) or a Proxy of it (another process), through the same
// interface. Events go from the object to every advised EventSink, synchronously: RaiseEvent
// returns when every handler has run, with the handlers' by-reference answers in the arguments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/app_error.h"
#include "platform/localserver/bounded_array.h"

namespace platform::localserver {

class Dispatch;
using ObjectRef = std::shared_ptr<Dispatch>;

// One argument or result: nothing, a 16-bit integer, a 32-bit integer, a 32-bit float, a
// Boolean, a string, an array of 16- or 32-bit integers, or an object (null = no object).
using Value = std::variant<std::monostate, int16_t, int32_t, float, bool, std::string,
                           BoundedArray<int16_t>, BoundedArray<int32_t>, ObjectRef>;

// By reference, what the callee leaves in the argument comes back to the caller; by value, the
// caller's argument stays as it was. In-process the callee works on the caller's own list, so a
// caller that needs a by-value argument unchanged there passes a copy.
enum class Passing : uint8_t { ByRef, ByVal };

struct Arg {
  Value Val;
  Passing How = Passing::ByRef;
};
using ArgList = std::vector<Arg>;

// Error numbers of calls between processes.
enum class ServerError : int32_t {
  ObjectRequired = 424,      // a call on an object the server no longer holds
  CannotCreateObject = 429,  // the server program could not be started or has no such class
  AutomationError = 440,     // the member failed with an error that carries no number
  WrongArgumentCount = 450,  // a member was called with too few arguments
  ServerUnavailable = 462,   // the server process has ended or its connection broke
};
AppError ServerFailure(ServerError number);

// The argument at index as a T, for members reading their arguments: too few arguments or an
// argument of another type raise an error that goes back to the caller.
template <typename T>
T& ArgAs(ArgList& args, std::size_t index) {
  if (index >= args.size()) throw ServerFailure(ServerError::WrongArgumentCount);
  T* value = std::get_if<T>(&args[index].Val);
  if (!value) throw AppError(ErrorNumber::TypeMismatch);
  return *value;
}

class EventSink {
 public:
  virtual ~EventSink() = default;
  // Runs the handler of event number `event`; it may change by-reference arguments.
  virtual void OnEvent(int32_t event, ArgList& args) = 0;
};

class Dispatch {
 public:
  virtual ~Dispatch() = default;

  // Runs member number `member` (numbered in the order of the class's members, from 1).
  // Failures are AppErrors; the result is std::monostate for members without one.
  virtual Value Invoke(int32_t member, ArgList& args) = 0;

  // The sink receives every event of this object until it is unadvised; it must outlive that.
  void Advise(EventSink* sink);
  void Unadvise(EventSink* sink);

 protected:
  // Runs every advised handler in turn, in the order they were advised.
  void RaiseEvent(int32_t event, ArgList& args);

 private:
  std::vector<EventSink*> sinks_;
};

}  // namespace platform::localserver
