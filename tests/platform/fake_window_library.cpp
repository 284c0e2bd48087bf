// A window library for the tests of RunBatch: its side records what the program's work asks of
// it, and FakeWindowLog hands the record to the test.
#include <string>
#include <vector>

#include "platform/window_side.h"

using namespace platform;

namespace {

// Kept outside the side object, so that the entry its destructor writes can still be read once the
// side is gone.
std::vector<std::string> log;

// One object plays all the roles and writes to one log, so the entries keep the order of the calls
// across them.
class FakeSide final : public WindowSide,
                       public ProgressView,
                       public MessageSink,
                       public BusyPointerView {
 public:
  ~FakeSide() override { log.push_back("closed"); }

  ProgressView& Progress() override { return *this; }
  MessageSink& Messages() override { return *this; }
  BusyPointerView* BusyPointer() override { return this; }

  void Show() override { log.push_back("shown"); }
  void Hide() override { log.push_back("hidden"); }
  void SetInfo(const std::string& text) override { log.push_back("info " + text); }
  void SetStatus(const std::string& text) override { log.push_back("status " + text); }
  // Answers at once, so a test never waits for a user.
  MsgAnswer Ask(const MsgRequest& request) override {
    log.push_back("message " + request.Text);
    return MsgAnswer::Ok;
  }
  void ShowBusy() override { log.push_back("busy"); }
  void Restore() override { log.push_back("restored"); }
};

}  // namespace

extern "C" [[gnu::visibility("default")]] WindowSide* OpenWindowSide(int& argc, char** argv) {
  log.push_back("opened for " + std::string(argv[0]) + " of " + std::to_string(argc));
  // Nothing here keeps the pointer: the caller must delete the side, and that logs "closed".
  return new FakeSide;
}

// Hands out the live log and not a copy, so later entries show through the same pointer.
extern "C" [[gnu::visibility("default")]] std::vector<std::string>* FakeWindowLog() {
  return &log;
}
