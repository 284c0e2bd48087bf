// The typed class of the test server.
#include "tests/platform/localserver/typed_class.h"

#include <memory>
#include <numeric>

namespace {

// Implements the typed interface as plain methods, while the base class is given the member and
// event tables. Reference parameters are changed in place, and events are raised by naming a
// method of the event interface. Ask raises its question again, pumping the loop between rounds,
// until a handler sets the flag. NoteLater only arms a timer, whose ticks raise the notes after
// the call has returned.
class TypedClass : public ServedClass<kTypedMembers, kTypedEvents> {
 public:
  explicit TypedClass(EventLoop& loop)
      : loop_(loop), note_timer_(loop, [this] {
          std::string text = "Note " + std::to_string(++notes_raised_);
          // Switched off before the event is raised, so a handler that calls NoteLater again does
          // not have its new run cancelled here.
          if (notes_raised_ == notes_wanted_) note_timer_.SetEnabled(false);
          Raise<&TypedEvents::Note>(text);
        }) {}

  int32_t Turn(int16_t& Small, int32_t& Large, float& Single, bool& Flag, std::string& Text,
               BoundedArray<int16_t>& Shorts, BoundedArray<int32_t>& Longs) override {
    ++Small;
    Large *= 2;
    Single += 0.5f;
    Flag = !Flag;
    Text += " back";
    TurnAndRaise(Shorts);
    TurnAndRaise(Longs);
    return static_cast<int32_t>(Shorts.Items.Size() + Longs.Items.Size());
  }

  std::string Sum(int32_t Number, std::string Text, const BoundedArray<int32_t>& Longs) override {
    Number += std::accumulate(Longs.Items.begin(), Longs.Items.end(), 0);
    Text += ":" + std::to_string(Number);
    return Text;
  }

  int32_t CountGet() override { return count_; }
  void CountLet(int32_t Count) override { count_ = Count; }

  BoundedArray<int32_t> Ask(int32_t Question) override {
    BoundedArray<int32_t> reply;
    bool answered = false;
    while (!answered) {
      Raise<&TypedEvents::Question>(Question, reply, answered);
      loop_.DoEvents();
    }
    return reply;
  }

  void Fail(int32_t Number, std::string& Text) override { throw AppError(Number, Text); }

  void NoteLater(int32_t Count) override {
    // A new request drops what is left of the old one and numbers its notes from 1.
    notes_raised_ = 0;
    notes_wanted_ = Count;
    note_timer_.SetInterval(20);
    // A count of 0 or less must leave the timer off, since the counter starts at 1 and would never
    // equal it.
    note_timer_.SetEnabled(Count > 0);
  }

 private:
  EventLoop& loop_;
  Timer note_timer_;
  int32_t count_ = 0;
  int32_t notes_raised_ = 0;
  int32_t notes_wanted_ = 0;
};

}  // namespace

ObjectRef NewTypedObject(EventLoop& loop) {
  return std::make_shared<TypedClass>(loop);
}
