// The echo class of the test server, and the list of the classes it serves.
#include "tests/platform/localserver/test_classes.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/files.h"
#include "tests/platform/localserver/typed_class.h"

using namespace platform;

namespace {

// Serves a class by hand: Invoke switches on the member number, reads the arguments by type and
// writes changes back into the same list. Ask and LongRun wait inside a call by pumping the event
// loop, so other calls, such as a stop, can arrive while they are still running. They share their
// state through the stop flag and the tick count. A partner object's events are passed on to this
// object's own client.
class EchoClass : public Dispatch, private EventSink {
 public:
  explicit EchoClass(EventLoop& loop)
      : loop_(loop), work_timer_(loop, [this] { ++ticks_; }), start_timer_(loop, [this] {
          // Switched off before LongRun, which pumps the loop and could otherwise let this timer
          // fire again inside its own callback.
          start_timer_.SetEnabled(false);
          ArgList note{{.Val = std::string(LongRun() > 0 ? "Stopped" : "Timed out")}};
          RaiseEvent(kNote, note);
        }) {}

  ~EchoClass() override {
    // A client may still hold the partner through kPartner, so it must not keep a pointer to this
    // destroyed sink.
    if (partner_) partner_->Unadvise(this);
  }

  Value Invoke(int32_t member, ArgList& args) override {
    switch (member) {
      case kEcho:
        ++ArgAs<int16_t>(args, 0);
        ArgAs<int32_t>(args, 1) *= 2;
        ArgAs<float>(args, 2) += 0.5f;
        ArgAs<bool>(args, 3) = !ArgAs<bool>(args, 3);
        ArgAs<std::string>(args, 4) += " back";
        TurnAndRaise(ArgAs<BoundedArray<int16_t>>(args, 5));
        TurnAndRaise(ArgAs<BoundedArray<int32_t>>(args, 6));
        return int32_t{7};
      case kFail:
        throw AppError(ArgAs<int32_t>(args, 0), ArgAs<std::string>(args, 1));
      case kAsk:
        return Ask(ArgAs<int32_t>(args, 0));
      case kLongRun:
        // Cleared here and not in LongRun, so that after kStartLongRun a stop arriving before the
        // timer fires still counts.
        stopped_ = false;
        return LongRun();
      case kStop:
        stopped_ = true;
        return {};
      case kProcessId:
        return static_cast<int32_t>(::getpid());
      case kMakePartner:
        partner_ =
            CreateServerObject(kEchoClassId, ProgramFolder() + "/" + kTestServerProgram, &loop_);
        partner_->Advise(this);
        return {};
      case kPartner:
        return ObjectRef(partner_);
      case kPartnerAsk: {
        if (!partner_) throw ServerFailure(ServerError::ObjectRequired);
        ArgList ask{{.Val = ArgAs<int32_t>(args, 0)}};
        return partner_->Invoke(kAsk, ask);
      }
      case kStartLongRun:
        stopped_ = false;
        start_timer_.SetInterval(10);
        start_timer_.SetEnabled(true);
        return {};
      case kCrash:
        ::_exit(3);
      case kNothing:
        return {};
      case kCount:
        return ++count_;
      default:
        throw AppError(ErrorNumber::InvalidProcedureCall);
    }
  }

 private:
  // The partner's questions go on to this object's own client, answers and all.
  void OnEvent(int32_t event, ArgList& args) override { RaiseEvent(event, args); }

  Value Ask(int32_t question) {
    // One list serves all rounds, and the loop ends only when a handler sets the third argument to
    // true. The client therefore needs a handler that answers in the end.
    ArgList ask{{.Val = question, .How = Passing::ByVal},
                {.Val = BoundedArray<int32_t>{.Lower = 0, .Items = NumberedArray<int32_t>(0)}},
                {.Val = false}};
    do {
      RaiseEvent(kQuestion, ask);
      loop_.DoEvents();
    } while (!std::get<bool>(ask[2].Val));
    // An element of a local list is not moved by a plain return, hence the explicit move.
    return std::move(ask[1].Val);
  }

  // Lets waiting events run until a stop has come and the timer has ticked; gives up (result 0)
  // after ten seconds.
  int32_t LongRun() {
    ArgList note{{.Val = std::string("Working")}};
    RaiseEvent(kNote, note);
    ticks_ = 0;
    work_timer_.SetInterval(20);
    work_timer_.SetEnabled(true);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting for a tick as well as the stop keeps a successful result at 1 or more, distinct from
    // the 0 for giving up.
    while (!(stopped_ && ticks_ > 0)) {
      if (std::chrono::steady_clock::now() > give_up) return 0;
      loop_.DoEvents();
      // The short sleep keeps the wait from using a full processor core.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    work_timer_.SetEnabled(false);
    return ticks_;
  }

  EventLoop& loop_;
  Timer work_timer_;
  Timer start_timer_;
  bool stopped_ = false;
  int32_t ticks_ = 0;
  int32_t count_ = 0;
  std::shared_ptr<Proxy> partner_;
};

}  // namespace

ObjectRef NewEchoObject(EventLoop& loop) {
  return std::make_shared<EchoClass>(loop);
}

// Pairs each class id with the factory that builds its object on the server's loop.
std::vector<ServerClass> TestServerClasses() {
  return {
      {.ClassId = kEchoClassId, .ClassName = "TestServer.EchoClass", .Create = NewEchoObject},
      {.ClassId = kTypedClassId, .ClassName = "TestServer.TypedClass", .Create = NewTypedObject}};
}
