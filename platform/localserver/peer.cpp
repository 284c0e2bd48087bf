// Requests and replies over one socket, with nested serving while a request waits.
#include "platform/localserver/peer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "platform/localserver/depth_scope.h"

namespace platform::localserver {

namespace {

// Carries calls, events and object references both ways over one non-blocking socket. Exchange
// sends a request and waits in WaitReply, which serves the other side's requests on the same
// stack, so calls nest in both directions. ReadSome fills inbox_, TakeMessage cuts it into
// messages, and Handle serves a request or stores a reply that belongs to a wait further out.
// Exports keep alive the objects the other side refers to, and imports track the proxies for its
// objects, both counted per reference sent. After MarkClosed nothing more goes out, and a wait
// with no buffered reply ends with ServerUnavailable.
constexpr std::size_t kReadChunk = 256 * 1024;

// The byte count that opens the frame at the start of bytes; false while it has not all come.
bool FrameCount(std::string_view bytes, uint32_t& count) {
  if (bytes.size() < sizeof count) return false;
  // Copied out because the count may lie at any alignment in the buffer. Native byte order will
  // do, as both ends of the socket pair run on one machine.
  std::memcpy(&count, bytes.data(), sizeof count);
  return true;
}

// The answer to request `tag` that reports the error.
Message FaultAnswer(uint32_t tag, const AppError& error) {
  return {
      .Kind = MessageKind::Fault, .Tag = tag, .Number = error.Number, .Text = error.Description};
}

}  // namespace

void InBuffer::Consume(std::size_t count) {
  begin_ += count;
  if (begin_ == end_) begin_ = end_ = 0;
}

// Slides the unread bytes to the front first and grows the block only if that is not enough. With
// capacity 100, begin_ 60, end_ 90 and count 50, the slide leaves 70 free and nothing is
// allocated. Either step can move the bytes, so a view taken from Available before this call must
// not be used after it.
char* InBuffer::Room(std::size_t count, std::size_t& room) {
  if (capacity_ - end_ < count && begin_ > 0) {
    std::memmove(data_.get(), data_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (capacity_ - end_ < count) {
    // A large buffer grows by moving its pages, not by a copy beside the old one.
    const std::size_t capacity = end_ + count;
    char* grown = static_cast<char*>(std::realloc(data_.get(), capacity));
    // A failed realloc leaves the old block as it was and data_ still owns it, so the buffered
    // bytes survive. After a success the old pointer is no longer valid, so data_ must let go of
    // it without freeing it.
    if (grown == nullptr) throw std::bad_alloc();
    (void)data_.release();
    data_.reset(grown);
    capacity_ = capacity;
  }
  room = capacity_ - end_;
  return data_.get() + end_;
}

// Sits on an exported object as its event sink and adds the export's id, by which the other side
// finds its proxy. The export entry owns it, so it has to be unadvised before that entry goes.
class Peer::EventForwarder : public EventSink {
 public:
  EventForwarder(Peer& peer, uint32_t id) : peer_(peer), id_(id) {}
  void OnEvent(int32_t event, ArgList& args) override { peer_.RaiseRemoteEvent(id_, event, args); }

 private:
  Peer& peer_;
  uint32_t id_;
};

Peer::Peer(int fd) : fd_(fd), frame_limit_(ProcessFrameLimit()) {
  // The present flags are read first so that adding O_NONBLOCK keeps them. Close-on-exec is set
  // again because a started server's descriptor 3 had to go without it to survive execv.
  const int flags = ::fcntl(fd_, F_GETFL);
  ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

Peer::~Peer() {
  // Set before any object is let go: RaiseRemoteEvent then returns at once and never reaches
  // shared_from_this in Exchange, which would throw during destruction.
  closed_ = true;
  if (loop_) loop_->Unwatch(fd_);
  // The objects' terminate steps run here; nothing they raise goes out any more.
  std::map<uint32_t, Export> exports;
  // The entries move to a local map so that a terminate step calling back into this peer finds
  // empty tables, not one that is half cleared. Every forwarder is unadvised before the first
  // object goes, since one object's end may make another raise an event.
  exports.swap(exports_);
  export_ids_.clear();
  for (auto& [id, entry] : exports) entry.object->Unadvise(entry.forwarder.get());
  exports.clear();
  ::close(fd_);
}

void Peer::AttachTo(EventLoop& loop) {
  loop_ = &loop;
  if (!closed_)
    loop.Watch(
        fd_, [this] { Pump(); }, [this] { return HasPending(); });
}

// Tells the loop about work that polling the socket cannot show: a nested wait may have read a
// whole frame beyond its own reply. A count of 10 needs 14 bytes in the buffer. A dropped frame
// also counts once its last byte is gone, because its outcome is still to be dealt with.
bool Peer::HasPending() const {
  if (dropping_) return dropping_->Left == 0;
  const std::string_view bytes = inbox_.Available();
  uint32_t count = 0;
  return FrameCount(bytes, count) && bytes.size() - sizeof count >= count;
}

std::shared_ptr<Proxy> Peer::CreateRemote(const std::string& class_id) {
  ArgList none;
  Message reply = Exchange({.Kind = MessageKind::Create, .Text = class_id}, none);
  const ObjectRef* object = std::get_if<ObjectRef>(&reply.Result);
  auto proxy = object ? std::dynamic_pointer_cast<Proxy>(*object) : nullptr;
  if (!proxy) throw ServerFailure(ServerError::CannotCreateObject);
  return proxy;
}

Value Peer::Call(uint32_t object, int32_t member, ArgList& args) {
  Message reply = Exchange({.Kind = MessageKind::Call, .Object = object, .Number = member}, args);
  return std::move(reply.Result);
}

Message Peer::Exchange(Message request, ArgList& args) {
  // Requests served during the wait may drop the last outside reference to this peer, so the call
  // holds its own.
  const auto keep = shared_from_this();
  if (closed_) throw ServerFailure(ServerError::ServerUnavailable);
  request.Tag = NextTag();
  // The arguments travel from where they are; they are back in `args` before anything else runs.
  request.Args.swap(args);
  try {
    Send(request);
  } catch (...) {
    args.swap(request.Args);
    throw;
  }
  args.swap(request.Args);
  // The reply's by-reference arguments are decoded into `args` as it arrives.
  waiting_args_[request.Tag] = &args;
  // Takes the pointer to the caller's arguments out of the table however this call ends, since it
  // is good only while the caller's list lives.
  struct Waiting {
    std::map<uint32_t, ArgList*>& waiting;
    uint32_t tag;
    ~Waiting() { waiting.erase(tag); }
  } waiting{waiting_args_, request.Tag};
  Message reply = WaitReply(request.Tag);
  // Without a loop nobody watches the socket, so requests that came in with the reply are served
  // now. At a greater depth the enclosing wait or pump takes them.
  if (!loop_ && depth_ == 0 && HasPending()) Pump();
  if (reply.Kind == MessageKind::Fault) throw AppError(reply.Number, reply.Text);
  return reply;
}

// Gives back as many references as have arrived, not just one. If the object came three times and
// a fourth copy is still on its way, the owner goes from 4 to 1 and keeps the object, and the late
// copy makes a new import here.
void Peer::Release(uint32_t object) {
  const auto it = imports_.find(object);
  if (it == imports_.end()) return;
  const uint32_t references = it->second.references;
  imports_.erase(it);
  if (closed_) return;
  try {
    Send({.Kind = MessageKind::Release,
          .Object = object,
          .Number = static_cast<int32_t>(references)});
  } catch (const AppError&) {
    // The other side is gone, and with it the object.
  }
}

void Peer::Pump() {
  const auto keep = shared_from_this();
  while (true) {
    if (std::optional<Message> message = TakeMessage()) {
      Handle(std::move(*message));
    } else if (ReadSome(false) != ReadResult::Got) {
      break;
    }
  }
}

void Peer::Send(const Message& message) {
  SendFrame(EncodeMessage(message, *this, frame_limit_));
}

void Peer::SendFrame(OutFrame frame) {
  std::vector<iovec> pieces = frame.Pieces();
  std::size_t first = 0;
  while (first < pieces.size()) {
    if (closed_) throw ServerFailure(ServerError::ServerUnavailable);
    msghdr header{};
    header.msg_iov = pieces.data() + first;
    // One sendmsg takes at most IOV_MAX pieces; later rounds send the rest. MSG_NOSIGNAL turns a
    // write to a closed socket into an error here, where SIGPIPE would end the process.
    header.msg_iovlen = std::min<std::size_t>(pieces.size() - first, IOV_MAX);
    const ssize_t sent = ::sendmsg(fd_, &header, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        MarkClosed();
        throw ServerFailure(ServerError::ServerUnavailable);
      }
      // The other side may be sending to us at the same time: take in what it sends while
      // waiting for room, so that neither side blocks the other.
      pollfd p{.fd = fd_, .events = POLLOUT | POLLIN, .revents = 0};
      // The bytes are only buffered here, not handled: serving a request now could send its answer
      // into the middle of this half-sent frame.
      if (::poll(&p, 1, -1) > 0 && (p.revents & POLLIN) && !(p.revents & POLLOUT)) {
        if (ReadSome(false) == ReadResult::Closed) {
          throw ServerFailure(ServerError::ServerUnavailable);
        }
      }
      continue;
    }
    // Steps past what went out. With pieces of 4, 100 and 50 bytes and 60 sent, the first is done
    // and the second continues at byte 56 with 44 left.
    auto left = static_cast<std::size_t>(sent);
    while (first < pieces.size() && left >= pieces[first].iov_len) {
      left -= pieces[first].iov_len;
      ++first;
    }
    if (left > 0) {
      pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + left;
      pieces[first].iov_len -= left;
    }
  }
}

Message Peer::WaitReply(uint32_t tag) {
  DepthScope scope(depth_);
  while (true) {
    // Looked up on each round, because handling a message can nest another wait that receives this
    // reply. If request 5 waits and a call served meanwhile sends request 6, the inner wait may
    // take reply 5 first and store it here.
    if (const auto early = early_replies_.find(tag); early != early_replies_.end()) {
      Message reply = std::move(early->second);
      early_replies_.erase(early);
      return reply;
    }
    if (std::optional<Message> message = TakeMessage()) {
      const bool reply = message->Kind == MessageKind::Reply || message->Kind == MessageKind::Fault;
      if (reply && message->Tag == tag) return std::move(*message);
      Handle(std::move(*message));
      continue;
    }
    // Tested only after the buffer is exhausted, so a reply that arrived just before the
    // connection closed still reaches its caller.
    if (closed_) throw ServerFailure(ServerError::ServerUnavailable);
    ReadSome(true);
  }
}

std::optional<Message> Peer::TakeMessage() {
  try {
    while (true) {
      if (dropping_) {
        if (dropping_->Left > 0) return std::nullopt;
        // Copied and cleared first, since OutOfMemory may send a fault, and sending can read
        // further frames.
        const DroppedFrame dropped = *dropping_;
        dropping_.reset();
        if (std::optional<Message> fault = OutOfMemory(dropped.Kind, dropped.Tag)) return fault;
        continue;
      }
      const std::string_view bytes = inbox_.Available();
      uint32_t count = 0;
      if (!FrameCount(bytes, count)) return std::nullopt;
      // Checked before waiting for the payload, so an excessive count never makes the buffer grow.
      if (count > frame_limit_) throw ProtocolError("frame too large");
      if (bytes.size() - sizeof count < count) return std::nullopt;
      const std::string_view payload = bytes.substr(sizeof count, count);
      MessageKind kind{};
      uint32_t tag = 0;
      ArgList* reply_into = nullptr;
      const bool peeked = PeekMessage(payload, kind, tag);
      if (peeked && kind == MessageKind::Reply) {
        const auto waiting = waiting_args_.find(tag);
        if (waiting == waiting_args_.end()) throw ProtocolError("reply to no request");
        reply_into = waiting->second;
      }
      try {
        Message message = DecodeMessage(payload, *this, reply_into);
        // The payload is a view into inbox_, so its bytes are given up only once decoding is done.
        inbox_.Consume(sizeof count + count);
        return message;
      } catch (const std::bad_alloc&) {
        // The memory the frame took is given back for the work that goes on.
        inbox_.Consume(sizeof count + count);
        // Replaced only when empty, as the frames that follow may already be in it.
        if (inbox_.Available().empty()) inbox_ = InBuffer{};
        // Only a frame with its kind and tag holds arrays to allot.
        if (!peeked) throw ProtocolError("message cut short");
        if (std::optional<Message> fault = OutOfMemory(kind, tag)) return fault;
      }
    }
  } catch (const ProtocolError&) {
    // Nothing more from this side is trusted.
    inbox_ = InBuffer{};
    dropping_.reset();
    MarkClosed();
    return std::nullopt;
  }
}

// Settles a frame that memory did not suffice for, by who waits on it. For a reply the waiter is
// on this side, so the fault is returned to it; for a request it is on the other side, so the
// fault is sent. Nobody waits for a release.
std::optional<Message> Peer::OutOfMemory(MessageKind kind, uint32_t tag) {
  const Message fault = FaultAnswer(tag, AppError(ErrorNumber::OutOfMemory));
  switch (kind) {
    case MessageKind::Reply:
    case MessageKind::Fault:
      if (!waiting_args_.contains(tag)) throw ProtocolError("reply to no request");
      return fault;
    case MessageKind::Create:
    case MessageKind::Call:
    case MessageKind::Event:
      if (!closed_) {
        try {
          Send(fault);
        } catch (const AppError&) {
          // The caller is gone; OnClosed has been told.
        }
      }
      return std::nullopt;
    case MessageKind::Release:
      return std::nullopt;
  }
  throw ProtocolError("unknown message kind");
}

std::size_t Peer::WantedRoom() const {
  const std::string_view bytes = inbox_.Available();
  uint32_t count = 0;
  if (!FrameCount(bytes, count) || count > frame_limit_ || sizeof count + count <= bytes.size()) {
    return kReadChunk;
  }
  const std::size_t missing = sizeof count + count - bytes.size();
  // Grows the buffer with the data that has come, not with the announced length. For a count of
  // 1,000,000 with 262,144 bytes buffered, 737,860 are missing but only 262,144 are asked for; at
  // 524,288 buffered, the remaining 475,716 are.
  return std::min(missing, std::max(kReadChunk, bytes.size()));
}

// Gives up storing a partly read frame but keeps its place in the stream: the buffer is freed and
// only the bytes still to come are counted. It needs the kind and tag to have arrived, as the
// fault is addressed by them; otherwise the caller closes the connection.
bool Peer::StartDropping() {
  const std::string_view bytes = inbox_.Available();
  uint32_t count = 0;
  MessageKind kind{};
  uint32_t tag = 0;
  if (!FrameCount(bytes, count) || count > frame_limit_ || sizeof count + count <= bytes.size() ||
      !PeekMessage(bytes.substr(sizeof count), kind, tag)) {
    return false;
  }
  dropping_ = DroppedFrame{.Kind = kind, .Tag = tag, .Left = sizeof count + count - bytes.size()};
  inbox_ = InBuffer{};
  return true;
}

Peer::ReadResult Peer::ReadSome(bool wait) {
  if (closed_) return ReadResult::Closed;
  if (wait) {
    pollfd p{.fd = fd_, .events = POLLIN, .revents = 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  }
  // While a frame is dropped, its bytes are read into the empty buffer and let go; nothing of
  // the next frame is read with them.
  const std::size_t dropping = dropping_ ? dropping_->Left : 0;
  std::size_t room = 0;
  char* at = nullptr;
  try {
    at = inbox_.Room(dropping > 0 ? std::min(dropping, kReadChunk) : WantedRoom(), room);
  } catch (const std::bad_alloc&) {
    if (dropping == 0 && StartDropping()) return ReadResult::Got;
    // Nothing can be taken in, so the connection cannot go on.
    MarkClosed();
    return ReadResult::Closed;
  }
  // Room may report more space than was asked for, so the cap keeps recv within the dropped frame.
  if (dropping > 0) room = std::min(room, dropping);
  while (true) {
    const ssize_t got = ::recv(fd_, at, room, MSG_DONTWAIT);
    if (got > 0) {
      if (dropping > 0) {
        dropping_->Left -= static_cast<std::size_t>(got);
      } else {
        inbox_.Commit(static_cast<std::size_t>(got));
      }
      return ReadResult::Got;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadResult::Nothing;
    // Reached when recv returns 0, meaning the other side has closed its end, or fails for good.
    MarkClosed();
    return ReadResult::Closed;
  }
}

void Peer::Handle(Message&& message) {
  if (message.Kind == MessageKind::Reply || message.Kind == MessageKind::Fault) {
    // The reply to a request further out: it is taken when that request's wait resumes.
    early_replies_.emplace(message.Tag, std::move(message));
  } else {
    Serve(std::move(message));
  }
}

void Peer::Serve(Message&& request) {
  const auto keep = shared_from_this();
  DepthScope scope(depth_);
  // A release gets no answer; its sender does not wait.
  if (request.Kind == MessageKind::Release) {
    ReleaseExport(request.Object, static_cast<uint32_t>(request.Number));
    return;
  }
  Message reply{.Kind = MessageKind::Reply, .Tag = request.Tag};
  try {
    switch (request.Kind) {
      case MessageKind::Create: {
        ObjectRef object = OnCreate ? OnCreate(request.Text) : nullptr;
        if (!object) throw ServerFailure(ServerError::CannotCreateObject);
        reply.Result = std::move(object);
        break;
      }
      case MessageKind::Call: {
        const auto it = exports_.find(request.Object);
        if (it == exports_.end()) throw ServerFailure(ServerError::ObjectRequired);
        // The object stays alive through its own call even if it is released meanwhile.
        const ObjectRef target = it->second.object;
        reply.Result = target->Invoke(request.Number, request.Args);
        break;
      }
      case MessageKind::Event: {
        const auto it = imports_.find(request.Object);
        if (it != imports_.end()) {
          // An event whose proxy is gone is still answered, with its arguments as they came,
          // because the raising side is waiting.
          if (const std::shared_ptr<Proxy> proxy = it->second.proxy.lock()) {
            proxy->Deliver(request.Number, request.Args);
          }
        }
        break;
      }
      default:
        throw ProtocolError("not a request");
    }
    reply.Args = std::move(request.Args);
  } catch (const AppError& error) {
    reply = FaultAnswer(request.Tag, error);
  } catch (const std::bad_alloc&) {
    reply = FaultAnswer(request.Tag, AppError(ErrorNumber::OutOfMemory));
  } catch (const std::exception&) {
    reply = FaultAnswer(request.Tag, ServerFailure(ServerError::AutomationError));
  }
  if (closed_) return;
  Answer(reply);
}

// Encoding and sending fail differently: a reply that cannot be encoded can still be replaced by a
// fault, but after a failed send there is nobody left to tell.
void Peer::Answer(const Message& reply) {
  std::optional<OutFrame> frame;
  try {
    frame = EncodeMessage(reply, *this, frame_limit_);
  } catch (const AppError& error) {
    // A reply longer than a frame carries is answered with why it cannot go, so the caller
    // never waits for it.
    frame = EncodeMessage(FaultAnswer(reply.Tag, error), *this, frame_limit_);
  } catch (const std::bad_alloc&) {
    frame = EncodeMessage(FaultAnswer(reply.Tag, AppError(ErrorNumber::OutOfMemory)), *this,
                          frame_limit_);
  }
  try {
    SendFrame(std::move(*frame));
  } catch (const AppError&) {
    // The caller is gone; OnClosed has been told.
  }
}

void Peer::ReleaseExport(uint32_t id, uint32_t references) {
  const auto it = exports_.find(id);
  if (it == exports_.end()) return;
  Export& entry = it->second;
  // Capped so that a release of 5 against 3 held gives 0 and does not wrap round.
  entry.references -= std::min(references, entry.references);
  if (entry.references > 0) return;
  // The entry leaves both tables before the object can end, so a terminate step that re-enters the
  // peer does not find it, and a new object at the same address is not taken for it.
  Export gone = std::move(entry);
  exports_.erase(it);
  export_ids_.erase(gone.object.get());
  gone.object->Unadvise(gone.forwarder.get());
  gone = {};  // the object's terminate step runs here, unless a call on it is still running
  if (exports_.empty() && OnLastRelease) {
    const auto on_last_release = OnLastRelease;
    on_last_release();
  }
}

void Peer::RaiseRemoteEvent(uint32_t object, int32_t event, ArgList& args) {
  if (closed_) return;
  try {
    Exchange({.Kind = MessageKind::Event, .Object = object, .Number = event}, args);
  } catch (const AppError&) {
    // A failing handler, or a client that is gone, does not stop the object raising the event.
  }
}

WireObject Peer::ToWire(const ObjectRef& object) {
  if (!object) return {};
  // A proxy of this same connection goes back as the receiver's own id, so the other side gets its
  // original object and not a proxy of a proxy. A proxy of another connection is exported like a
  // local object.
  if (const auto* proxy = dynamic_cast<const Proxy*>(object.get());
      proxy && proxy->Connection() == this) {
    return {.Side = WireObject::Owner::Receiver, .Id = proxy->Id()};
  }
  if (const auto known = export_ids_.find(object.get()); known != export_ids_.end()) {
    ++exports_.at(known->second).references;
    return {.Side = WireObject::Owner::Sender, .Id = known->second};
  }
  const uint32_t id = ++last_export_;
  Export entry{
      .object = object, .references = 1, .forwarder = std::make_unique<EventForwarder>(*this, id)};
  object->Advise(entry.forwarder.get());
  exports_.emplace(id, std::move(entry));
  export_ids_.emplace(object.get(), id);
  return {.Side = WireObject::Owner::Sender, .Id = id};
}

ObjectRef Peer::FromWire(WireObject object) {
  switch (object.Side) {
    case WireObject::Owner::None:
      return nullptr;
    case WireObject::Owner::Receiver: {
      const auto it = exports_.find(object.Id);
      return it == exports_.end() ? nullptr : it->second.object;
    }
    case WireObject::Owner::Sender:
      break;
  }
  Import& entry = imports_[object.Id];
  // While its proxy lives, an id that arrives again yields the same proxy and adds one reference,
  // matching the count ToWire added on the other side.
  if (std::shared_ptr<Proxy> proxy = entry.proxy.lock()) {
    ++entry.references;
    return proxy;
  }
  auto proxy = std::make_shared<Proxy>(shared_from_this(), object.Id);
  entry = {.proxy = proxy, .references = 1};
  return proxy;
}

void Peer::MarkClosed() {
  if (closed_) return;
  // Set before the callback so that OnClosed runs once, even if it leads back here. The callback
  // may end the process, so callers cannot count on returning from this method.
  closed_ = true;
  if (loop_) loop_->Unwatch(fd_);
  if (OnClosed) {
    const auto on_closed = OnClosed;
    on_closed();
  }
}

Proxy::~Proxy() {
  peer_->Release(id_);
}

}  // namespace platform::localserver
