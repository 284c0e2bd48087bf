// Encoding and decoding of the messages between a client and its server.
#include "platform/localserver/wire_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/system_facts.h"

namespace platform::localserver {

namespace {

// A frame's fields beside its arrays: kinds, numbers, texts and array bounds.
constexpr uint32_t kFrameFieldsBytes = 64 * 1024;

// Tags of the value kinds on the wire, in the order of Value's alternatives.
enum class ValueTag : uint8_t {
  // The numbers run from 0 in this order and go over the wire, so a kind put in the middle would
  // renumber those after it, and both ends have to agree on them.
  Empty,
  Int16,
  Int32,
  Float32,
  Boolean,
  String,
  Int16Array,
  Int32Array,
  Object,
};

}  // namespace

// Builds a frame as one run of small fields in head_ plus a list of splices that point at the
// array items where they lie. The items are not copied, so the arrays must stay alive and
// unchanged until the frame has been sent.
class FrameWriter {
 public:
  FrameWriter(OutFrame& frame, ObjectMapper& mapper, uint32_t limit)
      : frame_(frame), mapper_(mapper), limit_(limit) {
    Put<uint32_t>(0);  // the byte count, filled in by Finish
  }

  template <typename T>
  void Put(T value) {
    // Values go out as their bytes in memory, with no conversion, so both ends must share byte
    // order and type sizes.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const char*>(&value);
    frame_.head_.append(bytes, sizeof(T));
  }

  void PutText(const std::string& text) {
    PutCount(text.size());
    frame_.head_.append(text);
  }

  void PutValue(const Value& value) {
    std::visit([this](const auto& v) { PutAlternative(v); }, value);
  }

  // A by-value argument goes back as an Empty value rather than being left out, so the count and
  // positions still match the caller's list, which GetArgsInto checks.
  void PutArgs(const ArgList& args, bool reply) {
    PutCount(args.size());
    for (const Arg& arg : args) {
      Put(static_cast<uint8_t>(arg.How));
      // By-value arguments do not travel back.
      if (reply && arg.How == Passing::ByVal) {
        PutValue(Value{});
      } else {
        PutValue(arg.Val);
      }
    }
  }

  // Must come last, since it counts what was written. The count leaves out its own four bytes: 40
  // bytes of head with a 4000-byte splice total 4040 and are announced as 4036.
  void Finish() {
    std::size_t spliced = 0;
    for (const auto& s : frame_.splices_) spliced += s.size;
    frame_.total_ = frame_.head_.size() + spliced;
    // Compared at full width, before the cast to 32 bits could cut an oversized total down to one
    // that seems to fit.
    if (frame_.total_ - sizeof(uint32_t) > limit_) {
      throw AppError(ErrorNumber::OutOfMemory);
    }
    const auto count = static_cast<uint32_t>(frame_.total_ - sizeof(uint32_t));
    std::memcpy(frame_.head_.data(), &count, sizeof count);
  }

 private:
  void PutCount(std::size_t count) {
    // Refuses a size the 32-bit count could not hold; whether the whole frame fits is checked
    // later, in Finish.
    if (count > kMaxFrameBytes) throw AppError(ErrorNumber::OutOfMemory);
    Put(static_cast<uint32_t>(count));
  }

  void PutAlternative(std::monostate) { Put(ValueTag::Empty); }
  void PutAlternative(int16_t v) {
    Put(ValueTag::Int16);
    Put(v);
  }
  void PutAlternative(int32_t v) {
    Put(ValueTag::Int32);
    Put(v);
  }
  void PutAlternative(float v) {
    Put(ValueTag::Float32);
    Put(v);
  }
  void PutAlternative(bool v) {
    // Booleans are 16-bit values between the components: True is -1.
    Put(ValueTag::Boolean);
    Put<int16_t>(v ? -1 : 0);
  }
  void PutAlternative(const std::string& v) {
    Put(ValueTag::String);
    PutText(v);
  }
  void PutAlternative(const BoundedArray<int16_t>& v) {
    Put(ValueTag::Int16Array);
    PutArray(v);
  }
  void PutAlternative(const BoundedArray<int32_t>& v) {
    Put(ValueTag::Int32Array);
    PutArray(v);
  }
  void PutAlternative(const ObjectRef& v) {
    Put(ValueTag::Object);
    const WireObject wire = mapper_.ToWire(v);
    Put(wire.Side);
    Put(wire.Id);
  }

  template <typename T>
  void PutArray(const BoundedArray<T>& array) {
    // The lower bound and the item count travel in the head, and the items follow as a splice. An
    // empty array adds no splice.
    Put(array.Lower);
    PutCount(array.Items.Size());
    if (array.Items.Size() > 0) {
      // The place is kept as an offset, not a pointer, because fields appended later may move
      // head_ to new storage.
      frame_.splices_.push_back({.at = frame_.head_.size(),
                                 .data = array.Items.data(),
                                 .size = array.Items.Size() * sizeof(T)});
    }
  }

  OutFrame& frame_;
  ObjectMapper& mapper_;
  uint32_t limit_;
};

namespace {

// Reads fields in the order FrameWriter put them. All access to the bytes goes through Take, so a
// frame that ends too early raises ProtocolError instead of being read past its end.
class FrameReader {
 public:
  FrameReader(std::string_view bytes, ObjectMapper& mapper) : bytes_(bytes), mapper_(mapper) {}

  template <typename T>
  T Get() {
    T value;
    // Fields are packed without padding, so a value may lie at an unaligned address; copying it
    // out avoids reading it in place.
    std::memcpy(&value, Take(sizeof(T)), sizeof(T));
    return value;
  }

  std::string GetText() {
    const uint32_t count = Get<uint32_t>();
    // Take checks the count before the string is built, so a false length cannot cause a large
    // allocation.
    return std::string(Take(count), count);
  }

  Value GetValue() {
    switch (Get<ValueTag>()) {
      case ValueTag::Empty:
        return {};
      case ValueTag::Int16:
        return Get<int16_t>();
      case ValueTag::Int32:
        return Get<int32_t>();
      case ValueTag::Float32:
        return Get<float>();
      case ValueTag::Boolean:
        return Get<int16_t>() != 0;
      case ValueTag::String:
        return GetText();
      case ValueTag::Int16Array:
        return GetArray<int16_t>();
      case ValueTag::Int32Array:
        return GetArray<int32_t>();
      case ValueTag::Object: {
        const auto side = Get<WireObject::Owner>();
        if (side > WireObject::Owner::Receiver) throw ProtocolError("unknown object owner");
        return mapper_.FromWire({.Side = side, .Id = Get<uint32_t>()});
      }
    }
    throw ProtocolError("unknown value kind");
  }

  // Decodes a value into target, reusing target's array when it has the same type and size.
  void GetValueInto(Value& target) {
    // The tag has to be read to choose a way. When the target holds no array of that type, the
    // position goes back so that GetValue can read the tag again.
    const std::size_t at = at_;
    const auto tag = Get<ValueTag>();
    if (tag == ValueTag::Int16Array) {
      if (auto* array = std::get_if<BoundedArray<int16_t>>(&target)) return GetArray(*array);
    } else if (tag == ValueTag::Int32Array) {
      if (auto* array = std::get_if<BoundedArray<int32_t>>(&target)) return GetArray(*array);
    }
    at_ = at;
    target = GetValue();
  }

  void GetArgsInto(ArgList& args) {
    // The reply must mirror the request: same number of arguments, each passed the same way.
    // By-reference values are decoded straight into the caller's arguments.
    if (Get<uint32_t>() != args.size()) throw ProtocolError("reply with other arguments");
    for (Arg& arg : args) {
      if (Get<Passing>() != arg.How) throw ProtocolError("reply with other passing");
      if (arg.How == Passing::ByRef) {
        GetValueInto(arg.Val);
      } else if (GetValue().index() != 0) {
        throw ProtocolError("by-value argument sent back");
      }
    }
  }

  ArgList GetArgs() {
    const uint32_t count = Get<uint32_t>();
    // Every argument takes at least two bytes, which bounds what a count may claim.
    if (count > Left() / 2) throw ProtocolError("argument count beyond the frame");
    ArgList args(count);
    for (Arg& arg : args) {
      const auto how = Get<Passing>();
      if (how != Passing::ByRef && how != Passing::ByVal) throw ProtocolError("bad passing");
      arg.How = how;
      arg.Val = GetValue();
    }
    return args;
  }

  void ExpectEnd() const {
    if (at_ != bytes_.size()) throw ProtocolError("bytes after the message");
  }

 private:
  std::size_t Left() const { return bytes_.size() - at_; }

  const char* Take(std::size_t count) {
    // Comparing with what is left, instead of adding count to at_, cannot overflow, and it keeps
    // at_ from passing the end.
    if (count > Left()) throw ProtocolError("message cut short");
    const char* p = bytes_.data() + at_;
    at_ += count;
    return p;
  }

  template <typename T>
  BoundedArray<T> GetArray() {
    BoundedArray<T> array;
    GetArray(array);
    return array;
  }

  template <typename T>
  void GetArray(BoundedArray<T>& array) {
    const int32_t lower = Get<int32_t>();
    const uint32_t count = Get<uint32_t>();
    // Dividing avoids an overflow in count * sizeof(T), and the check comes before any memory is
    // allocated. With 10 bytes left, an int32_t array may claim 2 items but not 3.
    if (count > Left() / sizeof(T)) throw ProtocolError("array beyond the frame");
    // The highest index must fit in 32 bits too, so it is worked out in 64. A lower bound of
    // 2147483647 is accepted with one item and refused with two.
    if (static_cast<int64_t>(lower) + count - 1 > INT32_MAX) {
      throw ProtocolError("array bounds beyond 32 bits");
    }
    array.Lower = lower;
    // Redim takes the highest index, counted from 0. The cast comes first so that a count of 0
    // gives -1 and does not wrap round to 4294967295. An array already of the right size keeps its
    // storage.
    if (array.Items.Size() != count) array.Items.Redim(static_cast<int64_t>(count) - 1);
    if (count > 0) std::memcpy(array.Items.data(), Take(count * sizeof(T)), count * sizeof(T));
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  ObjectMapper& mapper_;
};

}  // namespace

// Lists the frame in sending order by cutting the head at each splice. A 30-byte head with a
// 400-byte array at offset 20 gives pieces of 20, 400 and 10 bytes. The pieces point into the
// frame and the caller's arrays, so both must outlive them.
std::vector<iovec> OutFrame::Pieces() {
  std::vector<iovec> pieces;
  pieces.reserve(splices_.size() * 2 + 1);
  std::size_t from = 0;
  for (const Splice& s : splices_) {
    if (s.at > from) pieces.push_back({head_.data() + from, s.at - from});
    // iovec has no const pointer, hence the cast.
    pieces.push_back({const_cast<void*>(s.data), s.size});
    from = s.at;
  }
  if (head_.size() > from) pieces.push_back({head_.data() + from, head_.size() - from});
  return pieces;
}

uint32_t FrameLimit(uint64_t physical_bytes) {
  // A total of zero means the memory size is not known, so only the fixed maximum applies.
  if (physical_bytes == 0) return kMaxFrameBytes;
  return static_cast<uint32_t>(
      std::min<uint64_t>(kMaxFrameBytes, physical_bytes / 2 + kFrameFieldsBytes));
}

uint32_t ProcessFrameLimit() {
  // The machine's memory does not change while a program runs.
  static const uint32_t machine = FrameLimit(PhysicalMemory().TotalBytes);
  // The variable is read on each call and can only lower the limit. Text that is not wholly a
  // number, or a value under 65536, is ignored; a larger one is capped at the machine's limit.
  const char* set = std::getenv("SUITE_FRAME_LIMIT");
  if (set == nullptr) return machine;
  char* end = nullptr;
  const unsigned long long bytes = std::strtoull(set, &end, 10);
  if (end == set || *end != '\0' || bytes < kFrameFieldsBytes) return machine;
  return static_cast<uint32_t>(std::min<uint64_t>(machine, bytes));
}

uint32_t FrameArrayRoom(uint32_t limit) {
  // The test keeps the unsigned subtraction from wrapping: a limit of 100000 leaves 34464 bytes
  // for arrays, and one of 65536 or less leaves none.
  return limit > kFrameFieldsBytes ? limit - kFrameFieldsBytes : 0;
}

// The order of fields here must match DecodeMessage case by case. The frame points into the arrays
// of the message, which must therefore outlive it.
OutFrame EncodeMessage(const Message& message, ObjectMapper& mapper, uint32_t limit) {
  OutFrame frame;
  FrameWriter out(frame, mapper, limit);
  out.Put(message.Kind);
  out.Put(message.Tag);
  switch (message.Kind) {
    case MessageKind::Create:
      out.PutText(message.Text);
      break;
    case MessageKind::Call:
    case MessageKind::Event:
      out.Put(message.Object);
      out.Put(message.Number);
      out.PutArgs(message.Args, false);
      break;
    case MessageKind::Release:
      out.Put(message.Object);
      out.Put(message.Number);
      break;
    case MessageKind::Reply:
      out.PutArgs(message.Args, true);
      out.PutValue(message.Result);
      break;
    case MessageKind::Fault:
      out.Put(message.Number);
      out.PutText(message.Text);
      break;
  }
  out.Finish();
  return frame;
}

// Reads only the two leading fields, so a frame can be identified without decoding it. This relies
// on EncodeMessage writing kind and tag first. The kind is not checked here, and a payload too
// short leaves both outputs untouched.
bool PeekMessage(std::string_view payload, MessageKind& kind, uint32_t& tag) {
  if (payload.size() < sizeof kind + sizeof tag) return false;
  std::memcpy(&kind, payload.data(), sizeof kind);
  std::memcpy(&tag, payload.data() + sizeof kind, sizeof tag);
  return true;
}

// The payload starts at the kind, after the byte count. With reply_into, a reply's arguments go
// into that list and message.Args stays empty.
Message DecodeMessage(std::string_view payload, ObjectMapper& mapper, ArgList* reply_into) {
  FrameReader in(payload, mapper);
  Message message;
  message.Kind = in.Get<MessageKind>();
  message.Tag = in.Get<uint32_t>();
  switch (message.Kind) {
    case MessageKind::Create:
      message.Text = in.GetText();
      break;
    case MessageKind::Call:
    case MessageKind::Event:
      message.Object = in.Get<uint32_t>();
      message.Number = in.Get<int32_t>();
      message.Args = in.GetArgs();
      break;
    case MessageKind::Release:
      message.Object = in.Get<uint32_t>();
      message.Number = in.Get<int32_t>();
      break;
    case MessageKind::Reply:
      if (reply_into) {
        in.GetArgsInto(*reply_into);
      } else {
        message.Args = in.GetArgs();
      }
      message.Result = in.GetValue();
      break;
    case MessageKind::Fault:
      message.Number = in.Get<int32_t>();
      message.Text = in.GetText();
      break;
    // The kind comes from the other side and may hold a number outside the enum, so it is refused
    // here.
    default:
      throw ProtocolError("unknown message kind");
  }
  in.ExpectEnd();
  return message;
}

}  // namespace platform::localserver
