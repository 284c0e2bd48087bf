// The typed class of the test server: its members and events declared once in member tables, as
// a server's protocol header declares them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/localserver/event_loop.h"
#include "platform/localserver/member_table.h"

using namespace platform::localserver;
using namespace platform;

// What Turn does to an array: every element + 1 and the lower bound turned (0 <-> 1).
template <typename T>
void TurnAndRaise(BoundedArray<T>& array) {
  for (T& v : array.Items) v = static_cast<T>(v + 1);
  array.Lower = array.Lower == 0 ? 1 : 0;
}

inline constexpr const char* kTypedClassId = "{9d41c2a7-3e58-4b16-a0f2-6c7d8e915b34}";

class TypedInterface {
 public:
  virtual ~TypedInterface() = default;
  // Every type by reference, each changed: Small + 1, Large * 2, Single + 0.5, Flag negated,
  // " back" appended, every element + 1 and the lower bound turned (0 <-> 1). Result: the
  // number of elements of both arrays.
  virtual int32_t Turn(int16_t& Small, int32_t& Large, float& Single, bool& Flag, std::string& Text,
                       BoundedArray<int16_t>& Shorts, BoundedArray<int32_t>& Longs) = 0;
  // By value: the callee changes its own copies. Result: Text, ":" and Number plus the sum of
  // Longs.
  virtual std::string Sum(int32_t Number, std::string Text, const BoundedArray<int32_t>& Longs) = 0;
  virtual int32_t CountGet() = 0;
  virtual void CountLet(int32_t Count) = 0;
  // Raises Question until the handler answers; result: the handler's reply.
  virtual BoundedArray<int32_t> Ask(int32_t Question) = 0;
  // Fails with the error Number and Text.
  virtual void Fail(int32_t Number, std::string& Text) = 0;
  // Raises Note "Note 1" .. "Note <Count>" from its timer, one a tick, outside any call.
  virtual void NoteLater(int32_t Count) = 0;
};

inline constexpr MemberTable kTypedMembers{
    Member<&TypedInterface::Turn>{.Number = 1, .Name = "Turn"},
    Member<&TypedInterface::Sum>{.Number = 2, .Name = "Sum"},
    Member<&TypedInterface::CountGet>{.Number = 3, .Name = "Count"},
    Member<&TypedInterface::CountLet>{.Number = 4, .Name = "Count"},
    Member<&TypedInterface::Ask>{.Number = 5, .Name = "Ask"},
    Member<&TypedInterface::Fail>{.Number = 6, .Name = "Fail"},
    Member<&TypedInterface::NoteLater>{.Number = 7, .Name = "NoteLater"},
};

class TypedEvents {
 public:
  virtual ~TypedEvents() = default;
  virtual void Question(int32_t Question, BoundedArray<int32_t>& Reply, bool& Answered) = 0;
  virtual void Note(std::string& Text) = 0;
};

inline constexpr MemberTable kTypedEvents{
    Member<&TypedEvents::Question>{.Number = 1, .Name = "Question"},
    Member<&TypedEvents::Note>{.Number = 2, .Name = "Note"},
};

// A new typed object on the loop.
ObjectRef NewTypedObject(EventLoop& loop);
