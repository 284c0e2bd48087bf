// The messages two processes exchange over their socket, and their byte form.
//
// A frame is a 32-bit byte count followed by that many bytes: the message kind, a tag that pairs
// a reply with its request, and the kind's fields. Numbers are in the machine's own byte order
// (both ends run on the same machine). Arrays travel as their raw element bytes, sent straight
// from the array's memory. Anything malformed or longer than the frame limit is refused with
// ProtocolError, and the connection is given up.
#pragma once

#include <sys/uio.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localserver/dispatch.h"

namespace platform::localserver {

// Well above the largest song (ten minutes of 16-bit stereo at 44100 samples per second).
inline constexpr uint32_t kMaxFrameBytes = 1u << 30;

// The longest frame a process sends or takes in on a machine of physical_bytes of memory (0: not
// known): kMaxFrameBytes, and no more than half the memory beside a frame's own fields. No wave
// a render may make is larger, so a longer frame is no message of the suite.
uint32_t FrameLimit(uint64_t physical_bytes);
// The frame limit of this process: FrameLimit of the machine's memory, or a smaller one that a
// test sets in the environment variable SUITE_FRAME_LIMIT (bytes) before it starts the process,
// so that a message too long for a frame is quick to make.
uint32_t ProcessFrameLimit();
// The most bytes of arrays that one frame of that limit carries beside its other fields: a
// server that hands out what it holds in one reply holds it to this.
uint32_t FrameArrayRoom(uint32_t limit);

enum class MessageKind : uint8_t {
  Create = 1,  // Text: class identifier; answered by a Reply whose Result is the new object
  Call,        // Object, Number: member, Args
  Release,     // Object, Number: how many references the sender lets go; never answered
  Event,       // Object, Number: event, Args
  Reply,       // Args: the request's arguments, by-value ones emptied; Result
  Fault,       // Number: error number, Text: description
};

struct Message {
  MessageKind Kind = MessageKind::Reply;
  uint32_t Tag = 0;
  uint32_t Object = 0;
  int32_t Number = 0;
  std::string Text;
  ArgList Args;
  Value Result;
};

// How an object crosses: the exporting side's number for it, and which side exports it.
struct WireObject {
  enum class Owner : uint8_t { None, Sender, Receiver };
  Owner Side = Owner::None;
  uint32_t Id = 0;
};

// Turns objects into wire numbers and back; the connection that owns the export tables.
class ObjectMapper {
 public:
  virtual ~ObjectMapper() = default;
  virtual WireObject ToWire(const ObjectRef& object) = 0;
  virtual ObjectRef FromWire(WireObject object) = 0;
};

class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An encoded frame: the scalar bytes, with the arrays spliced in at their places.
class OutFrame {
 public:
  // The frame as pieces for sendmsg; valid while the frame and the message's arrays live.
  std::vector<iovec> Pieces();
  std::size_t Bytes() const { return total_; }

 private:
  friend class FrameWriter;
  struct Splice {
    std::size_t at;
    const void* data;
    std::size_t size;
  };
  std::string head_;
  std::vector<Splice> splices_;
  std::size_t total_ = 0;
};

// Encodes a message; its arrays must stay untouched until the frame is sent. A frame longer than
// limit raises "Out of memory".
OutFrame EncodeMessage(const Message& message, ObjectMapper& mapper,
                       uint32_t limit = kMaxFrameBytes);
// Decodes one frame's bytes, without the leading byte count. With reply_into, a Reply's
// by-reference arguments are decoded straight into those arguments (an array of the same type
// and size is overwritten where it lies, so no new memory is touched) and the message's Args
// stay empty.
Message DecodeMessage(std::string_view payload, ObjectMapper& mapper,
                      ArgList* reply_into = nullptr);
// The kind and tag at the start of a frame's bytes; false when there are too few bytes.
bool PeekMessage(std::string_view payload, MessageKind& kind, uint32_t& tag);

}  // namespace platform::localserver
