// The byte form of messages, and what a connection does with bytes it cannot trust.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "platform/localserver/peer.h"
#include "platform/localserver/wire_format.h"
#include "tests/common/allocation_limit.h"

using namespace platform::localserver;
using namespace platform;

namespace {

// Objects are not under test here: none may appear.
class NoObjects : public ObjectMapper {
 public:
  // Both directions give an empty result, so messages can be encoded and decoded here without a
  // table of live objects.
  WireObject ToWire(const ObjectRef&) override { return {}; }
  ObjectRef FromWire(WireObject) override { return nullptr; }
};

// The frame is a row of separate memory pieces. Joined in order they give the bytes that go over
// the socket.
std::string Flatten(OutFrame& frame) {
  std::string bytes;
  for (const iovec& piece : frame.Pieces()) {
    bytes.append(static_cast<const char*>(piece.iov_base), piece.iov_len);
  }
  return bytes;
}

// Checks on the way that the joined pieces are as long as Bytes() claims. The leading four-byte
// count is then cut off, because DecodeMessage takes the payload alone.
std::string Encoded(const Message& message) {
  NoObjects none;
  OutFrame frame = EncodeMessage(message, none);
  std::string bytes = Flatten(frame);
  EXPECT_EQ(bytes.size(), frame.Bytes());
  return bytes.substr(sizeof(uint32_t));  // without the byte count
}

TEST(WireFormat, CallsAndRepliesRoundTrip) {
  NoObjects none;
  const Message call{.Kind = MessageKind::Call,
                     .Tag = 9,
                     .Object = 2,
                     .Number = 4,
                     .Args = {{.Val = int16_t{-2}},
                              {.Val = true, .How = Passing::ByVal},
                              {.Val = BoundedArray<int16_t>{.Lower = 1, .Items = {5, 6}}}}};
  const Message back = DecodeMessage(Encoded(call), none);
  EXPECT_EQ(back.Kind, MessageKind::Call);
  EXPECT_EQ(back.Tag, 9u);
  EXPECT_EQ(back.Object, 2u);
  EXPECT_EQ(back.Number, 4);
  ASSERT_EQ(back.Args.size(), 3u);
  EXPECT_EQ(back.Args[1].How, Passing::ByVal);
  EXPECT_EQ(back.Args[2].Val, call.Args[2].Val);

  // A reply carries by-value arguments back empty.
  Message reply{.Kind = MessageKind::Reply, .Tag = 9, .Args = call.Args, .Result = 1.5f};
  // Args[1], the true passed ByVal, comes back as an empty Value but keeps its place, so Args[0]
  // and the arguments after it still line up with the call.
  const Message replied = DecodeMessage(Encoded(reply), none);
  EXPECT_EQ(replied.Args[0].Val, Value(int16_t{-2}));
  EXPECT_EQ(replied.Args[1].Val, Value());
  EXPECT_EQ(replied.Result, Value(1.5f));
}

TEST(WireFormat, MalformedMessagesAreRefused) {
  NoObjects none;
  const std::string call =
      Encoded({.Kind = MessageKind::Call,
               .Args = {{.Val = BoundedArray<int32_t>{.Lower = 0, .Items = {1, 2, 3}}}}});
  std::string huge_count = call;
  // The array's element count sits just before its 12 bytes of elements.
  const uint32_t claim = 0x40000000;
  // Counted from the end, the array is 12 bytes of elements, before them the count and before that
  // the lower bound. The claim of 0x40000000 elements of 4 bytes makes 2^32 bytes, which wraps to
  // 0 in 32 bits, so the count has to be held against the bytes present without such a product.
  std::memcpy(huge_count.data() + call.size() - 12 - 4, &claim, sizeof claim);
  std::string huge_lower = call;
  const int32_t lower = INT32_MAX;
  // With three elements the upper bound would be 2147483647 + 3 - 1 = 2147483649, which no int32_t
  // can hold.
  std::memcpy(huge_lower.data() + call.size() - 12 - 8, &lower, sizeof lower);

  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {.name = "cut short", .bytes = call.substr(0, call.size() - 1)},
      {.name = "bytes after the end", .bytes = call + "x"},
      {.name = "unknown kind", .bytes = std::string("\x7f", 1) + call.substr(1)},
      {.name = "count beyond the frame", .bytes = huge_count},
      {.name = "bounds beyond 32 bits", .bytes = huge_lower},
      {.name = "empty", .bytes = ""},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(DecodeMessage(c.bytes, none), ProtocolError) << c.name;
  }
}

// Only the four-byte count is ever sent, so the peer must give up on the count alone, without
// waiting for the payload or making room for it.
TEST(WireFormat, ConnectionGivesUpOnAnOversizedFrame) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const auto peer = std::make_shared<Peer>(ends[0]);
  bool closed = false;
  peer->OnClosed = [&] { closed = true; };
  const uint32_t count = kMaxFrameBytes + 1;
  ASSERT_EQ(::write(ends[1], &count, sizeof count), ssize_t(sizeof count));
  peer->Pump();
  EXPECT_TRUE(closed);
  ArgList none;
  // A call on the closed connection has to raise at once; waiting for a reply would hang the test.
  EXPECT_THROW(peer->Call(1, 1, none), AppError);
  ::close(ends[1]);
}

TEST(WireFormat, FramesAreHeldToHalfThePhysicalMemory) {
  EXPECT_EQ(FrameLimit(0), kMaxFrameBytes);
  // Half of 1 GiB is 512 MiB, and 65536 bytes come on top. Half of 64 GiB lies above
  // kMaxFrameBytes, so that cap holds, as it does when the memory size is given as 0.
  EXPECT_EQ(FrameLimit(uint64_t{1} << 30), (512u << 20) + 65536);
  EXPECT_EQ(FrameLimit(uint64_t{64} << 30), kMaxFrameBytes);
}

// A call whose arguments there is no memory for (each empty argument takes far more memory than
// its two bytes) is answered "Out of memory"; the connection goes on and answers the next.
TEST(WireFormat, ACallThereIsNoMemoryForIsAnsweredAndTheConnectionGoesOn) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const auto peer = std::make_shared<Peer>(ends[0]);
  bool closed = false;
  peer->OnClosed = [&] { closed = true; };
  NoObjects none;
  // ASSERT_EQ returns from the lambda only, not from the test. It is allowed here because the
  // lambda returns nothing.
  const auto send = [&](const Message& call) {
    OutFrame frame = EncodeMessage(call, none);
    const std::string bytes = Flatten(frame);
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  };
  // Reads the count first and then exactly that many bytes, so a second answer waiting in the
  // socket stays there for the next call. EXPECT_EQ is used because ASSERT_EQ cannot stand in a
  // function that returns a value.
  const auto answer = [&] {
    uint32_t count = 0;
    EXPECT_EQ(::read(ends[1], &count, sizeof count), ssize_t(sizeof count));
    std::string payload(count, '\0');
    EXPECT_EQ(::read(ends[1], payload.data(), count), ssize_t(count));
    return DecodeMessage(payload, none);
  };
  // At two bytes each the 20000 arguments take about 40,000 bytes on the wire. That is below the
  // limit of 100000 set further down, so the frame itself can be read and it is the decoded list
  // that runs out of memory.
  send({.Kind = MessageKind::Call, .Tag = 7, .Object = 3, .Args = ArgList(20000)});
  // Both calls are in the socket before the one Pump, which therefore has to get past the refused
  // call to reach this one.
  send({.Kind = MessageKind::Call, .Tag = 8, .Object = 3});
  {
    // The limit ends with this block, so decoding the answers and reporting failures have the
    // usual memory again.
    const ScopedAllocationLimit limit(100000);
    peer->Pump();
  }
  EXPECT_FALSE(closed);
  const Message refused = answer();
  EXPECT_EQ(refused.Kind, MessageKind::Fault);
  EXPECT_EQ(refused.Tag, 7u);
  EXPECT_EQ(refused.Text, "Out of memory");
  // The next call is read and served: there is no object 3.
  const Message next = answer();
  EXPECT_EQ(next.Tag, 8u);
  EXPECT_EQ(next.Number, static_cast<int32_t>(ServerError::ObjectRequired));
  ::close(ends[1]);
}

}  // namespace
