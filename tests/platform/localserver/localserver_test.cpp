// Calls, events, timers and lifetimes of objects in local server processes and in-process.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/localserver/local_server.h"
#include "platform/localserver/server_registry.h"
#include "platform/localserver/wire_format.h"
#include "tests/common/process_end.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/localserver/test_classes.h"

using namespace platform::localserver;
using namespace platform;

namespace {

using namespace std::chrono_literals;

// Runs a handler for every event of the object it is advised on.
class Handler : public EventSink {
 public:
  explicit Handler(std::function<void(int32_t, ArgList&)> on_event)
      : on_event_(std::move(on_event)) {}
  // The callable gets the argument list itself, not a copy, so what it stores there is the answer
  // to the object that raised the event.
  void OnEvent(int32_t event, ArgList& args) override { on_event_(event, args); }

 private:
  std::function<void(int32_t, ArgList&)> on_event_;
};

// The object answers for itself, so for an object in a server this is the id of the process that
// runs it, even when calls reach it through another server.
int32_t ProcessIdOf(Dispatch& object) {
  ArgList none;
  return std::get<int32_t>(object.Invoke(kProcessId, none));
}

// Each test gets its own registry, so tests never see each other's registrations.
class LocalServerTest : public ::testing::Test {
 protected:
  // This must be set before a test starts a server: a child process inherits the environment as it
  // is at that moment, and the test and its servers have to look in the same registry.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1); }
  ScopedTempDir config_;
  // Objects get a pointer to this loop. As a fixture member it outlives the objects that a test
  // body holds in local variables.
  EventLoop loop_;
};

// The same tests against the class in-process and in a server process.
class EchoTest : public LocalServerTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Both ways give an ObjectRef served by the same loop, so the test bodies need not know whether
  // a call crosses to another process.
  ObjectRef NewObject() {
    if (GetParam()) return CreateServerObject(kEchoClassId, TestServerPath(), &loop_);
    return NewEchoObject(loop_);
  }
};

INSTANTIATE_TEST_SUITE_P(InProcessAndServer, EchoTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Server" : "InProcess"; });

// One set of inputs for kEcho. The expected results are worked out from these fields in the test;
// `lower` is the lower bound of both arrays.
struct EchoCase {
  const char* name;
  int16_t int16;
  int32_t int32;
  float single;
  bool boolean;
  std::string text;
  int32_t lower;
  std::vector<int16_t> shorts;
  std::vector<int32_t> longs;
};

// The limits leave room for what kEcho does to them: 32766 + 1 and 2147483646 + 1 just reach the
// highest values, and -1073741824 * 2 is the lowest int32_t. The text with a nul inside needs its
// length of 10 given, or the string would stop after "nul".
const EchoCase kEchoCases[] = {
    {.name = "ordinary values, 1-based arrays",
     .int16 = 5,
     .int32 = 21,
     .single = 1.25f,
     .boolean = true,
     .text = "wave",
     .lower = 1,
     .shorts = {-3, 0, 7},
     .longs = {100, -200}},
    {.name = "limits, 0-based arrays",
     .int16 = 32766,
     .int32 = -1073741824,
     .single = -3.5e30f,
     .boolean = false,
     .text = std::string("nul\0inside", 10),
     .lower = 0,
     .shorts = {32766, -32768},
     .longs = {2147483646}},
    {.name = "empty text and arrays without elements",
     .int16 = -1,
     .int32 = 0,
     .single = 0.0f,
     .boolean = false,
     .text = "",
     .lower = 1,
     .shorts = {},
     .longs = {}},
};

// What kEcho makes of an array: every element one higher, and the lower bound switched between 0
// and 1. {-3, 0, 7} from 1 becomes {-2, 1, 8} from 0; an empty array changes only its bound.
template <typename T>
BoundedArray<T> EchoedArray(int32_t lower, std::vector<T> items) {
  for (T& v : items) v = static_cast<T>(v + 1);
  return MakeArray(lower == 0 ? 1 : 0, items);
}

TEST_P(EchoTest, EveryArgumentTypeComesBackByReference) {
  const ObjectRef echo = NewObject();
  for (const EchoCase& c : kEchoCases) {
    SCOPED_TRACE(c.name);
    ArgList args{{.Val = c.int16},
                 {.Val = c.int32},
                 {.Val = c.single},
                 {.Val = c.boolean},
                 {.Val = c.text},
                 {.Val = MakeArray(c.lower, c.shorts)},
                 {.Val = MakeArray(c.lower, c.longs)}};
    // The return value is the same for every case; the results to check come back in `args`.
    EXPECT_EQ(echo->Invoke(kEcho, args), Value(int32_t{7}));
    EXPECT_EQ(args[0].Val, Value(int16_t(c.int16 + 1)));
    EXPECT_EQ(args[1].Val, Value(c.int32 * 2));
    // 1.25 comes back as 1.75. At -3.5e30 the half is lost to rounding on both sides, so comparing
    // exactly still works.
    EXPECT_EQ(args[2].Val, Value(c.single + 0.5f));
    EXPECT_EQ(args[3].Val, Value(!c.boolean));
    EXPECT_EQ(args[4].Val, Value(c.text + " back"));
    EXPECT_EQ(args[5].Val, Value(EchoedArray(c.lower, c.shorts)));
    EXPECT_EQ(args[6].Val, Value(EchoedArray(c.lower, c.longs)));
  }
}

TEST_P(EchoTest, ErrorsComeBackWithNumberAndText) {
  const ObjectRef echo = NewObject();
  ArgList args{{.Val = int32_t{53}}, {.Val = std::string("File not found")}};
  try {
    // kFail raises an error made of its two arguments, the number and the text. The FAIL below is
    // reached only if the call returns normally.
    echo->Invoke(kFail, args);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, 53);
    EXPECT_EQ(error.Description, "File not found");
  }
  // A text where the number belongs makes the call itself fail, so the error has the number for a
  // type mismatch and none taken from the arguments.
  ArgList wrong{{.Val = std::string("not a number")}, {.Val = std::string("text")}};
  try {
    echo->Invoke(kFail, wrong);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, static_cast<int32_t>(ErrorNumber::TypeMismatch));
  }
  // The object goes on serving after its errors.
  ArgList none;
  // kCount counts its own calls on one object, so 1 also shows that the object was not replaced
  // after the errors.
  EXPECT_EQ(echo->Invoke(kCount, none), Value(int32_t{1}));
}

TEST_P(EchoTest, EventsInsideACallAreAnsweredByTheHandler) {
  const ObjectRef echo = NewObject();
  int rounds = 0;
  Handler handler([&](int32_t event, ArgList& args) {
    ASSERT_EQ(event, kQuestion);
    ++rounds;
    // The first round is left unanswered; the object asks again.
    if (rounds == 1) return;
    // Taken out first, because the next line overwrites the argument and the array is still to be
    // built from the question.
    const int32_t question = std::get<int32_t>(args[0].Val);
    args[0].Val = int32_t{-1};
    args[1].Val = MakeArray<int32_t>(0, {0, question * 10, 16});
    args[2].Val = true;
  });
  echo->Advise(&handler);
  ArgList ask{{.Val = int32_t{4}}};
  // The handler runs inside this call. The array it stored for question 4, with 4 * 10 in the
  // middle, comes back as the result.
  EXPECT_EQ(echo->Invoke(kAsk, ask), Value(MakeArray<int32_t>(0, {0, 40, 16})));
  EXPECT_EQ(rounds, 2);
  // The object keeps a pointer to the handler, which is destroyed before `echo` at the end of the
  // test, so it is taken off first.
  echo->Unadvise(&handler);
}

TEST_P(EchoTest, LongCallServesAStopAndTicksInsideIt) {
  const ObjectRef echo = NewObject();
  // The stop is sent from inside the long call, by the handler of its "Working" note.
  Handler handler([&](int32_t event, ArgList& args) {
    ASSERT_EQ(event, kNote);
    EXPECT_EQ(args[0].Val, Value(std::string("Working")));
    ArgList none;
    // This is a second call on an object whose first call has not returned. Both sides must serve
    // calls while they wait for an answer, or the two would wait for each other.
    echo->Invoke(kStop, none);
  });
  echo->Advise(&handler);
  ArgList none;
  const Value ticks = echo->Invoke(kLongRun, none);
  EXPECT_GT(std::get<int32_t>(ticks), 0) << "the long call gave up";
  echo->Unadvise(&handler);
}

TEST_F(LocalServerTest, CallsAndTicksWaitingOutsideCallsRunInsideALongTick) {
  // The loop is passed so that events can arrive while no call is waiting; the first note below
  // depends on it.
  const auto echo = CreateServerObject(kEchoClassId, TestServerPath(), &loop_);
  std::vector<std::string> notes;
  Handler handler(
      [&](int32_t, ArgList& args) { notes.push_back(std::get<std::string>(args[0].Val)); });
  echo->Advise(&handler);
  ArgList none;
  echo->Invoke(kStartLongRun, none);

  // The run raises its "Working" note from a tick, outside any call: the loop delivers it.
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (notes.empty() && std::chrono::steady_clock::now() < until) loop_.DoEvents();
  ASSERT_EQ(notes, std::vector<std::string>{"Working"});
  // An ordinary call, served by the running tick's "let waiting events run" step.
  echo->Invoke(kStop, none);
  // This wait goes without the loop: it watches the object's own connection for up to 100 ms at a
  // time and lets Pump handle what came. It shares its deadline with the loop above, so a lost
  // note ends the test instead of hanging it.
  while (notes.size() < 2 && std::chrono::steady_clock::now() < until) {
    pollfd p{.fd = echo->Descriptor(), .events = POLLIN, .revents = 0};
    if (::poll(&p, 1, 100) > 0) echo->Pump();
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"Working", "Stopped"}));
  echo->Unadvise(&handler);
}

TEST_F(LocalServerTest, ThirtyMegabyteArrayCrossesBothWays) {
  const auto echo = CreateServerObject(kEchoClassId, TestServerPath());
  // 7864320 values of four bytes each.
  constexpr int64_t kValues = 30 * 1024 * 1024 / 4;
  // The size is given as the last index, 7864319, and not as the number of values.
  BoundedArray<int32_t> big{.Lower = 1, .Items = NumberedArray<int32_t>(kValues - 1)};
  for (int64_t i = 0; i < kValues; ++i) big.Items[i] = static_cast<int32_t>(i * 7);
  ArgList args{{.Val = int16_t{0}},    {.Val = int32_t{0}},    {.Val = 0.0f},
               {.Val = false},         {.Val = std::string()}, {.Val = BoundedArray<int16_t>{}},
               {.Val = std::move(big)}};
  echo->Invoke(kEcho, args);
  const auto& back = std::get<BoundedArray<int32_t>>(args[6].Val);
  ASSERT_EQ(back.Lower, 0);
  ASSERT_EQ(back.Upper(), kValues - 1);
  const int32_t* values = back.Items.data();
  // Mismatches are counted and checked once, since a check for each value would mean millions of
  // them. The largest value, 7864319 * 7 + 1, still fits an int32_t.
  int64_t wrong = 0;
  for (int64_t i = 0; i < kValues; ++i) wrong += values[i] != static_cast<int32_t>(i * 7 + 1);
  EXPECT_EQ(wrong, 0);
}

// Held to frames of 200 000 bytes, a call that fills its frame is served, and its reply, two
// bytes longer (the text comes back five bytes longer, a result in place of the object and
// member), cannot go: it is answered "Out of memory" at once, and the server goes on.
TEST_F(LocalServerTest, AReplyLongerThanAFrameIsAnsweredOutOfMemory) {
  // The limit is in the environment only while this server is created, so servers started later
  // run without it.
  constexpr uint32_t kLimit = 200'000;
  ::setenv("SUITE_FRAME_LIMIT", std::to_string(kLimit).c_str(), 1);
  const auto echo = CreateServerObject(kEchoClassId, TestServerPath());
  ::unsetenv("SUITE_FRAME_LIMIT");
  ArgList args{{.Val = int16_t{0}},
               {.Val = int32_t{0}},
               {.Val = 0.0f},
               {.Val = false},
               {.Val = std::string()},
               {.Val = BoundedArray<int16_t>{}},
               {.Val = BoundedArray<int32_t>{}}};
  // Encoding needs a mapper for object references, but none of these arguments is an object, so it
  // has nothing to map.
  class NoObjects : public ObjectMapper {
    WireObject ToWire(const ObjectRef&) override { return {}; }
    ObjectRef FromWire(WireObject) override { return nullptr; }
  } none;
  // Measures the call with an empty text; whatever the text then holds adds one byte per
  // character.
  const std::size_t bytes =
      EncodeMessage({.Kind = MessageKind::Call, .Object = 1, .Number = kEcho, .Args = args}, none)
          .Bytes();
  // Fills the message up to the limit plus one uint32_t, the four bytes that the limit does not
  // count. If the empty call took 60 bytes, the text would get 200000 + 4 - 60 = 199944
  // characters.
  args[4].Val = std::string(kLimit + sizeof(uint32_t) - bytes, 'x');
  try {
    echo->Invoke(kEcho, args);
    ADD_FAILURE() << "the reply came";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Description, "Out of memory");
  }
  ArgList nothing;
  EXPECT_EQ(std::get<int32_t>(echo->Invoke(kCount, nothing)), 1);
  // A text five bytes shorter comes back.
  args[4].Val = std::string(kLimit + sizeof(uint32_t) - bytes - 5, 'x');
  // The call is now five bytes under the limit. Its reply, seven bytes longer than the call with "
  // back" included, would not fit, but the two bytes in the comment above already include those
  // five, so it stays three under.
  echo->Invoke(kEcho, args);
  EXPECT_EQ(std::get<std::string>(args[4].Val).size(), kLimit + sizeof(uint32_t) - bytes);
}

TEST_F(LocalServerTest, ByValueArgumentsStayAsTheCallerHadThem) {
  const auto echo = CreateServerObject(kEchoClassId, TestServerPath());
  ArgList args{{.Val = int16_t{1}},
               {.Val = int32_t{3}, .How = Passing::ByVal},
               {.Val = 0.0f},
               {.Val = false},
               {.Val = std::string("a"), .How = Passing::ByVal},
               {.Val = BoundedArray<int16_t>{}},
               {.Val = MakeArray<int32_t>(1, {9}), .How = Passing::ByVal}};
  // kEcho changes all of its arguments, but only those passed by reference are copied back. Passed
  // by reference, the 3 would come back as 6, "a" as "a back" and the array as {10} from 0.
  echo->Invoke(kEcho, args);
  EXPECT_EQ(args[0].Val, Value(int16_t{2}));
  EXPECT_EQ(args[1].Val, Value(int32_t{3}));
  EXPECT_EQ(args[4].Val, Value(std::string("a")));
  EXPECT_EQ(args[6].Val, Value(MakeArray<int32_t>(1, {9})));
}

TEST_F(LocalServerTest, ServerThatIsAClientForwardsCallsObjectsAndEvents) {
  const auto echo = CreateServerObject(kEchoClassId, TestServerPath());
  ArgList none;
  // Makes the server create an object in a server of its own, which turns it into a client as
  // well.
  echo->Invoke(kMakePartner, none);

  // The partner lives in a third process; calls on it go through the middle server.
  const auto partner = std::get<ObjectRef>(echo->Invoke(kPartner, none));
  ASSERT_NE(partner, nullptr);
  const int32_t middle_pid = ProcessIdOf(*echo);
  const int32_t partner_pid = ProcessIdOf(*partner);
  // Three different ids show that the partner runs neither here nor in the middle server, although
  // its calls pass through there.
  EXPECT_NE(partner_pid, middle_pid);
  EXPECT_NE(partner_pid, ::getpid());
  ArgList count;
  EXPECT_EQ(partner->Invoke(kCount, count), Value(int32_t{1}));

  // The partner's question reaches this client through the middle server, and the answer
  // goes back the same way while both calls wait.
  Handler handler([](int32_t, ArgList& args) {
    args[1].Val = MakeArray<int32_t>(0, {0, std::get<int32_t>(args[0].Val) + 1});
    args[2].Val = true;
  });
  echo->Advise(&handler);
  ArgList ask{{.Val = int32_t{41}}};
  // The handler answers 41 with 41 + 1 in the second element, and that array returns through both
  // waiting calls as the result.
  EXPECT_EQ(echo->Invoke(kPartnerAsk, ask), Value(MakeArray<int32_t>(0, {0, 42})));
  echo->Unadvise(&handler);
}

TEST_F(LocalServerTest, EachClientObjectHasItsOwnServerProcess) {
  const auto first = CreateServerObject(kEchoClassId, TestServerPath());
  const auto second = CreateServerObject(kEchoClassId, TestServerPath());
  EXPECT_NE(ProcessIdOf(*first), ProcessIdOf(*second));
  ArgList none;
  // The counts 1 and 2 here and 1 for the other object show that the two share no state.
  EXPECT_EQ(first->Invoke(kCount, none), Value(int32_t{1}));
  EXPECT_EQ(first->Invoke(kCount, none), Value(int32_t{2}));
  EXPECT_EQ(second->Invoke(kCount, none), Value(int32_t{1}));
}

TEST_F(LocalServerTest, ServerEndsWhenItsLastObjectIsReleased) {
  auto echo = CreateServerObject(kEchoClassId, TestServerPath());
  const pid_t pid = ProcessIdOf(*echo);
  ArgList none;
  echo->Invoke(kMakePartner, none);
  // The reference to the partner is a temporary that is gone at the end of this statement. Kept in
  // a variable, it would still hold an object when `echo` is released below.
  const pid_t partner_pid = ProcessIdOf(*std::get<ObjectRef>(echo->Invoke(kPartner, none)));
  // Both ids had to be asked for before this, since the proxy is gone afterwards. The partner's
  // process must end too, once the middle server that holds it does.
  echo.reset();
  EXPECT_TRUE(ProcessEnds(pid));
  EXPECT_TRUE(ProcessEnds(partner_pid));
}

TEST_F(LocalServerTest, ServerEndsWhenItsClientIsKilled) {
  int pids[2];
  ASSERT_EQ(::pipe(pids), 0);
  const pid_t client = ::fork();
  // The child plays the client: it reports its server's id and then holds the object until it is
  // killed. SIGKILL lets no destructor run, so the server gets no release and has to notice the
  // loss of its client by itself.
  if (client == 0) {
    const auto echo = CreateServerObject(kEchoClassId, TestServerPath());
    const int32_t pid = ProcessIdOf(*echo);
    (void)!::write(pids[1], &pid, sizeof pid);
    ::pause();
    ::_exit(0);
  }
  // Only the child writes: when it fails before writing, the read ends instead of waiting.
  ::close(pids[1]);
  int32_t server = 0;
  // Waits until the server has answered a call, so it is known to be running before its client is
  // killed.
  ASSERT_EQ(::read(pids[0], &server, sizeof server), ssize_t(sizeof server));
  ::kill(client, SIGKILL);
  ::waitpid(client, nullptr, 0);
  // The server was started by the child and is not a child of this process, so waitpid cannot be
  // used for it.
  EXPECT_TRUE(ProcessEnds(server));
  ::close(pids[0]);
}

TEST_F(LocalServerTest, ClientOfADeadServerGetsAnErrorNotAHang) {
  const auto crashing = CreateServerObject(kEchoClassId, TestServerPath());
  const auto killed = CreateServerObject(kEchoClassId, TestServerPath());
  ::kill(ProcessIdOf(*killed), SIGKILL);
  ArgList none;
  // Three ways to meet a dead server: it dies during the call, it was killed before the call, and
  // it is called again after an earlier call has failed. All of them must give the same error.
  for (Proxy* object : {crashing.get(), killed.get(), crashing.get()}) {
    try {
      object->Invoke(kCrash, none);
      FAIL() << "no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(ServerError::ServerUnavailable));
    }
  }
}

TEST_F(LocalServerTest, RegistrationNamesTheServerProgram) {
  // Runs the server program with one argument and returns its exit code: 127 when it cannot be
  // started, -1 when a signal ended it. The child inherits XDG_CONFIG_HOME, so it registers in
  // this test's own registry.
  const auto run = [](const char* argument) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::execl(TestServerPath().c_str(), TestServerPath().c_str(), argument, nullptr);
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The registry folder is new for each test, so nothing is registered yet.
  EXPECT_EQ(RegisteredServerPath(kEchoClassId), "");
  ASSERT_EQ(run("/RegServer"), 0);
  EXPECT_EQ(ServerRegistryPath(), config_.Path() + "/songloom-suite/servers.ini");
  EXPECT_EQ(RegisteredServerPath(kEchoClassId), TestServerPath());
  // A registered class is found even when the client names no program that exists.
  EXPECT_NO_THROW(CreateServerObject(kEchoClassId, "no-such-program"));

  ASSERT_EQ(run("/UnRegServer"), 0);
  EXPECT_EQ(RegisteredServerPath(kEchoClassId), "");
  // With the registration gone, only the program named by the caller is left to try, and that one
  // does not exist.
  try {
    CreateServerObject(kEchoClassId, "no-such-program");
    FAIL() << "created";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, static_cast<int32_t>(ServerError::CannotCreateObject));
  }
}

TEST_F(LocalServerTest, UnknownClassCannotBeCreated) {
  try {
    // The program named here exists, so the failure comes from the class. The caller gets the same
    // error number as for a missing program.
    CreateServerObject("{00000000-0000-0000-0000-000000000000}", TestServerPath());
    FAIL() << "created";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, static_cast<int32_t>(ServerError::CannotCreateObject));
    EXPECT_EQ(error.Description, "ActiveX component can't create object");
  }
}

}  // namespace
