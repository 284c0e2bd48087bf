// InstrMakCls in process with a recording client: the request queue and its timer, at-once
// requests and their images, the questions to the client, resets and remakes.
#include "instrument_maker/instr_mak_cls.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "instrument_maker/instrument_table.h"
#include "platform/run_program.h"
#include "player_server/play_dll_class.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/maker_client.h"
#include "wave_core/temp_file_name.h"

using namespace platform::localserver;
using namespace platform;
using namespace warpwheel;

namespace {

using Longs = BoundedArray<int32_t>;
using Strings = std::vector<std::string>;

// PlayDllClass with every hand-over noted: (frames, PlayIt, LoopIt).
class WatchedPlayDll final : public playwick::PlayDllClass {
 public:
  using PlayDllClass::PlayDllClass;
  struct HandOver {
    int32_t Frames;
    bool PlayIt;
    bool LoopIt;
  };
  // The call is noted before it is passed on, so a hand-over counts even when the real player then
  // fails to play it.
  bool WriteWaveMemo(int32_t FmtBits, int32_t FmtChannal, int32_t FmtFriq, int32_t WaveNos,
                     const BoundedArray<int16_t>& WaveL, const BoundedArray<int16_t>& WaveR,
                     bool PlayIt, bool LoopIt) override {
    HandOvers.push_back({WaveNos, PlayIt, LoopIt});
    return PlayDllClass::WriteWaveMemo(FmtBits, FmtChannal, FmtFriq, WaveNos, WaveL, WaveR, PlayIt,
                                       LoopIt);
  }
  std::vector<HandOver> HandOvers;
};

// An instrument of three Graph sources, the third 0.3 s long.
InstrumentType ThreeSources() {
  // The count and the array bound are raised together, and the copies start from source 1, which
  // RedimPreserve keeps. The shorter third source lets a test tell by the wave length which source
  // was made.
  InstrumentType instrument = StandardInstrument("graph");
  instrument.SoundSourceCount = 3;
  instrument.SoundSources.RedimPreserve(3);
  instrument.SoundSources[2] = instrument.SoundSources[1];
  instrument.SoundSources[3] = instrument.SoundSources[1];
  instrument.SoundSources[3].Duration = 0.3f;
  return instrument;
}

// A make request: mode, instrument, source, time and pitch 100.
Longs Request(int32_t mode, int32_t instrument, int32_t source = 0) {
  // Mode 0 puts the request in the queue. Modes 1 to 3 are made at once: 1 returns the image
  // without playing, 2 plays once and returns the image, 3 loops and leaves the list as it was.
  return {.Lower = 0, .Items = {mode, instrument, source, 100, 100, 0, 0}};
}

// This is the answer to an at-once request that yields no image, whether it was refused, stopped
// or held over.
Longs SingleZero() {
  return {.Lower = 0, .Items = {0}};
}

// The bytes R, I, F, F read as a little-endian long give 0x46464952. A plain 44-byte WAV header
// fills elements 0 to 10, so an upper bound above 11 also asks for sample data. The bound is
// tested first, which keeps the read of element 0 valid on an empty list.
bool IsImage(const Longs& answer) {
  return answer.Upper() > 11 && answer[0] == 0x46464952;  // "RIFF"
}

// Members are built in the order they are declared and destroyed in reverse. The loop therefore
// comes before the player and the maker that are built on it, and the event binding comes last so
// that it goes before the client and the maker it joins.
class InstrMakClsTest : public ::testing::Test {
 protected:
  // The question code after the call.
  int32_t NewMsg(int32_t code, Longs& answer) {
    // The call can change the code in place, for instance to 0 for a setting request. The
    // parameter is a copy, so the changed code has to be returned for a test to see it.
    maker_.Call<&InstrMakInterface::NewMsg>(code, answer);
    return code;
  }
  int32_t NewMsg(int32_t code) {
    // For messages whose list does not matter to the test: two zeros go in and the answer is
    // dropped.
    Longs answer{.Lower = 0, .Items = {0, 0}};
    return NewMsg(code, answer);
  }

  ScopedTempDir temp_;
  RecordingMessageSink messages_;
  EventLoop loop_;
  std::shared_ptr<WatchedPlayDll> player_ = std::make_shared<WatchedPlayDll>(loop_);
  std::shared_ptr<InstrMakCls> object_ = std::make_shared<InstrMakCls>(loop_, player_);
  // Direct access to the timer, the flags and the context. Requests go through the proxy instead,
  // the way a client calls.
  InstrMakCls& maker_object_ = *object_;
  TypedProxy<kInstrMakMembers> maker_{object_};
  MakerClient client_{
      {StandardInstrument("graph"), StandardInstrument("two-sources"), ThreeSources()}};
  EventBinding<kInstrMakEvents> binding_{object_, client_};
};

TEST_F(InstrMakClsTest, StartsWithTheFirstTickTenSecondsAway) {
  EXPECT_TRUE(maker_object_.QueueTimer().Enabled());
  EXPECT_EQ(maker_object_.QueueTimer().Interval(), 10000);
  EXPECT_EQ(maker_.Call<&InstrMakInterface::PlayDllGet>(), player_);
}

TEST_F(InstrMakClsTest, OfThreeQueuedRequestsOnlyTheThirdIsMade) {
  for (int32_t k = 1; k <= 3; ++k) {
    Longs request = Request(0, k);
    EXPECT_EQ(NewMsg(MakeMsg_MakeInstrument, request), MakeMsg_MakeInstrument);
    // A queued request is not answered in the list, so the list comes back unchanged.
    EXPECT_EQ(request, Request(0, k));
  }
  // Queueing pulls the next tick forward from 10000 to 50 ms. The client is asked nothing until
  // that tick.
  EXPECT_EQ(maker_object_.QueueTimer().Interval(), 50);
  EXPECT_TRUE(client_.Questions.empty());

  // The handler is called directly, so the test controls each tick and does not wait for real
  // time.
  maker_object_.MyTimer_Timer();
  // An entry is the question code and the instrument number. Question 10 names no instrument and
  // comes first; 110 then asks for instrument 3, the last one queued, and never for 1 or 2.
  EXPECT_EQ(client_.Questions, (Strings{"10:-", "110:3"}));
  ASSERT_EQ(player_->HandOvers.size(), 1u);
  // The sources sound together, so the wave is as long as the longest one, 0.5 s or 22050 samples,
  // and not the sum of the three.
  EXPECT_EQ(player_->HandOvers[0].Frames, 44100 / 2);
  // Queued requests loop; without a player the play fails, the image is still built.
  EXPECT_TRUE(player_->HandOvers[0].PlayIt);
  EXPECT_TRUE(player_->HandOvers[0].LoopIt);
  EXPECT_EQ(CountEvents(client_.Events, "S2|Play Failed"), 1);
  EXPECT_EQ(maker_object_.QueueTimer().Interval(), 1000);
  EXPECT_TRUE(maker_object_.QueueTimer().Enabled());
}

TEST_F(InstrMakClsTest, AnAtOnceRequestComesBackAsTheImageThatSoxReads) {
  // Mode 1 for instrument 2. The list is both the request and the place where the image comes
  // back.
  Longs answer{.Lower = 0, .Items = {1, 2, 0, 100, 100, 0, 0}};
  EXPECT_EQ(NewMsg(MakeMsg_MakeInstrument, answer), MakeMsg_MakeInstrument);
  EXPECT_EQ(client_.Questions, (Strings{"10:-", "110:2"}));
  ASSERT_TRUE(IsImage(answer));
  // The exact order matters here: S1 opens with a title and closes with an empty text, each of the
  // two sources reports its own start and end, and the mixing step follows once both are made.
  EXPECT_EQ(client_.Events,
            (Strings{"S1|Instrument Def.", "S2|Collecting Data", "S2|Making Sound source (Graph)",
                     "S2|Done", "S2|Making Sound source (Graph)", "S2|Done", "S2|Adding", "S2|Done",
                     "Vr|Ok", "S2|Writing to Play Buffer", "S2|Done", "S1|"}));

  const std::string path = temp_.File("made.wav");
  {
    std::ofstream file(path, std::ios::binary);
    // The longs are written as raw bytes, four for each element, which gives the WAV file itself
    // on a little-endian machine.
    file.write(reinterpret_cast<const char*>(answer.Items.data()),
               static_cast<std::streamsize>(answer.Items.Size() * 4));
  }
  // The null output -n discards the sound, so the exit status alone tells whether sox could read
  // the file.
  const int sox = RunProgram({"sox", "-V1", path, "-n"}, std::chrono::seconds(20));
  if (sox == -1) GTEST_SKIP() << "sox is not installed";
  EXPECT_EQ(sox, 0);
}

TEST_F(InstrMakClsTest, ModesPlayOnceOrLoop) {
  struct Case {
    int32_t mode;
    bool play, loop, image;
  };
  // Fields left out of a case are false. Mode 1 still reaches the player, with both flags off, and
  // mode 3 is the one without an image.
  for (const Case c : {Case{.mode = 1, .image = true}, Case{.mode = 2, .play = true, .image = true},
                       Case{.mode = 3, .play = true, .loop = true}}) {
    SCOPED_TRACE(c.mode);
    Longs answer = Request(c.mode, 1);
    NewMsg(MakeMsg_MakeInstrument, answer);
    ASSERT_FALSE(player_->HandOvers.empty());
    EXPECT_EQ(player_->HandOvers.back().PlayIt, c.play);
    EXPECT_EQ(player_->HandOvers.back().LoopIt, c.loop);
    EXPECT_EQ(IsImage(answer), c.image);
    // Without an image the request must come back exactly as it was sent, not as the single zero.
    if (!c.image) EXPECT_EQ(answer, Request(c.mode, 1));
  }
}

TEST_F(InstrMakClsTest, SettingRequestsAnswerZeroAndTheOthersKeepTheirCode) {
  // Element 1 carries the value of the setting. The same list is sent again for SetAutoRemake, so
  // the first call must leave that element alone.
  Longs on{.Lower = 0, .Items = {0, 1}};
  EXPECT_EQ(NewMsg(MakeMsg_SetLoopPlay, on), 0);
  EXPECT_TRUE(player_->LoopPlay_ONGet());
  Longs delay{.Lower = 0, .Items = {0, 250}};
  EXPECT_EQ(NewMsg(MakeMsg_SetLoopDelay, delay), 0);
  EXPECT_EQ(player_->LoopDelayGet(), 250);
  EXPECT_EQ(NewMsg(MakeMsg_SetAutoRemake, on), 0);
  EXPECT_TRUE(maker_object_.AutoRemake);

  EXPECT_EQ(NewMsg(MakeMsg_RangeOrActiveChanged), MakeMsg_RangeOrActiveChanged);
  // A changed range or active flag does not raise the stop. It has to be checked here, before the
  // later messages raise it.
  EXPECT_FALSE(maker_object_.StopMaking());
  EXPECT_EQ(NewMsg(MakeMsg_SongInitilized), MakeMsg_SongInitilized);
  EXPECT_EQ(NewMsg(MakeMsg_FormatChanged), MakeMsg_FormatChanged);
  EXPECT_TRUE(maker_object_.StopMaking());
  EXPECT_FALSE(maker_object_.SettingsKnown);
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(InstrMakClsTest, AShortRequestListIsShownUnderTheServersTitle) {
  Longs empty{.Lower = 0, .Items = {}};
  // Reading element 0 of an empty list fails inside the server. The error ends up in a message box
  // there, and the call itself returns normally.
  NewMsg(MakeMsg_MakeInstrument, empty);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, "Subscript out of range");
  EXPECT_EQ(messages_.Messages[0].Title, "Warpwheel");
}

TEST_F(InstrMakClsTest, AStopOrFormatChangeWhileIdleHoldsOverTheNextAtOnceRequest) {
  for (const int32_t stop : {int32_t{MakeMsg_StopPlay}, int32_t{MakeMsg_FormatChanged}}) {
    SCOPED_TRACE(stop);
    client_.Questions.clear();
    // With no make running, nothing uses up the stop, so it is still set when the next request
    // arrives.
    NewMsg(stop);
    ASSERT_TRUE(maker_object_.StopMaking());
    Longs answer = Request(1, 1);
    NewMsg(MakeMsg_MakeInstrument, answer);
    // The held-over request gets the single zero at once, clears the stop and moves into the
    // queue. The tick 50 ms later then makes it, although it was sent as an at-once request.
    EXPECT_EQ(answer, SingleZero());
    EXPECT_TRUE(client_.Questions.empty());
    EXPECT_FALSE(maker_object_.StopMaking());
    EXPECT_EQ(maker_object_.QueueTimer().Interval(), 50);

    maker_object_.MyTimer_Timer();
    EXPECT_FALSE(client_.Questions.empty());
    // Just the last question is compared, because question 10 may come before it when the settings
    // are not known.
    EXPECT_EQ(client_.Questions.back(), "110:1");
  }
}

TEST_F(InstrMakClsTest, PlayMixBeatHandsTheLastWaveOverAgain) {
  // Nothing has been made yet, so there is no wave to hand over: the answer is the single zero,
  // with one error event.
  Longs first = Request(1, 1);
  NewMsg(MakeMsg_PlayMixBeat, first);
  EXPECT_EQ(first, SingleZero());
  EXPECT_EQ(CountEvents(client_.Events, "Zero size wave found|Play wave error"), 1);

  Longs made = Request(1, 2);
  NewMsg(MakeMsg_MakeInstrument, made);
  ASSERT_TRUE(IsImage(made));
  // The request names instrument 1 but the answer is the image of instrument 2, made just before.
  // PlayMixBeat goes by the last wave and not by the number in the list.
  Longs again = Request(1, 1);
  NewMsg(MakeMsg_PlayMixBeat, again);
  EXPECT_EQ(again, made);
  Longs last{.Lower = 0, .Items = {0}};
  NewMsg(MakeMsg_GetLastWave, last);
  EXPECT_EQ(last, made);
}

TEST_F(InstrMakClsTest, ARefusedWaveAnswersTheSingleZeroNotThePreviousImage) {
  Longs made = Request(1, 1);
  NewMsg(MakeMsg_MakeInstrument, made);
  ASSERT_TRUE(IsImage(made));
  // The maker keeps its settings until it is told of a change, so the new rate takes effect
  // through the FormatChanged message that follows.
  client_.SampleRate = 48000;
  NewMsg(MakeMsg_FormatChanged);
  // Without this tick the next request would be held over because of the stop. It would get the
  // same single zero, and the test would pass without ever reaching the refusal.
  maker_object_.MyTimer_Timer();  // only clears the stop
  Longs refused = Request(1, 1);
  NewMsg(MakeMsg_MakeInstrument, refused);
  EXPECT_EQ(refused, SingleZero());
  EXPECT_EQ(CountEvents(client_.Events, "Format not Known to write wave file|Play wave error"), 1);
}

TEST_F(InstrMakClsTest, AClientThatNeverAnswersIsAskedUntilAStop) {
  int rounds = 0;
  client_.OnQuestion = [&](int32_t question, Longs& answer, Longs& reply, bool& sucess) {
    if (question != MakeAsk_InstrumentData) return client_.Answer(question, answer, reply, sucess);
    // The data question is left unanswered, so the maker puts it again. The stop is sent from
    // inside the third question, which shows that the maker accepts messages while it waits;
    // without it the loop would have no end.
    if (++rounds == 3) NewMsg(MakeMsg_StopPlay);
  };
  Longs request = Request(1, 1);
  NewMsg(MakeMsg_MakeInstrument, request);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(request, SingleZero());
  // The closing texts come straight after the collecting step: no source was started.
  EXPECT_EQ(client_.Events,
            (Strings{"S1|Instrument Def.", "S2|Collecting Data", "S1|", "S2|Making Stopped"}));
}

TEST_F(InstrMakClsTest, RepliesThatFailTheRequest) {
  struct Case {
    const char* what;
    MakerClient::Handler reply;
    Strings last_events;
  };
  const auto data = [this](std::function<void(Longs & reply)> change) {
    // The handler runs long after this helper has returned, so the change is captured by copy. The
    // normal answer is filled in first and then spoiled, and just for the data question.
    return [this, change](int32_t question, Longs& answer, Longs& reply, bool& sucess) {
      client_.Answer(question, answer, reply, sucess);
      if (question == MakeAsk_InstrumentData) change(reply);
    };
  };
  const Case cases[] = {
      {.what = "a reply of element 0 only",
       .reply = data([](Longs& reply) { reply = SingleZero(); }),
       .last_events = {"S1|", "S2|Failed"}},
      {.what = "a list longer than the reply",
       .reply = data([](Longs& reply) { reply[3] = static_cast<int32_t>(reply.Upper()); }),
       .last_events = {"S1|", "S2|Failed"}},
      {.what = "a negative list length",
       .reply = data([](Longs& reply) { reply[3] = -1; }),
       .last_events = {"S1|", "S2|Failed"}},
      {.what = "no list: an instrument without sources",
       .reply = data([](Longs& reply) {
         // Element 3 holds the length of the list, and 0 is accepted. The make therefore goes on
         // and fails later, at the empty wave, which is why this case ends in other events than
         // its neighbours.
         reply = {.Lower = 0, .Items = {0, 3, 0, 0}};
       }),
       .last_events = {"Zero size wave found|Play wave error", "S2|Play Failed", "S1|"}},
      {.what = "the instrument number left above the count",
       .reply =
           [this](int32_t question, Longs& answer, Longs& reply, bool& sucess) {
             // The client writes the corrected instrument number into the answer list. Putting the
             // old list back undoes that, so 5 stays above the count of 3.
             Longs kept = answer;
             client_.Answer(question, answer, reply, sucess);
             answer = kept;
           },
       .last_events = {"S1|", "S2|Failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client_.Events.clear();
    client_.OnQuestion = c.reply;
    // Number 5 is above the three instruments of the client, so each case also passes through the
    // correction of the number.
    Longs request = Request(1, 5);
    NewMsg(MakeMsg_MakeInstrument, request);
    EXPECT_EQ(request, SingleZero());
    // This check keeps the subtraction below inside the list. Only the tail is compared, since the
    // events before it differ from case to case.
    ASSERT_GE(client_.Events.size(), c.last_events.size());
    EXPECT_EQ(Strings(client_.Events.end() - static_cast<std::ptrdiff_t>(c.last_events.size()),
                      client_.Events.end()),
              c.last_events);
  }
}

TEST_F(InstrMakClsTest, NumbersAboveTheCountsAreLowered) {
  // The client corrects instrument 5 to 3; source 9 of 3 becomes source 3, 0.3 s long.
  Longs request = Request(1, 5, 9);
  NewMsg(MakeMsg_MakeSoundSource, request);
  ASSERT_TRUE(IsImage(request));
  // One data question is enough: the client corrects 5 to 3 in its answer and the maker does not
  // ask again.
  EXPECT_EQ(client_.Questions, (Strings{"10:-", "110:5"}));
  // 0.3 s at 44100 is 13230 samples. The other two sources last 0.5 s and would give 22050, so the
  // length proves that source 3 was taken.
  EXPECT_EQ(maker_object_.LastWave().Length, 13230);
  EXPECT_EQ(InstrumentTableCount, 3);
  EXPECT_EQ(InstrumentTable[3].SoundSourceCount, 3);
  EXPECT_EQ(InstrumentTable[1].SoundSourceCount, 0) << "never asked for";
}

TEST_F(InstrMakClsTest, IdleTicksCheckTheStampsAndRemakeOnAChange) {
  client_.Remake = 1;
  Longs request = Request(0, 2);
  NewMsg(MakeMsg_MakeInstrument, request);
  maker_object_.MyTimer_Timer();
  ASSERT_EQ(player_->HandOvers.size(), 1u);
  ASSERT_TRUE(maker_object_.ReplayOn);

  client_.Questions.clear();
  maker_object_.MyTimer_Timer();
  // With the stamps unchanged, the tick asks 111 once and 101 twice, for an instrument of two
  // sources, and then makes nothing.
  EXPECT_EQ(client_.Questions, (Strings{"111:2", "101:2", "101:2"}));
  EXPECT_EQ(player_->HandOvers.size(), 1u);
  EXPECT_EQ(maker_object_.QueueTimer().Interval(), 1000);

  client_.Stamp = 7;
  client_.Questions.clear();
  maker_object_.MyTimer_Timer();
  // Now 111 already shows a change, so the 101 questions are skipped and the data is fetched again
  // for a second hand-over.
  EXPECT_EQ(client_.Questions, (Strings{"111:2", "110:2"}));
  EXPECT_EQ(player_->HandOvers.size(), 2u);

  // A stop ends the remakes until a replay.
  NewMsg(MakeMsg_StopPlay);
  // The first tick after the stop clears it. The second one, with a new stamp waiting, is the one
  // that must stay silent.
  maker_object_.MyTimer_Timer();
  client_.Stamp = 8;
  client_.Questions.clear();
  maker_object_.MyTimer_Timer();
  EXPECT_TRUE(client_.Questions.empty());
}

TEST_F(InstrMakClsTest, ResetsWhileAMakeRunsAreAppliedInOrderAtTheNextTick) {
  // A finished make fills the instrument table, so that the reset has something to clear.
  Longs made = Request(1, 3);
  NewMsg(MakeMsg_MakeInstrument, made);
  ASSERT_EQ(InstrumentTableCount, 3);
  // Set by hand to stand for a make in progress, so the resets have to wait.
  maker_object_.MakeBusy = true;
  // Element 1 is a float sent as the bits of a long, while elements 3 and 4 are plain integers.
  Longs first{.Lower = 0, .Items = {0, std::bit_cast<int32_t>(1.5f), 0, 3, 4}};
  Longs second{.Lower = 0, .Items = {0, std::bit_cast<int32_t>(2.5f), 0, 5, 6}};
  NewMsg(MakeMsg_SongResetAll, first);
  NewMsg(MakeMsg_SongReset, second);
  // The reset stops the running make but leaves the table and the settings in place, since that
  // make may still be reading them.
  EXPECT_TRUE(maker_object_.StopMaking());
  EXPECT_EQ(InstrumentTableCount, 3) << "not applied while the make runs";
  EXPECT_TRUE(maker_object_.SettingsKnown);

  maker_object_.MakeBusy = false;
  maker_object_.MyTimer_Timer();
  EXPECT_EQ(InstrumentTableCount, 0);
  // Both waiting resets are applied by the one tick. The values of the second remain, 2.5, 5 and
  // 6, which would be 1.5, 3 and 4 in the reverse order.
  EXPECT_EQ(maker_object_.Context().SongTiming1, 2.5f);
  EXPECT_EQ(maker_object_.Context().SongTiming3, 5);
  EXPECT_EQ(maker_object_.Context().SongTiming4, 6);
  EXPECT_FALSE(maker_object_.SettingsKnown);
  EXPECT_EQ(maker_object_.CurrentCode, 0);
}

TEST_F(InstrMakClsTest, EachResetMakesANewStoreUnderTheSameName) {
  Longs reset{.Lower = 0, .Items = {0, 0, 0, 0, 0}};
  NewMsg(MakeMsg_SongReset, reset);
  const std::string first = maker_object_.Scratch().FileName();
  EXPECT_TRUE(std::filesystem::exists(first));
  // Searching backwards from position 0 can match only at the start, so this checks that the path
  // begins with TempFolder.
  EXPECT_EQ(first.rfind(TempFolder, 0), 0u);
  const int32_t size = maker_object_.Scratch().BlockSize();
  // The size is checked against a range of 64 values, 230 to 293, and not against one fixed
  // number.
  EXPECT_GE(size, 230);
  EXPECT_LE(size, 293);

  NewMsg(MakeMsg_SongReset, reset);
  EXPECT_EQ(maker_object_.Scratch().FileName(), first);
  EXPECT_TRUE(std::filesystem::exists(first));
  // The store lies in TempFolder and not in the directory of the fixture, so the test removes it
  // itself.
  std::filesystem::remove(first);
}

TEST_F(InstrMakClsTest, InstrumentMakeWaveReturnsTheSamplesOrRefuses) {
  // Builds a request with the bounds 0 to top. There are 14 values, so top may be 13 at most; 12
  // gives a list that is one element short.
  const auto in_val = [](int32_t rate, int64_t top) {
    Longs in{.Lower = 0, .Items = LongLst(top)};
    const int32_t values[] = {0, 2, 0, 100, 100, 0, 0, 0, 16, 2, rate, 10000, 99, 0};
    for (int64_t i = 0; i <= top; ++i) in[i] = values[i];
    return in;
  };
  Longs out;
  BoundedArray<int16_t> left;
  BoundedArray<int16_t> right;
  Longs good = in_val(22050, 13);
  maker_.Call<&InstrMakInterface::InstrumentMakeWave>(good, out, left, right);
  // The integer divisions give 11025 + 5512 = 16537 samples, about three quarters of a second.
  EXPECT_EQ(out, (Longs{.Lower = 0, .Items = {0, 16, 2, 22050, 22050 / 2 + 22050 / 4, 0}}));
  EXPECT_EQ(left.Upper(), out[4]);
  EXPECT_EQ(right.Upper(), out[4]);
  EXPECT_EQ(client_.Events.back(), "S2|Done");
  EXPECT_EQ(player_->HandOvers.size(), 0u);

  struct Case {
    const char* what;
    Longs in;
    int32_t rate_after;
  };
  // The order of the cases matters. The short list is refused before its 44100 is stored, so the
  // 22050 of the good call remains; 48000 is stored first and refused afterwards.
  for (const Case& c : {Case{"bounds 0..12", in_val(44100, 12), 22050},
                        Case{"48000 samples per second", in_val(48000, 13), 48000}}) {
    SCOPED_TRACE(c.what);
    Longs in = c.in;
    maker_.Call<&InstrMakInterface::InstrumentMakeWave>(in, out, left, right);
    EXPECT_EQ(out[4], 0);
    // A refusal also clears the arrays left from the good call, down to element 0.
    EXPECT_EQ(left, (BoundedArray<int16_t>{.Lower = 0, .Items = {0}}));
    EXPECT_EQ(Strings(client_.Events.end() - 2, client_.Events.end()),
              (Strings{"S1|Instrument 2", "S2|Failed"}));
    EXPECT_EQ(OutSampleRate, c.rate_after);
  }
}

}  // namespace
