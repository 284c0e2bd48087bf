// A server's events reach a client that runs a Qt event loop: those raised by the server's timer
// outside any call, and the end of the server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "platform/localserver/local_server.h"
#include "platform/localserver/qt/proxy_notifier.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/localserver/test_classes.h"
#include "tests/platform/localserver/typed_class.h"

using namespace platform::localserver;
using namespace platform;

namespace {

class NoteTaker : public TypedEvents {
 public:
  void Question(int32_t, BoundedArray<int32_t>&, bool& Answered) override { Answered = true; }
  void Note(std::string& Text) override {
    notes.push_back(Text);
    if (on_note) on_note();
  }

  std::vector<std::string> notes;
  std::function<void()> on_note;
};

class ProxyNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1); }

  // Runs the Qt loop until done() holds; the deadline only keeps a broken build from hanging.
  bool RunUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    return done();
  }

  int argc_ = 1;
  char name_[16] = "suite-test";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication app_{argc_, argv_};
  ScopedTempDir config_;
};

TEST_F(ProxyNotifierTest, EventsRaisedFromTheServersTimerReachTheHandlers) {
  ProxyNotifier notifier(CreateServerObject(kTypedClassId, TestServerPath()));
  const TypedProxy<kTypedMembers> typed(notifier.Object());
  NoteTaker taker;
  EventBinding<kTypedEvents> binding(typed.Object(), taker);
  // The timer raises them later, outside any call: only the Qt loop can deliver them.
  typed.Call<&TypedInterface::NoteLater>(3);
  EXPECT_TRUE(RunUntil([&] { return taker.notes.size() >= 3; }));
  EXPECT_EQ(taker.notes, (std::vector<std::string>{"Note 1", "Note 2", "Note 3"}));

  // A call made from a handler while the loop delivers an event goes through too.
  taker.notes.clear();
  int32_t counted = 0;
  taker.on_note = [&] { counted = typed.Call<&TypedInterface::CountGet>() + 1; };
  typed.Call<&TypedInterface::CountLet>(6);
  typed.Call<&TypedInterface::NoteLater>(1);
  EXPECT_TRUE(RunUntil([&] { return !taker.notes.empty(); }));
  EXPECT_EQ(counted, 7);
  EXPECT_TRUE(notifier.Watching());
}

TEST_F(ProxyNotifierTest, StopsWatchingWhenTheServerEnds) {
  ProxyNotifier notifier(CreateServerObject(kEchoClassId, TestServerPath()));
  ArgList none;
  EXPECT_THROW(notifier.Object()->Invoke(kCrash, none), AppError);
  EXPECT_TRUE(RunUntil([&] { return !notifier.Watching(); }));
}

}  // namespace
