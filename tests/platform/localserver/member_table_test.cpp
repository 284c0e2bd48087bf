// Typed calls and events from member tables, on the class in-process and in a server process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/localserver/local_server.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/localserver/test_classes.h"
#include "tests/platform/localserver/typed_class.h"

using namespace platform::localserver;
using namespace platform;

namespace {

using Typed = TypedProxy<kTypedMembers>;

// Puts the same expectations to an object built in the test's own process and to one created in a
// server program, so both routes must give equal results. Each test gets its object from NewObject
// and calls it through the typed proxy, which names members by pointer. Only the last test drops
// to raw Invoke, to send argument lists that don't match the member table. The objects use the
// fixture's event loop, which outlives them because the proxies are locals of the test bodies.
class MemberTableTest : public ::testing::TestWithParam<bool> {
 protected:
  // Runs before the test body, so the temporary configuration folder is in the environment before
  // NewObject creates anything.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1); }

  Typed NewObject() {
    if (!GetParam()) return Typed(NewTypedObject(loop_));
    return Typed(CreateServerObject(kTypedClassId, TestServerPath(), &loop_));
  }

  ScopedTempDir config_;
  EventLoop loop_;
};

INSTANTIATE_TEST_SUITE_P(InProcessAndServer, MemberTableTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Server" : "InProcess"; });

TEST_P(MemberTableTest, ByReferenceArgumentsComeBackIntoTheCallersVariables) {
  const Typed typed = NewObject();
  // The integers sit at the edge of their ranges: 32766 + 1 is the largest 16-bit value, and
  // -1073741824 * 2 is exactly INT32_MIN.
  int16_t small = 32766;
  int32_t large = -1073741824;
  float single = 1.25f;
  bool flag = true;
  // The length is passed because the text holds a zero byte; from the bare literal the string
  // would end after "nul".
  std::string text("nul\0inside", 10);
  BoundedArray<int16_t> shorts = MakeArray<int16_t>(1, {-3, 0, 7});
  // An engine list stands for an array from 0.
  NumberedArray<int32_t> longs{100, -200};
  // The result is the element count of both arrays, 3 + 2.
  EXPECT_EQ(typed.Call<&TypedInterface::Turn>(small, large, single, flag, text, shorts, longs), 5);
  EXPECT_EQ(small, 32767);
  EXPECT_EQ(large, INT32_MIN);
  EXPECT_EQ(single, 1.75f);
  EXPECT_FALSE(flag);
  EXPECT_EQ(text, std::string("nul\0inside back", 15));
  EXPECT_EQ(shorts, MakeArray<int16_t>(0, {-2, 1, 8}));
  EXPECT_EQ(longs, (NumberedArray<int32_t>{101, -199}));

  // Temporaries and constants go out too; their answers are dropped.
  const int32_t fixed = 4;
  // The empty array adds nothing, so the result is the 2 elements of longs, the one argument here
  // whose new values come back.
  EXPECT_EQ(typed.Call<&TypedInterface::Turn>(int16_t{1}, fixed, 0.0f, false, "x",
                                              BoundedArray<int16_t>{}, longs),
            2);
  EXPECT_EQ(longs, (NumberedArray<int32_t>{102, -198}));
}

TEST_P(MemberTableTest, ByValueArgumentsStayAsTheCallerHadThem) {
  const Typed typed = NewObject();
  int32_t number = 5;
  std::string text = "sum";
  BoundedArray<int32_t> longs = MakeArray<int32_t>(1, {10, 20});
  // 5 + 10 + 20 gives 35. The object changes its own Number and Text while working this out, which
  // must not show in the variables here.
  EXPECT_EQ(typed.Call<&TypedInterface::Sum>(number, text, longs), "sum:35");
  EXPECT_EQ(number, 5);
  EXPECT_EQ(text, "sum");
  EXPECT_EQ(longs, MakeArray<int32_t>(1, {10, 20}));
  // A list handed over for good is moved, not copied.
  EXPECT_EQ(typed.Call<&TypedInterface::Sum>(0, "moved", std::move(longs)), "moved:30");

  typed.Call<&TypedInterface::CountLet>(42);
  EXPECT_EQ(typed.Call<&TypedInterface::CountGet>(), 42);
}

class Answerer : public TypedEvents {
 public:
  void Question(int32_t Question, BoundedArray<int32_t>& Reply, bool& Answered) override {
    // The first round is left unanswered; the object asks again.
    if (++rounds == 1) return;
    Reply = MakeArray<int32_t>(0, {0, Question * 10, 16});
    Answered = true;
  }
  void Note(std::string& Text) override { notes.push_back(Text); }

  int rounds = 0;
  std::vector<std::string> notes;
};

TEST_P(MemberTableTest, EventsReachTheTypedHandlerAndItsAnswersGoBack) {
  const Typed typed = NewObject();
  Answerer answerer;
  // Declared after the answerer, so it is destroyed first and never outlives the handler it refers
  // to.
  EventBinding<kTypedEvents> binding(typed.Object(), answerer);
  EXPECT_EQ(typed.Call<&TypedInterface::Ask>(4), MakeArray<int32_t>(0, {0, 40, 16}));
  EXPECT_EQ(answerer.rounds, 2);
}

TEST_P(MemberTableTest, FailuresComeBackWithTheCallersArgumentsKept) {
  const Typed typed = NewObject();
  std::string text = "File not found";
  try {
    typed.Call<&TypedInterface::Fail>(53, text);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, 53);
    EXPECT_EQ(error.Description, "File not found");
  }
  EXPECT_EQ(text, "File not found");
  // A proxy that holds no object reports the failure as an AppError as well.
  EXPECT_THROW(Typed().Call<&TypedInterface::CountGet>(), AppError);
}

struct RefusedCall {
  const char* name;
  int32_t member;
  ArgList args;
  int32_t error;
};

TEST_P(MemberTableTest, CallsThatDoNotFitTheTableAreRefused) {
  const Typed typed = NewObject();
  // Member 4 takes one Int32, so an Int16 is refused with 13 and not widened. A wrong argument
  // count gives 450, an unknown member number 5.
  const RefusedCall refused[] = {
      {.name = "too few arguments", .member = 4, .args = {}, .error = 450},
      {.name = "too many arguments", .member = 3, .args = {{.Val = int32_t{1}}}, .error = 450},
      {.name = "another type", .member = 4, .args = {{.Val = int16_t{1}}}, .error = 13},
      {.name = "no such member", .member = 8, .args = {}, .error = 5},
  };
  // Each case is copied because Invoke takes its argument list by non-const reference, while the
  // table is const.
  for (RefusedCall c : refused) {
    SCOPED_TRACE(c.name);
    try {
      typed.Object()->Invoke(c.member, c.args);
      ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, c.error);
    }
  }
  // The raw numbers are the table's.
  static_assert(MemberNumber<kTypedMembers, &TypedInterface::CountLet>() == 4);
  ArgList count{{.Val = int32_t{9}}};
  // The raw call stores 9 in the same object that the typed call then reads.
  typed.Object()->Invoke(4, count);
  EXPECT_EQ(typed.Call<&TypedInterface::CountGet>(), 9);
}

}  // namespace
