// The mixing client against a recording stand-in for the mixing server: which tasks go out, with
// which values, when a send is skipped, and the picture flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/song_new.h"
#include "composer/engine/song_render.h"
#include "composer/engine/song_total.h"
#include "composer/engine/track_mix.h"
#include "mixer_server/mixer_interface.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/engine/render_test_song.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;
using namespace blendrick;
using namespace songloom;

namespace {

// Records every call; `answer` may fill the results; `failing` makes every call fail with
// `failure`.
class RecordingMixer : public Dispatch {
 public:
  struct Call {
    int32_t member;
    ArgList args;
  };

  Value Invoke(int32_t member, ArgList& args) override {
    if (failing) throw failure;
    calls.push_back({member, args});
    if (answer) answer(member, args);
    return member == MemberNumber<kMixerMembers, &MixerInterface::WorkingStatusGet>()
               ? Value(int32_t{2})
               : Value();
  }

  // The tasks sent, as (task, track, values from position 1).
  struct Task {
    int32_t number;
    int32_t track;
    std::vector<int32_t> values;
    bool operator==(const Task&) const = default;
  };
  std::vector<Task> Tasks() const {
    std::vector<Task> tasks;
    for (const Call& c : calls) {
      if (c.member != MemberNumber<kMixerMembers, &MixerInterface::InjectTrackData>()) continue;
      const auto& list = std::get<BoundedArray<int32_t>>(c.args[2].Val);
      const int32_t number = std::get<int32_t>(c.args[0].Val);
      EXPECT_EQ(list.Lower, 0);
      // Element 0 of a task list is 0; a packed wave keeps its own header there.
      if (number != MixTask_SourceWav) EXPECT_EQ(list[0], 0);
      tasks.push_back({.number = number,
                       .track = std::get<int32_t>(c.args[1].Val),
                       .values = {list.Items.begin() + 1, list.Items.end()}});
    }
    return tasks;
  }

  std::vector<Call> calls;
  std::function<void(int32_t, ArgList&)> answer;
  bool failing = false;
  AppError failure{-2147023174, "The RPC server is unavailable."};
};

// A single-file track of the song's source 1, registered with the server as start-up does.
TrackType SingleFileTrack() {
  TrackType track;
  track.Kind = TrackKind_SingleFile;
  track.Active = 1;
  track.Volume = 100;
  track.TrimHeight = 100;
  track.ChangeStamp = 7;
  track.ChangeStamp2 = 11;
  track.StampSum = -1;
  track.TuneCount = 1;
  track.Tunes.Redim(1);
  track.Tunes[1] = PlainTune({PlainNote(1)});
  return track;
}

class LocalMixerTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Song = RenderSong({Impulse()});
    Song.TrackCount = 3;
    Song.Tracks.Redim(3);
    for (int32_t n = 1; n <= 3; ++n) Song.Tracks[n] = SingleFileTrack();
    fake_ = std::make_shared<RecordingMixer>();
    LocalMixer = std::make_unique<LocalMixerClass>(fake_);
  }
  void TearDown() override { LocalMixer.reset(); }

  std::shared_ptr<RecordingMixer> fake_;
};

TEST_F(LocalMixerTest, SettingsGoSideBeforeVolumeInHeaderAndTriples) {
  TrackType& track = Song.Tracks[2];
  track.Active = 0;
  track.Side = -30;
  track.Volume = 80;
  track.TrimHeight = 90;
  track.PlayPosCount = 2;
  track.PlayPos.Redim(2);
  track.PlayPos[1] = {.PosTicks = 40, .Volume = 70, .Side = 10};
  track.PlayPos[2] = {.PosTicks = 5, .Volume = 100, .Side = -100};
  LocalMixer->TrackClone(2);
  LocalMixer->TrackDataChanged(2);
  Song.Tracks[3].PlayPosCount = 0;
  LocalMixer->TrackClone(3);
  LocalMixer->TrackDataChanged(3);
  EXPECT_EQ(fake_->Tasks(),
            (std::vector<RecordingMixer::Task>{
                {.number = 4, .track = 2, .values = {}},
                {.number = 2, .track = 2, .values = {0, -30, 80, 90, 2, 40, 10, 70, 5, -100, 100}},
                {.number = 4, .track = 3, .values = {}},
                {.number = 2, .track = 3, .values = {1, 0, 100, 100, 0}}}));
  // The list goes by value: the server's copy never needs to come back.
  EXPECT_EQ(fake_->calls[1].args[2].How, Passing::ByVal);
  EXPECT_EQ(track.SentDataStamp, 7);
  EXPECT_FALSE(track.PicDrawn);
}

TEST_F(LocalMixerTest, WaveAndSettingsAreSentOnlyWhenTheirStampsMoved) {
  TrackType& track = Song.Tracks[1];
  LocalMixer->TrackClone(1);
  LocalMixer->SourceWavChanged(1, false);
  LocalMixer->SourceWavChanged(1, false);
  LocalMixer->TrackDataChanged(1);
  LocalMixer->TrackDataChanged(1);
  auto tasks = fake_->Tasks();
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[1].number, 1);
  LongLst packed;
  Wave_ToLongLst(track.Wave, packed);
  EXPECT_EQ(tasks[1].values, std::vector<int32_t>(packed.begin() + 1, packed.end()));
  EXPECT_EQ(std::get<BoundedArray<int32_t>>(fake_->calls[1].args[2].Val).Items, packed);
  EXPECT_GT(track.Wave.Length, 0);
  EXPECT_EQ(track.SentWaveStamp, track.StampSum);

  // Forced, or after an edit, it goes again.
  LocalMixer->SourceWavChanged(1, true);
  ++track.ChangeStamp2;
  LocalMixer->SourceWavChanged(1, false);
  ++track.ChangeStamp;
  LocalMixer->TrackDataChanged(1);
  tasks = fake_->Tasks();
  ASSERT_EQ(tasks.size(), 6u);
  EXPECT_EQ(tasks[3].number, 1);
  EXPECT_EQ(tasks[4].number, 1);
  EXPECT_EQ(tasks[5].number, 2);

  // A new clone sends both again, whatever the stamps.
  LocalMixer->TrackClone(1);
  EXPECT_EQ(track.SentWaveStamp, -1);
  EXPECT_EQ(track.SentDataStamp, -1);
  LocalMixer->SourceWavChanged(1, false);
  LocalMixer->TrackDataChanged(1);
  EXPECT_EQ(fake_->Tasks().size(), 9u);
}

TEST_F(LocalMixerTest, ANewWaveWhoseStampsSumAsBeforeIsStillSent) {
  // A second source one stamp below the first: moving the block onto it raises the block's own
  // stamp by one, so the track's stamp sum comes out as before while its sound changed.
  Song.LoadedWaveCount = 2;
  Song.LoadedWaves.RedimPreserve(2);
  Song.LoadedWaves[2].Wave = Impulse();
  Song.LoadedWaves[2].Wave.Left[1] = -7000;
  Song.LoadedWaves[2].ChangeStamp = Song.LoadedWaves[1].ChangeStamp - 1;
  TrackType& track = Song.Tracks[1];
  LocalMixer->TrackClone(1);
  LocalMixer->SourceWavChanged(1, false);
  const int32_t sum_before = track.StampSum;
  track.PicDrawn = true;
  TotalPicDrawn = true;

  NoteType& block = track.Tunes[1].Blocks[1];
  block.SourceNo = 2;
  block.ChangeStamp += 1;
  LocalMixer->SourceWavChanged(1, false);
  ASSERT_EQ(track.StampSum, sum_before);
  const auto tasks = fake_->Tasks();
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[2].number, MixTask_SourceWav);
  LongLst packed;
  Wave_ToLongLst(track.Wave, packed);
  EXPECT_EQ(tasks[2].values, std::vector<int32_t>(packed.begin() + 1, packed.end()));
  EXPECT_NE(tasks[2].values, tasks[1].values);
  EXPECT_FALSE(track.PicDrawn);
  EXPECT_FALSE(TotalPicDrawn);

  // Sent once: unchanged again, nothing goes.
  LocalMixer->SourceWavChanged(1, false);
  EXPECT_EQ(fake_->Tasks().size(), 3u);
}

// The tick time goes as it is at tempo 100, whatever the tempo and however it was set: the
// server applies the tempo itself, once.
TEST_F(LocalMixerTest, FormatCarriesThePlainTickTimeBitsAndMakesEveryPictureOld) {
  for (const int32_t tempo : {100, 200}) {
    SCOPED_TRACE(tempo);
    fake_->calls.clear();
    Song.Tempo = tempo;
    Song_DeriveTiming(Song);
    for (int32_t n = 1; n <= 3; ++n) Song.Tracks[n].PicDrawn = true;
    TotalPicDrawn = true;
    LocalMixer->FormatChanged();
    const int32_t tick_bits = std::bit_cast<int32_t>(3.0f / 200);
    EXPECT_EQ(fake_->Tasks(),
              (std::vector<RecordingMixer::Task>{
                  {.number = 3, .track = 0, .values = {16, 2, 44100, tick_bits, tempo}}}));
    for (int32_t n = 1; n <= 3; ++n) EXPECT_FALSE(Song.Tracks[n].PicDrawn);
    EXPECT_FALSE(TotalPicDrawn);
  }
}

TEST_F(LocalMixerTest, DeleteAndResetSendTheirTasks) {
  TotalPicDrawn = true;
  LocalMixer->ResetAll();
  EXPECT_TRUE(TotalPicDrawn);
  LocalMixer->DeleteTrack(2);
  EXPECT_FALSE(TotalPicDrawn);
  EXPECT_EQ(fake_->Tasks(), (std::vector<RecordingMixer::Task>{{.number = 99, .track = 0},
                                                               {.number = 5, .track = 2}}));
}

TEST_F(LocalMixerTest, AFailedSendIsRaisedAndSentAgainNextTime) {
  TrackType& track = Song.Tracks[1];
  LocalMixer->TrackClone(1);
  track.PicDrawn = true;
  fake_->failing = true;
  EXPECT_THROW(LocalMixer->SourceWavChanged(1, false), AppError);
  EXPECT_THROW(LocalMixer->TrackDataChanged(1), AppError);
  EXPECT_EQ(track.SentWaveStamp, -1);
  EXPECT_EQ(track.SentDataStamp, -1);
  EXPECT_TRUE(track.PicDrawn);
  fake_->failing = false;
  LocalMixer->SourceWavChanged(1, false);
  LocalMixer->TrackDataChanged(1);
  EXPECT_EQ(fake_->Tasks().size(), 3u);
}

// Only a server process that has gone makes the client give the server up: it releases the
// server's object, and every later call fails the same way without reaching it.
TEST_F(LocalMixerTest, OnlyAServerThatHasGoneIsGivenUp) {
  const struct {
    AppError failure;
    bool gone;
  } cases[] = {
      {.failure = AppError(462, "The remote server machine does not exist or is unavailable"),
       .gone = true},
      {.failure = AppError(440, "Automation error"), .gone = false},
      {.failure = AppError(-2147023174, "The RPC server is unavailable."), .gone = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.Number);
    fake_ = std::make_shared<RecordingMixer>();
    LocalMixer = std::make_unique<LocalMixerClass>(fake_);
    fake_->failing = true;
    fake_->failure = c.failure;
    try {
      LocalMixer->WorkingStatus();
      ADD_FAILURE() << "the failure was not raised";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, c.failure.Number);
    }
    EXPECT_EQ(LocalMixer->ServerGone(), c.gone);
    EXPECT_EQ(fake_.use_count(), c.gone ? 1 : 2);
    fake_->failing = false;
    if (c.gone) {
      for (const std::function<void()>& call : std::vector<std::function<void()>>{
               [] { LocalMixer->ResetAll(); }, [] { LocalMixer->TrackDataChanged(1); },
               [] { LocalMixer->WorkingStatus(); }}) {
        try {
          call();
          ADD_FAILURE() << "a call of a client whose server has gone went through";
        } catch (const AppError& error) {
          EXPECT_EQ(error.Number, 462);
        }
      }
      EXPECT_TRUE(fake_->calls.empty());
    } else {
      EXPECT_EQ(LocalMixer->WorkingStatus(), 2);
    }
  }
}

TEST_F(LocalMixerTest, QuestionsEmptyTheCallersArraysAndPassEverythingThrough) {
  fake_->answer = [](int32_t member, ArgList& args) {
    for (Arg& arg : args) {
      if (auto* longs = std::get_if<BoundedArray<int32_t>>(&arg.Val)) {
        EXPECT_EQ(longs->Items, LongLst(0));
        *longs = {.Lower = 0, .Items = LongLst{3, 1, 2, 3}};
      } else if (auto* shorts = std::get_if<BoundedArray<int16_t>>(&arg.Val)) {
        EXPECT_EQ(shorts->Items, NumberedArray<int16_t>(0));
        *shorts = {.Lower = 0, .Items = NumberedArray<int16_t>{0, 9}};
      }
    }
    if (member == MemberNumber<kMixerMembers, &MixerInterface::ExtractWavTotal>())
      args[0].Val = int32_t{1};
    if (member == MemberNumber<kMixerMembers, &MixerInterface::ExtractPicTrack>())
      args[7].Val = true;
  };
  LongLst out{5, 5, 5};
  int32_t track = 2, from = -5, to = 0;
  LocalMixer->ExtractWavTotal(from, to, out);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(out, (LongLst{3, 1, 2, 3}));
  LocalMixer->ExtractWavTrack(track, from, to, out);
  EXPECT_EQ(std::get<int32_t>(fake_->calls.back().args[0].Val), 2);

  NumberedArray<int16_t> left{1, 2, 3}, right{4};
  int32_t pos = 1, width = 100, columns = 10, height = 50;
  bool failed = false;
  LocalMixer->ExtractPicTrack(track, pos, width, columns, height, left, right, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(left, (NumberedArray<int16_t>{0, 9}));
  LocalMixer->ExtractPicTotal(pos, width, columns, height, left, right, failed);
  const ArgList& sent = fake_->calls.back().args;
  EXPECT_EQ(fake_->calls.back().member,
            (MemberNumber<kMixerMembers, &MixerInterface::ExtractPicTotal>()));
  EXPECT_EQ(sent[0].Val, Value(int32_t{1}));
  EXPECT_EQ(sent[3].Val, Value(int32_t{50}));
  EXPECT_EQ(LocalMixer->WorkingStatus(), 2);
}

// The packed copy of a track's wave is held beside what the song holds: a copy the budget cannot
// hold leaves the wave unsent with "Out of memory", and the next send tries again. A loop over
// the tracks is one render, which says so once.
TEST_F(LocalMixerTest, AWaveWhosePackedCopyTheBudgetCannotHoldIsNotSent) {
  Song.LoadedWaves[1].Wave = MakeWave(std::vector<Sample>(100'000, 1000));
  Song.Tracks[1].Tunes[1].Blocks[1].Volume = 90;  // a prepared wave of its own
  for (int32_t t = 1; t <= 3; ++t) LocalMixer->TrackClone(t);
  for (int32_t t = 1; t <= 3; ++t) Track_MixOutput(Song.Tracks[t], Song);
  const SongType whole = Song;
  // What the song holds rendered, with the mixing server's copies of its tracks and its total,
  // and the packed copy of one track's wave less a byte.
  uint64_t holds = Wave_HeldBytes(whole.LoadedWaves[1].Wave);
  int64_t reach = 0;
  for (int32_t t = 1; t <= 3; ++t) {
    const TrackType& track = whole.Tracks[t];
    holds += Wave_HeldBytes(track.Wave) + Wave_HeldBytes(track.Tunes[1].Wave) +
             Track_ServerBytes(track, track.Wave, whole);
    if (t <= 2) holds += Wave_HeldBytes(track.Tunes[1].Blocks[1].Wave.Read());
    reach = std::max(reach, Track_ServerReach(track, track.Wave, whole));
  }
  holds += Total_ServerBytes(reach);
  const WaveType& first = whole.Tracks[1].Wave;
  const uint64_t packed = (uint64_t(first.Length) + 1) * uint64_t(first.Channels) * sizeof(Sample);

  RecordingMessageSink messages;
  {
    SongRender render(Song, RenderBudget(2 * (holds + packed - 1)));
    Mixer_SendAllTracks(render);
  }
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "The track \"\" was left out of the sound: Out of memory.");
  for (int32_t t = 1; t <= 3; ++t) {
    EXPECT_EQ(Song.Tracks[t].Wave, whole.Tracks[t].Wave);
    EXPECT_EQ(Song.Tracks[t].SentWaveStamp, -1);
  }
  for (const RecordingMixer::Task& task : fake_->Tasks()) EXPECT_NE(task.number, MixTask_SourceWav);

  SongRender render(Song, RenderBudget(2 * (holds + packed)));
  LocalMixer->SourceWavChanged(1, false, render);
  EXPECT_EQ(fake_->Tasks().back().number, MixTask_SourceWav);
  EXPECT_EQ(Song.Tracks[1].SentWaveStamp, Song.Tracks[1].StampSum);
}

}  // namespace

// While the song's total cannot be held nothing is sent, and nothing is lost: the first call
// that finds it held again sends every track whose wave changed meanwhile, and the one a forced
// send was held back for, each once.
TEST_F(LocalMixerTest, SendsHeldBackWhileTheTotalCannotBeHeldGoOnceItCan) {
  RecordingMessageSink messages;
  for (int32_t t = 1; t <= 3; ++t) {
    LocalMixer->TrackClone(t);
    LocalMixer->SourceWavChanged(t, false);
  }
  // Track 1 becomes a bar cycle played so late that no WAVE file holds the song's total.
  TrackType& late = Song.Tracks[1];
  late.Kind = TrackKind_BarCycle;
  late.ChangeStamp2 += 1;
  late.PlayPosCount = 1;
  late.PlayPos.Redim(1);
  late.PlayPos[1] = {.PosTicks = 2'500'000, .Volume = 100, .Side = 0};
  late.ChangeStamp += 1;
  LocalMixer->TrackDataChanged(1);
  fake_->calls.clear();
  LocalMixer->SourceWavChanged(1, false);
  Song.Tracks[2].Tunes[1].Blocks[1].Volume = 50;
  Song.Tracks[2].Tunes[1].Blocks[1].ChangeStamp += 1;
  LocalMixer->SourceWavChanged(2, false);
  LocalMixer->SourceWavChanged(3, true);
  EXPECT_TRUE(fake_->Tasks().empty());

  late.PlayPos[1].PosTicks = 0;
  late.ChangeStamp += 1;
  LocalMixer->TrackDataChanged(1);
  std::vector<std::pair<int32_t, int32_t>> sent;
  for (const RecordingMixer::Task& task : fake_->Tasks())
    sent.emplace_back(task.number, task.track);
  EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{MixTask_TrackData, 1},
                                                            {MixTask_SourceWav, 1},
                                                            {MixTask_SourceWav, 2},
                                                            {MixTask_SourceWav, 3}}));
  fake_->calls.clear();
  for (int32_t t = 1; t <= 3; ++t) LocalMixer->SourceWavChanged(t, false);
  EXPECT_TRUE(fake_->Tasks().empty());
}
