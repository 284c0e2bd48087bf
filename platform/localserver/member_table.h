// One declaration of a served class's members, from which both the server's dispatch and its
// clients' typed calls come; the same for the events the class raises.
//
// A server's protocol header (beside the server) declares its class once, here the playing
// component's:
//
//   // The members as the server implements them. A parameter `T&` goes by reference: what the
//   // callee leaves in it comes back. `T` or `const T&` goes by value. T is one of int16_t,
//   // int32_t, float, bool, std::string, BoundedArray<int16_t>, BoundedArray<int32_t> or
//   // ObjectRef; the result is void or one of these.
//   class PlayDllInterface {
//    public:
//     virtual ~PlayDllInterface() = default;
//     virtual void DxObj(int32_t& MFrmHwnd) = 0;
//     virtual void LoopDelayLet(int32_t LoopDelay) = 0;
//     virtual int32_t LoopDelayGet() = 0;
//   };
//   // Numbered in the slot order of the class's interface, from 1; a property's read and its
//   // write are two members of one name.
//   inline constexpr MemberTable kPlayDllMembers{
//       Member<&PlayDllInterface::DxObj>{.Number = 1, .Name = "DxObj"},
//       Member<&PlayDllInterface::LoopDelayLet>{.Number = 4, .Name = "LoopDelay"},
//       Member<&PlayDllInterface::LoopDelayGet>{.Number = 5, .Name = "LoopDelay"}};
//   // Events: an interface the client implements, declared and numbered the same way.
//   class PlayDllEvents {
//    public:
//     virtual ~PlayDllEvents() = default;
//     virtual void MsgBoxOb(std::string& Msg, std::string& Ttl) = 0;
//   };
//   inline constexpr MemberTable kPlayDllEvents{
//       Member<&PlayDllEvents::MsgBoxOb>{.Number = 1, .Name = "MsgBoxOb"}};
//
// Server: the class derives from ServedClass<kPlayDllMembers, kPlayDllEvents> (or
// ServedClass<kMixerMembers> without events), overrides the interface's members and raises an
// event with Raise<&PlayDllEvents::MsgBoxOb>("S2", "Done"); the event's handlers have run, and
// their by-reference answers are in the raiser's arguments, when Raise returns.
// Client: TypedProxy<kPlayDllMembers> wraps the object (CreateServerObject's proxy, or the
// class itself in-process) and calls play.Call<&PlayDllInterface::DxObj>(handle). It takes
// the events by implementing PlayDllEvents and holding an EventBinding<kPlayDllEvents> for as
// long as it wants them; a windowed client also lets a ProxyNotifier (platform/localserver/qt)
// deliver the events raised outside its calls.
//
// In a call, an argument for a by-reference parameter comes back into the caller's variable
// when the caller passes a variable of the parameter's own type; a temporary or a constant goes
// out and its answer is dropped. A NumberedArray<T> stands for a BoundedArray<T> from 0.
// Arguments come back also when the call fails. A server refuses a call with the wrong number
// of arguments ("Wrong number of arguments…") or an argument of another type ("Type mismatch").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/localserver/dispatch.h"

namespace platform::localserver {

using namespace platform;

// One member of a table: the interface's member function, its number and its name.
template <auto Function>
struct Member {
  static constexpr auto Call = Function;
  int32_t Number = 0;
  const char* Name = "";
};

namespace member_detail {

template <typename T>
concept WireType = std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, BoundedArray<int16_t>> || std::is_same_v<T, BoundedArray<int32_t>> ||
    std::is_same_v<T, ObjectRef>;

// A parameter goes by reference when it is a reference the callee may change.
template <typename P>
constexpr bool kByRef =
    std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <typename P>
concept WireParameter = WireType<std::remove_cvref_t<P>> &&
    (!std::is_reference_v<P> || std::is_lvalue_reference_v<P>);

template <typename R>
concept WireResult = std::is_void_v<R> || WireType<R>;

template <typename Function>
struct Signature;

template <typename R, typename C, typename... P>
struct Signature<R (C::*)(P...)> {
  using Class = C;
  using Result = R;
  template <std::size_t I>
  using Parameter = std::tuple_element_t<I, std::tuple<P...>>;
  static constexpr std::size_t Arity = sizeof...(P);
  static constexpr bool Valid = WireResult<R> && (WireParameter<P> && ...);
};

template <typename Table>
struct TableInterface;

// The interface of a table without members (a class without events).
struct NoInterface {};

template <>
struct TableInterface<std::tuple<>> {
  using Type = NoInterface;
};

template <auto First, auto... Rest>
struct TableInterface<std::tuple<Member<First>, Member<Rest>...>> {
  using Type = typename Signature<decltype(First)>::Class;
  static_assert((std::is_same_v<Type, typename Signature<decltype(Rest)>::Class> && ...),
                "every member of a table belongs to one interface");
};

}  // namespace member_detail

// The members of one interface. Numbers are unique within a table.
template <typename... Members>
struct MemberTable {
  using Interface = typename member_detail::TableInterface<std::tuple<Members...>>::Type;

  constexpr MemberTable(Members... members) : Entries(members...) {
    static_assert(
        (member_detail::Signature<std::remove_cv_t<decltype(Members::Call)>>::Valid && ...),
        "members take and return only the types that cross between processes");
  }

  constexpr bool NumbersUnique() const {
    return std::apply(
        [](const auto&... entry) {
          const int32_t numbers[] = {entry.Number..., 0};
          for (std::size_t i = 0; i < sizeof...(Members); ++i) {
            for (std::size_t j = i + 1; j < sizeof...(Members); ++j) {
              if (numbers[i] == numbers[j]) return false;
            }
          }
          return true;
        },
        Entries);
  }

  std::tuple<Members...> Entries;
};

// A class without events.
inline constexpr MemberTable<> kNoEvents{};

template <const auto& Table>
using InterfaceOf = typename std::remove_cvref_t<decltype(Table)>::Interface;

// The number of the table's member Function.
template <const auto& Table, auto Function>
constexpr int32_t MemberNumber() {
  using Entries = decltype(Table.Entries);
  return []<std::size_t... I>(std::index_sequence<I...>) {
    int32_t number = 0;
    ((std::is_same_v<std::tuple_element_t<I, Entries>, Member<Function>>
          ? (number = std::get<I>(Table.Entries).Number, true)
          : false) ||
     ...);
    return number;
  }
  (std::make_index_sequence<std::tuple_size_v<Entries>>{});
}

// Whether Function is a member of the table.
template <const auto& Table, auto Function>
concept MemberOf = []<std::size_t... I>(std::index_sequence<I...>) {
  return (std::is_same_v<std::tuple_element_t<I, decltype(Table.Entries)>, Member<Function>> ||
          ... || false);
}
(std::make_index_sequence<std::tuple_size_v<decltype(Table.Entries)>>{});

namespace member_detail {

// The argument for parameter P, taken from the call's arguments. A by-value parameter gets its
// own copy, moved out when the caller passed it by value (it does not go back).
template <typename P>
decltype(auto) Incoming(Arg& arg) {
  using T = std::remove_cvref_t<P>;
  T* value = std::get_if<T>(&arg.Val);
  if (!value) throw AppError(ErrorNumber::TypeMismatch);
  if constexpr (kByRef<P>) {
    return static_cast<T&>(*value);
  } else if constexpr (std::is_reference_v<P>) {
    return static_cast<const T&>(*value);
  } else {
    return arg.How == Passing::ByVal ? T(std::move(*value)) : T(*value);
  }
}

template <auto Function>
Value ServeOne(typename Signature<decltype(Function)>::Class& object, ArgList& args) {
  using S = Signature<decltype(Function)>;
  if (args.size() != S::Arity) throw ServerFailure(ServerError::WrongArgumentCount);
  return [&]<std::size_t... I>(std::index_sequence<I...>)->Value {
    if constexpr (std::is_void_v<typename S::Result>) {
      (object.*Function)(Incoming<typename S::template Parameter<I>>(args[I])...);
      return {};
    } else {
      return Value((object.*Function)(Incoming<typename S::template Parameter<I>>(args[I])...));
    }
  }
  (std::make_index_sequence<S::Arity>{});
}

template <typename Given, typename Wire>
constexpr bool kNumberedFor = false;
template <typename T>
constexpr bool kNumberedFor<NumberedArray<T>, BoundedArray<T>> = true;

// Whether the caller's argument A for parameter P comes back into it after the call.
template <typename P, typename A>
constexpr bool kComesBack =
    kByRef<P>&& std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

// The caller's argument as it goes out; one that comes back is moved out and moved back later.
template <typename P, typename A>
Arg Outgoing(A&& given) {
  using T = std::remove_cvref_t<P>;
  using Given = std::remove_cvref_t<A>;
  const Passing how = kByRef<P> ? Passing::ByRef : Passing::ByVal;
  if constexpr (kComesBack<P, A>) {
    static_assert(std::is_same_v<Given, T> || kNumberedFor<Given, T>,
                  "a by-reference argument that comes back has the parameter's own type");
    if constexpr (kNumberedFor<Given, T>) {
      return {.Val = T{.Lower = 0, .Items = std::move(given)}, .How = how};
    } else {
      return {.Val = std::move(given), .How = how};
    }
  } else if constexpr (kNumberedFor<Given, T>) {
    return {.Val = T{.Lower = 0, .Items = std::forward<A>(given)}, .How = how};
  } else if constexpr (std::is_same_v<Given, T>) {
    return {.Val = std::forward<A>(given), .How = how};
  } else {
    return {.Val = T{std::forward<A>(given)}, .How = how};
  }
}

// Moves an answer back into the caller's argument; false when it came back as another type.
template <typename P, typename A>
bool TakeBack(Arg& arg, A&& given) {
  if constexpr (kComesBack<P, A>) {
    using T = std::remove_cvref_t<P>;
    T* value = std::get_if<T>(&arg.Val);
    if (!value) return false;
    if constexpr (kNumberedFor<std::remove_cvref_t<A>, T>) {
      given = std::move(value->Items);
    } else {
      given = std::move(*value);
    }
  }
  return true;
}

template <typename R>
R ResultAs(Value&& result) {
  if constexpr (!std::is_void_v<R>) {
    R* value = std::get_if<R>(&result);
    if (!value) throw AppError(ErrorNumber::TypeMismatch);
    return std::move(*value);
  }
}

// Calls Function through send (which runs the call by number on an argument list) with the
// caller's arguments, and takes the by-reference answers back.
template <auto Function, typename Send, typename... A>
typename Signature<decltype(Function)>::Result CallThrough(Send&& send, A&&... given) {
  using S = Signature<decltype(Function)>;
  static_assert(sizeof...(A) == S::Arity, "a call passes one argument for every parameter");
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    ArgList args;
    args.reserve(S::Arity);
    (args.push_back(Outgoing<typename S::template Parameter<I>>(std::forward<A>(given))), ...);
    const auto take_back = [&] {
      return (TakeBack<typename S::template Parameter<I>>(args[I], std::forward<A>(given)) & ... &
              true);
    };
    Value result;
    try {
      result = send(args);
    } catch (...) {
      take_back();
      throw;
    }
    if (!take_back()) throw AppError(ErrorNumber::TypeMismatch);
    return ResultAs<typename S::Result>(std::move(result));
  }
  (std::make_index_sequence<S::Arity>{});
}

}  // namespace member_detail

// Runs the table's member numbered `number` on object. Errors: InvalidProcedureCall for a
// number the table does not hold, and the argument errors above.
template <const auto& Table>
Value ServeMember(InterfaceOf<Table>& object, int32_t number, ArgList& args) {
  static_assert(Table.NumbersUnique(), "member numbers are unique within a table");
  return std::apply(
      [&](const auto&... entry) {
        Value result;
        const bool served =
            ((entry.Number == number
                  ? (result = member_detail::ServeOne<std::remove_cvref_t<decltype(entry)>::Call>(
                         object, args),
                     true)
                  : false) ||
             ... || false);
        if (!served) throw AppError(ErrorNumber::InvalidProcedureCall);
        return result;
      },
      Table.Entries);
}

// The base of a served class: answers calls by number from the member table and raises the
// events of the event table by name.
template <const auto& Members, const auto& Events = kNoEvents>
class ServedClass : public Dispatch, public InterfaceOf<Members> {
 public:
  Value Invoke(int32_t member, ArgList& args) final {
    return ServeMember<Members>(*this, member, args);
  }

 protected:
  template <auto Event, typename... A>
  requires MemberOf<Events, Event>
  void Raise(A&&... args) {
    static_assert(std::is_void_v<typename member_detail::Signature<decltype(Event)>::Result>,
                  "events have no result");
    member_detail::CallThrough<Event>(
        [this](ArgList& list) {
          RaiseEvent(MemberNumber<Events, Event>(), list);
          return Value{};
        },
        std::forward<A>(args)...);
  }
};

// A client's typed calls on an object of the class: the class itself in-process, a Proxy of it
// in a server process, or any object answering the same member numbers.
template <const auto& Members>
class TypedProxy {
 public:
  TypedProxy() = default;
  explicit TypedProxy(ObjectRef object) : object_(std::move(object)) {}

  // Errors: ObjectRequired without an object; the member's own error; ServerUnavailable when
  // the server has ended.
  template <auto Function, typename... A>
  requires MemberOf<Members, Function>
  auto Call(A&&... args) const {
    if (!object_) throw ServerFailure(ServerError::ObjectRequired);
    return member_detail::CallThrough<Function>(
        [this](ArgList& list) { return object_->Invoke(MemberNumber<Members, Function>(), list); },
        std::forward<A>(args)...);
  }

  const ObjectRef& Object() const { return object_; }

 private:
  ObjectRef object_;
};

// Hands every event of the object to a typed handler while it lives. The handler must outlive
// the binding.
template <const auto& Events>
class EventBinding : private EventSink {
 public:
  EventBinding(ObjectRef source, InterfaceOf<Events>& handler)
      : source_(std::move(source)), handler_(handler) {
    if (source_) source_->Advise(this);
  }
  ~EventBinding() override {
    if (source_) source_->Unadvise(this);
  }
  EventBinding(const EventBinding&) = delete;
  EventBinding& operator=(const EventBinding&) = delete;

 private:
  void OnEvent(int32_t event, ArgList& args) override {
    ServeMember<Events>(handler_, event, args);
  }

  ObjectRef source_;
  InterfaceOf<Events>& handler_;
};

}  // namespace platform::localserver
