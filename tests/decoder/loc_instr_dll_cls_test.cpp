// The decoder's client against an in-process stand-in of InstrMakCls: the requests it sends and
// its answers to the component's questions.
#include "decoder/loc_instr_dll_cls.h"

#include <gtest/gtest.h>

#include "decoder/decoder_settings.h"
#include "decoder/files/loaded_instruments.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/random.h"
#include "tests/decoder/fake_maker.h"

using namespace platform::localserver;
using namespace platform;
using namespace spindrel;
using namespace warpwheel;

namespace {

using Longs = BoundedArray<int32_t>;

// Drives LocInstrDllCls against a FakeMaker that records the requests it gets and puts questions
// back to the client. Both share the maker through a shared pointer, and maker_ must be declared
// before client_, whose constructor takes it and sends a request at once. The answers about
// instruments come from the global LoadedInstruments, which SetUp fills anew before each test.
class LocInstrDllClsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetOutputSettings();
    LoadedInstruments = {};
    LoadedInstruments.InstrumentCount = 5;
    LoadedInstruments.Instruments.Redim(5);
    for (int16_t k = 1; k <= 5; ++k) {
      LoadedInstrument& instrument = LoadedInstruments.Instruments[k];
      // The values follow from the number, so a reply shows which instrument it came from:
      // instrument 3 has the list 0, 3, 6, 9 and the Id 103.
      instrument.List = LongLst{0, k, 2 * k, 3 * k};
      instrument.Name = "I" + std::to_string(k);
      instrument.Id = 100 + k;
    }
    LoadedInstruments.Password = "Tansy4";
  }
  // The array that comes with a question, with the instrument number k in element 1.
  Longs Answer(int32_t k) { return {.Lower = 0, .Items = {1, k, 0, 100, 100, 0, 0}}; }

  std::shared_ptr<FakeMaker> maker_ = std::make_shared<FakeMaker>();
  LocInstrDllCls client_{maker_};
};

TEST_F(LocInstrDllClsTest, CreationSendsTheLoopDelay) {
  // No call is made before this check: the one request comes from the client's constructor.
  ASSERT_EQ(maker_->Requests.size(), 1u);
  EXPECT_EQ(maker_->Requests[0].first, MakeMsg_SetLoopDelay);
  const Longs& answer = maker_->Requests[0].second;
  ASSERT_EQ(answer.Upper(), 4);
  // The first element is random, so only its range can be checked.
  EXPECT_GE(answer[0], -11);
  EXPECT_LE(answer[0], -1);
  EXPECT_EQ(answer[1], 0);
}

TEST_F(LocInstrDllClsTest, ARequestsListComesBackAsTheComponentLeftIt) {
  int32_t question = MakeMsg_MakeInstrument;
  LongLst request{1, 2, 0, 100, 100, 0, 0};
  client_.PostMsgToMakeDll(question, request);
  // The list goes both ways: the request's seven values are replaced by what the maker left in it.
  EXPECT_EQ(request, LongLst{42});
  client_.TerminateDll();
  // Only the test's own pointer is left, so the client has let go of the maker; a later request
  // then throws.
  EXPECT_EQ(maker_.use_count(), 1);
  EXPECT_THROW(client_.PostMsgToMakeDll(question, request), AppError);
}

TEST_F(LocInstrDllClsTest, InstrumentDataOfTheClampedNumberInAnEnvelope) {
  // With five instruments, 0 is raised to 1, 99 is lowered to 5, and 3 stays as it is.
  for (const auto& [asked, given] : {std::pair{0, 1}, std::pair{99, 5}, std::pair{3, 3}}) {
    SCOPED_TRACE(asked);
    const FakeMaker::Asked reply = maker_->Ask(MakeAsk_InstrumentData, Answer(asked));
    EXPECT_TRUE(reply.Sucess);
    // The number actually used is written back into the question's array.
    EXPECT_EQ(reply.Answer[1], given);
    ASSERT_GT(reply.Reply.Upper(), 4);
    EXPECT_EQ(reply.Reply[1], 5);
    EXPECT_EQ(reply.Reply[2], 100 + given);
    // Element 3 holds the envelope's length n; the envelope fills elements 4 to n + 3, and a 0 at
    // n + 4 ends the reply.
    const int32_t n = reply.Reply[3];
    EXPECT_EQ(reply.Reply.Upper(), int64_t{n} + 4) << "n + 5 elements";
    EXPECT_EQ(reply.Reply[n + 4], 0);

    LongLst envelope(n);
    for (int32_t i = 1; i <= n; ++i) envelope[i] = reply.Reply[i + 3];
    std::string password;
    std::string remark;
    LongLst list;
    instrument_codec::EncDecClass().MiscHeaderReadnStrip(envelope, password, remark, list);
    EXPECT_EQ(password, "Tansy4");
    EXPECT_EQ(remark, "");
    EXPECT_EQ(list, LoadedInstruments.Instruments[given].List);
  }
}

TEST_F(LocInstrDllClsTest, SettingsStampsAndUnknownQuestions) {
  const FakeMaker::Asked settings = maker_->Ask(MakeAsk_Settings, {.Lower = 0, .Items = {}});
  EXPECT_EQ(settings.Reply, (Longs{.Lower = 0, .Items = {0, 16, 1, 44100, 0, 0, 0}}));
  EXPECT_EQ(maker_->Ask(MakeAsk_SourceStamp, Answer(2)).Reply,
            (Longs{.Lower = 0, .Items = {0, 0}}));

  // For a stamp, number 0 means the current instrument, here 4 with Id 104, whereas the data
  // question turns 0 into 1.
  LoadedInstruments.CurrentInstrument = 4;
  const FakeMaker::Asked stamp = maker_->Ask(MakeAsk_InstrumentStamp, Answer(0));
  EXPECT_EQ(stamp.Answer[1], 4);
  EXPECT_EQ(stamp.Reply, (Longs{.Lower = 0, .Items = {0, 104}}));

  // The range question succeeds but leaves the reply array exactly as it came.
  const Longs kept{.Lower = 0, .Items = {7, 8, 9}};
  const FakeMaker::Asked range = maker_->Ask(MakeAsk_Range, Answer(1), kept);
  EXPECT_TRUE(range.Sucess);
  EXPECT_EQ(range.Reply, kept);
}

TEST_F(LocInstrDllClsTest, AQuestionThatCannotBeAnsweredGetsTheSingleZero) {
  const Longs zero{.Lower = 0, .Items = {0}};
  // This array ends at element 0, so there is no instrument number to read.
  const Longs short_answer{.Lower = 0, .Items = {1}};
  EXPECT_EQ(maker_->Ask(MakeAsk_InstrumentData, short_answer).Reply, zero);
  // A negative number is neither clamped nor taken as the current instrument.
  EXPECT_EQ(maker_->Ask(MakeAsk_InstrumentStamp, Answer(-2)).Reply, zero);
  LoadedInstruments.Instruments[2].List = LongLst(0);
  EXPECT_EQ(maker_->Ask(MakeAsk_InstrumentData, Answer(2)).Reply, zero);
  // With no instruments loaded there is nothing to clamp to; the call still reports success, and
  // only the single 0 tells of the failure.
  LoadedInstruments.InstrumentCount = 0;
  const FakeMaker::Asked none = maker_->Ask(MakeAsk_InstrumentData, Answer(1));
  EXPECT_TRUE(none.Sucess);
  EXPECT_EQ(none.Reply, zero);
}

TEST_F(LocInstrDllClsTest, TheRequestsOfTheVocabularyAndTheirRandomFirstValues) {
  client_.PlayStop();
  client_.PlayReplay();
  client_.PlayMixBeatCompensated(3, 4);
  client_.SongInitilized();
  client_.FormatChanged();
  client_.RangeOrActiveChanged();
  // Each request is paired with the upper bound of its list, so 2 stands for three elements.
  const std::vector<std::pair<int32_t, int64_t>> sent = {
      {MakeMsg_StopPlay, 0},       {MakeMsg_RePlay, 0},        {MakeMsg_PlayMixBeat, 2},
      {MakeMsg_SongInitilized, 1}, {MakeMsg_FormatChanged, 1}, {MakeMsg_RangeOrActiveChanged, 1}};
  // The extra request is the loop delay sent at creation, which also shifts the indexes below by
  // one.
  ASSERT_EQ(maker_->Requests.size(), sent.size() + 1);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(maker_->Requests[i + 1].first, sent[i].first);
    EXPECT_EQ(maker_->Requests[i + 1].second.Upper(), sent[i].second);
  }
  // Request 3 is the mix beat, after the loop delay, stop and replay; its two arguments follow the
  // first element.
  EXPECT_EQ(maker_->Requests[3].second[1], 3);
  EXPECT_EQ(maker_->Requests[3].second[2], 4);

  int lowest = 0;
  int highest = 0;
  // A fixed series of seeds makes the draws repeatable. Over 2000 of them the outer ends, 1 and
  // -11, must each turn up at least once.
  for (int seed = 0; seed < 2000; ++seed) {
    SharedRandom().Seed(seed);
    const int32_t positive = RandomPositive();
    const int32_t negative = RandomNegative();
    ASSERT_GE(positive, 1);
    ASSERT_LE(positive, 11);
    ASSERT_GE(negative, -11);
    ASSERT_LE(negative, -1);
    lowest += positive == 1;
    highest += negative == -11;
  }
  EXPECT_GT(lowest, 0);
  EXPECT_GT(highest, 0);
}

TEST_F(LocInstrDllClsTest, NotesTheComponentsLastMessageWithoutShowingIt) {
  int32_t question = MakeMsg_GetLastWave;
  LongLst list{0};
  client_.PostMsgToMakeDll(question, list);
  maker_->Message("S2", "Writing to Play Buffer");
  maker_->Message("Zero size wave found", "Play wave error");
  // This later failure text does not displace the one already noted.
  maker_->Message("S2", "Play Failed");
  maker_->Message("S1", "");
  EXPECT_EQ(client_.LastMessage(), "Zero size wave found");
  // After a new request, "Failed" takes the place of the earlier text, and the "Ok" that follows
  // does not replace it.
  client_.PostMsgToMakeDll(question, list);
  maker_->Message("S2", "Failed");
  maker_->Message("Vr", "Ok");
  EXPECT_EQ(client_.LastMessage(), "Failed");
}

}  // namespace
