// One end of the socket between a client and its server process, and the proxies it hands out.
//
// Both ends are alike: each may export objects (its own objects that the other side holds) and
// import them (as Proxy objects whose calls go over the socket). A request waits for its reply;
// meanwhile every request from the other side is served at once, one inside the other, so an
// event raised inside a call reaches its handler while the caller waits, and a handler may call
// back. Everything runs on the thread that owns the Peer.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/localserver/dispatch.h"
#include "platform/localserver/event_loop.h"
#include "platform/localserver/wire_format.h"

namespace platform::localserver {

class Proxy;

// Bytes received and not yet taken as messages.
class InBuffer {
 public:
  std::string_view Available() const { return {data_.get() + begin_, end_ - begin_}; }
  void Consume(std::size_t count);
  // Room for at least `count` more bytes after the available ones: the buffer grows to just
  // that, or raises std::bad_alloc.
  char* Room(std::size_t count, std::size_t& room);
  void Commit(std::size_t count) { end_ += count; }

 private:
  struct Free {
    void operator()(char* data) const { std::free(data); }
  };
  std::unique_ptr<char, Free> data_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

class Peer : public std::enable_shared_from_this<Peer>, private ObjectMapper {
 public:
  // Takes ownership of a connected stream socket.
  explicit Peer(int fd);
  ~Peer() override;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Readable when a request (an event outside a call) waits; Pump serves it.
  int Descriptor() const { return fd_; }
  bool Closed() const { return closed_; }
  // How many requests this end is serving or waiting on, one inside the other.
  int Depth() const { return depth_; }
  // Lets the loop pump this connection; the watch ends when the connection closes.
  void AttachTo(EventLoop& loop);
  // A whole request has been read and waits to be served (it came in behind a reply).
  bool HasPending() const;

  // How a Create request from the other side is answered: the new object, or null for a class
  // this end does not serve.
  std::function<ObjectRef(const std::string& class_id)> OnCreate;
  // The other side released the last object this end exported.
  std::function<void()> OnLastRelease;
  // The connection closed or broke, or the other side sent something malformed.
  std::function<void()> OnClosed;

  // Without a loop, requests that came in behind a reply are served as the outermost request
  // ends, since a descriptor watcher would not see them.
  // Asks the other side for a new object of the class. Errors: the other side's refusal, or
  // ServerUnavailable when the connection is gone.
  std::shared_ptr<Proxy> CreateRemote(const std::string& class_id);
  // Serves every request that has arrived, without waiting for more.
  void Pump();

  // Used by Proxy.
  Value Call(uint32_t object, int32_t member, ArgList& args);
  void Release(uint32_t object);

 private:
  class EventForwarder;
  struct Export {
    ObjectRef object;
    uint32_t references = 0;
    std::unique_ptr<EventSink> forwarder;
  };
  struct Import {
    std::weak_ptr<Proxy> proxy;
    uint32_t references = 0;
  };
  enum class ReadResult { Got, Nothing, Closed };
  // A frame there was no memory to take in: its bytes are dropped as they come.
  struct DroppedFrame {
    MessageKind Kind;
    uint32_t Tag;
    std::size_t Left;  // its bytes still to come
  };

  WireObject ToWire(const ObjectRef& object) override;
  ObjectRef FromWire(WireObject object) override;

  uint32_t NextTag() { return ++last_tag_; }
  // Sends a request built from `args` (moved in and back) and waits for its reply.
  Message Exchange(Message request, ArgList& args);
  // Errors: "Out of memory" for a message longer than a frame carries (nothing is sent), or
  // ServerUnavailable when the other side is gone.
  void Send(const Message& message);
  void SendFrame(OutFrame frame);
  // Sends the reply to a request served here; a reply that cannot be encoded goes as the fault
  // that says why, and a caller that is gone gets nothing.
  void Answer(const Message& reply);
  Message WaitReply(uint32_t tag);
  std::optional<Message> TakeMessage();
  // A frame that could not be taken in or decoded for want of memory: a request is answered
  // "Out of memory" and the connection goes on; a reply becomes that fault for the request
  // waiting on it, which is returned.
  std::optional<Message> OutOfMemory(MessageKind kind, uint32_t tag);
  ReadResult ReadSome(bool wait);
  // How much room to make for the next read: a frame being received doubles the buffer at most
  // as its bytes come, up to the frame's end, never to the length it declares up front.
  std::size_t WantedRoom() const;
  // Starts dropping the frame being received, letting go of its bytes so far and the buffer
  // they filled; false when the first frame is no such frame.
  bool StartDropping();
  void Handle(Message&& message);
  void Serve(Message&& request);
  void ReleaseExport(uint32_t id, uint32_t references);
  void RaiseRemoteEvent(uint32_t object, int32_t event, ArgList& args);
  void MarkClosed();

  int fd_;
  uint32_t frame_limit_;
  bool closed_ = false;
  int depth_ = 0;
  uint32_t last_tag_ = 0;
  uint32_t last_export_ = 0;
  EventLoop* loop_ = nullptr;
  InBuffer inbox_;
  std::optional<DroppedFrame> dropping_;
  std::map<uint32_t, Message> early_replies_;
  // The arguments of every request waiting for its reply, by tag: replies decode into them.
  std::map<uint32_t, ArgList*> waiting_args_;
  std::map<uint32_t, Export> exports_;
  std::map<const Dispatch*, uint32_t> export_ids_;
  std::map<uint32_t, Import> imports_;
};

// An object that lives on the other side of a Peer.
class Proxy : public Dispatch {
 public:
  Proxy(std::shared_ptr<Peer> peer, uint32_t id) : peer_(std::move(peer)), id_(id) {}
  ~Proxy() override;

  // Errors: the member's own error, or ServerUnavailable when the server has ended.
  Value Invoke(int32_t member, ArgList& args) override { return peer_->Call(id_, member, args); }

  // For a client's own loop (poll, QSocketNotifier): readable when an event raised outside a
  // call waits; Pump delivers it.
  int Descriptor() const { return peer_->Descriptor(); }
  void Pump() { peer_->Pump(); }

  const Peer* Connection() const { return peer_.get(); }
  uint32_t Id() const { return id_; }
  // Hands an event from the other side to this proxy's sinks.
  void Deliver(int32_t event, ArgList& args) { RaiseEvent(event, args); }

 private:
  std::shared_ptr<Peer> peer_;
  uint32_t id_;
};

}  // namespace platform::localserver
