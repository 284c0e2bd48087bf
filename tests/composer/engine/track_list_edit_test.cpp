// Adding, deleting, pasting and resending tracks, with the real mixing server kept in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/edit_copy.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/song.h"
#include "composer/engine/track_edit.h"
#include "mixer_server/mixer_interface.h"
#include "tests/composer/engine/mixed_song_fixture.h"

using namespace blendrick;
using namespace songloom;

namespace {

using Calls = std::vector<std::string>;
using Tasks = std::vector<TaskLog::Task>;

// Reads the global Song from 1 to TrackCount, as tracks are numbered from 1. A slot left in the
// array past TrackCount would not show here, so the tests check Tracks.Upper() separately.
std::vector<std::string> TrackNames() {
  std::vector<std::string> names;
  for (int32_t n = 1; n <= Song.TrackCount; ++n) names.push_back(Song.Tracks[n].Name);
  return names;
}

// What the user set in a pattern's blocks and steps: start or on flag, pitch and source.
std::vector<std::vector<int32_t>> NotesOf(const TuneType& tune) {
  // Blocks come first and steps after them in one list, three numbers each, so two patterns
  // compare equal when their notes match, whatever their waves, stamps or lengths hold.
  std::vector<std::vector<int32_t>> notes;
  for (int32_t i = 1; i <= tune.BlockCount; ++i) {
    notes.push_back({tune.Blocks[i].StartTick, tune.Blocks[i].Pitch, tune.Blocks[i].SourceNo});
  }
  for (int32_t i = 1; i <= tune.StepCount; ++i) {
    notes.push_back({tune.Steps[i].On(), tune.Steps[i].Pitch, tune.Steps[i].SourceNo});
  }
  return notes;
}

using TrackListEdit = MixedSongTest;

// The first add makes the list Track 01, New Track 2, Track 02. With track 2 current, the second
// add goes in at 3 and pushes Track 02 to 4. A new track is named after the number it gets.
TEST_F(TrackListEdit, AddingAfterTheMiddleTrackInsertsItThereAndTheServerFollows) {
  Track_Add(kTrackAddNew, TrackKind_BarCycle);  // after track 1: now 1, new 2, old 2 as 3
  Song.CurTrack = 2;
  // Both logs are emptied so that the lists expected below hold the second add alone.
  log_->Tasks.clear();
  views_.Calls.clear();
  Track_Add(kTrackAddNew, TrackKind_SingleFile);

  EXPECT_EQ(TrackNames(),
            (std::vector<std::string>{"Track 01", "New Track 2", "New Track 3", "Track 02"}));
  EXPECT_EQ(Song.CurTrack, 3);
  EXPECT_EQ(Song.Tracks[3].Kind, TrackKind_SingleFile);
  EXPECT_EQ(Song.Tracks[3].Volume, 100);
  EXPECT_EQ(Song.Tracks.Upper(), 4);
  EXPECT_TRUE(SongChanged);
  // All three tasks are for the new track 3, the clone ahead of its wave and data. Track 02 gets a
  // new number, 4, but is not sent again.
  EXPECT_EQ(log_->Tasks, (Tasks{{.number = MixTask_TrackClone, .track = 3},
                                {.number = MixTask_SourceWav, .track = 3},
                                {.number = MixTask_TrackData, .track = 3}}));
  // Rows are laid out from the new track to the end: 3 is new and 4 has moved, while 1 and 2 keep
  // their places.
  EXPECT_EQ(views_.Calls,
            (Calls{"Track_SetNos(0)", "Track_Position", "Track_SetVisStatAndHt(3)",
                   "Track_FillUp(3)", "Track_SetVisStatAndHt(4)", "Track_FillUp(4)"}));
  ExpectServerHoldsTheSong();
}

TEST_F(TrackListEdit, AddingWithoutAKindKeepsTheCurrentTracksKindWithNewTrackDefaults) {
  Song.CurTrack = 2;  // the bar cycle
  // A volume other than 100 tells the two outcomes apart: a new track that copied the current one
  // would have 30, one with the defaults has 100.
  Song.Tracks[2].Volume = 30;
  // The stamp goes up along with the volume, because sending goes by the stamps. The mixer is told
  // before the add, so the server already has the 30 when the track list changes.
  Song.Tracks[2].ChangeStamp += 1;
  LocalMixer->TrackDataChanged(2);
  Track_Add(kTrackAddNew, kTrackKindKeep);
  // Taken after the add, which resizes Song.Tracks; a reference from before it might no longer
  // point at a live track.
  const TrackType& track = Song.Tracks[3];
  EXPECT_EQ(track.Kind, TrackKind_BarCycle);
  EXPECT_EQ(track.Name, "New Track 3");
  EXPECT_EQ(track.Volume, 100);
  EXPECT_EQ(track.TuneCount, 1);
  EXPECT_EQ(track.PlayPosCount, 1);
  EXPECT_EQ(track.PlayPos[1].PosTicks, 0);
  ExpectServerHoldsTheSong();
}

// Each paste goes in after the current track and becomes current itself: the first lands at 3, the
// second after that at 4. Each copy is named after its own number, and the buffer still holds the
// track after the first paste.
TEST_F(TrackListEdit, PastingACopiedTrackTwiceGivesTwoNamedCopiesBothMixed) {
  Song.CurTrack = 2;
  Edit_Copy(EditWhat_Track);
  Edit_Paste(EditWhat_Track);
  Edit_Paste(EditWhat_Track);
  EXPECT_EQ(TrackNames(),
            (std::vector<std::string>{"Track 01", "Track 02", "Copied Track 3", "Copied Track 4"}));
  EXPECT_EQ(Song.CurTrack, 4);
  EXPECT_EQ(NotesOf(Song.Tracks[3].Tunes[1]), NotesOf(Song.Tracks[2].Tunes[1]));
  EXPECT_EQ(Song.Tracks[4].PlayPos, Song.Tracks[2].PlayPos);
  ExpectServerHoldsTheSong();
}

// The cases run in order on one shrinking list. Deleting 1 of 3 leaves 2 tracks, and number 1 is
// now the track that moved up. Deleting 2 of 2 leaves nothing at 2, so the selection falls back to
// 1.
TEST_F(TrackListEdit, DeletingSelectsTheTrackThatMovedUpOrTheNewLastOne) {
  Track_Add(kTrackAddNew, TrackKind_StepCycle);  // 1, New Track 2, Track 02
  struct Case {
    int32_t current;
    std::vector<std::string> want_names;
    int32_t want_current;
  };
  const Case cases[] = {
      {.current = 1, .want_names = {"New Track 2", "Track 02"}, .want_current = 1},
      {.current = 2, .want_names = {"New Track 2"}, .want_current = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Song.CurTrack = c.current;
    // Set afresh in each round, as every delete asks its question and needs a Yes to go on.
    messages_.Answers = {MsgAnswer::Yes};
    log_->Tasks.clear();
    SongChanged = false;
    Track_Delete();
    EXPECT_EQ(TrackNames(), c.want_names);
    EXPECT_EQ(Song.Tracks.Upper(), Song.TrackCount);
    EXPECT_EQ(Song.CurTrack, c.want_current);
    EXPECT_TRUE(SongChanged);
    // One task is enough: the tracks behind the deleted one change their numbers without being
    // sent again.
    EXPECT_EQ(log_->Tasks, (Tasks{{.number = MixTask_TrackDelete, .track = c.current}}));
    ExpectServerHoldsTheSong();
  }
}

TEST_F(TrackListEdit, DeletingMovesTheRowsBehindAndLaysThemOutAgain) {
  Track_Add(kTrackAddNew, TrackKind_StepCycle);
  Song.CurTrack = 1;
  LastSelectedTrack = 1;
  messages_.Answers = {MsgAnswer::Yes};
  views_.Calls.clear();
  Track_Delete();
  // With track 1 of 3 gone, row 1 takes over row 2 and then row 2 takes over row 3. Going upwards
  // matters, since each row must be read before it is overwritten. Each moved row is laid out
  // before the next one moves.
  EXPECT_EQ(views_.Calls,
            (Calls{"Track_MoveRow(1,2)", "Track_SetVisStatAndHt(1)", "Track_FillUp(1)",
                   "Track_MoveRow(2,3)", "Track_SetVisStatAndHt(2)", "Track_FillUp(2)",
                   "Track_FillupCurCyEditBox(1)", "Track_FillupOthCyBox(1)", "Track_SetNos(0)",
                   "Track_Position"}));
  ASSERT_EQ(messages_.Messages.size(), 1u);
  const MsgRequest& ask = messages_.Messages[0];
  EXPECT_EQ(ask.Text, "Do you wish to Delete this Track? [Track 01]");
  EXPECT_EQ(ask.Title, "Delete");
  EXPECT_EQ(ask.Buttons, MsgButtons::YesNo);
  // Button 2 of a Yes/No pair is No, so confirming the default keeps the track.
  EXPECT_EQ(ask.DefaultButton, 2);
}

TEST_F(TrackListEdit, DeletingIsRefusedOrDeclinedWithoutChangingAnything) {
  struct Case {
    int32_t tracks;
    int32_t current;
    MsgAnswer answer;
    std::string want_text;
    std::string want_title;
  };
  // The first two cases are turned down with a notice. A Yes is waiting there, so if the delete
  // went ahead after all, the song would differ from the copy. The third case reaches the question
  // and declines it.
  const Case cases[] = {
      {.tracks = 1,
       .current = 1,
       .answer = MsgAnswer::Yes,
       .want_text = "Can not Delete the last one",
       .want_title = "Delete Failed"},
      {.tracks = 2,
       .current = 0,
       .answer = MsgAnswer::Yes,
       .want_text = "No current one selected to delete",
       .want_title = "Delete Failed"},
      {.tracks = 2,
       .current = 2,
       .answer = MsgAnswer::No,
       .want_text = "Do you wish to Delete this Track? [Track 02]",
       .want_title = "Delete"},
  };
  // Every case starts again from this copy, because the setup below cuts the track list and moves
  // the selection.
  const SongType full = Song;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want_text);
    Song = full;
    Song.TrackCount = static_cast<int16_t>(c.tracks);
    Song.Tracks.RedimPreserve(c.tracks);
    Song.CurTrack = c.current;
    // Copied after the setup, so the comparison covers the reduced track list and the selection, 0
    // included.
    const SongType before = Song;
    messages_.Messages.clear();
    messages_.Answers = {c.answer};
    log_->Tasks.clear();
    Track_Delete();
    EXPECT_EQ(Song, before);
    EXPECT_FALSE(SongChanged);
    EXPECT_TRUE(log_->Tasks.empty());
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Text, c.want_text);
    EXPECT_EQ(messages_.Messages[0].Title, c.want_title);
  }
  // The view calls are not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(views_.Calls.empty());
}

// Three kinds of copy are held at once, each pasted from its own buffer. The positions and the
// pattern come from the bar cycle, the cycle from the step cycle. The add moves the bar cycle from
// 2 to 3, which is why the pasted parts are compared with track 3.
TEST_F(TrackListEdit, PastingACycleThePlayPositionsAndAPatternRendersAndSendsTheTrack) {
  Song.CurTrack = 2;
  Edit_Copy(EditWhat_PlayPos);
  Edit_Copy(EditWhat_Pattern);
  Song.CurTrack = 1;
  Edit_Copy(EditWhat_Cycle);
  Track_Add(kTrackAddNew, TrackKind_BarCycle);  // track 2, current

  views_.Calls.clear();
  log_->Tasks.clear();
  Edit_Paste(EditWhat_PlayPos);
  EXPECT_EQ(Song.Tracks[2].PlayPos, Song.Tracks[3].PlayPos);
  Edit_Paste(EditWhat_Pattern);
  // The pattern is added behind the new track's own one, giving 2, and the current pattern stays
  // at 1.
  EXPECT_EQ(Song.Tracks[2].TuneCount, 2);
  EXPECT_EQ(Song.Tracks[2].CurTune, 1);
  EXPECT_EQ(NotesOf(Song.Tracks[2].Tunes[2]), NotesOf(Song.Tracks[3].Tunes[1]));
  // New positions need just the track data sent; a new pattern changes the sound, so the wave is
  // sent.
  EXPECT_EQ(log_->Tasks, (Tasks{{.number = MixTask_TrackData, .track = 2},
                                {.number = MixTask_SourceWav, .track = 2}}));
  EXPECT_EQ(views_.Calls, (Calls{"Track_GraphRefreshOneTrack(2)", "FillUpForm",
                                 "Track_GraphRefreshOneTrack(2)"}));
  ExpectServerHoldsTheSong();

  // The step cycle of track 1 replaces the bar cycle, kind and all.
  Edit_Paste(EditWhat_Cycle);
  EXPECT_EQ(Song.Tracks[2].Kind, TrackKind_StepCycle);
  // The pasted cycle takes the place of both patterns instead of joining them, so the count must
  // equal that of track 1 before the patterns are compared.
  ASSERT_EQ(Song.Tracks[2].TuneCount, Song.Tracks[1].TuneCount);
  EXPECT_EQ(NotesOf(Song.Tracks[2].Tunes[1]), NotesOf(Song.Tracks[1].Tunes[1]));
  ExpectServerHoldsTheSong();
}

TEST_F(TrackListEdit, PastingFromAnEmptyBufferOrAPatternOfAnotherKindIsRefused) {
  struct Case {
    int16_t what;
    std::string want;
  };
  const Case cases[] = {
      {.what = EditWhat_Track,
       .want = "Copied Track is not available.\r\nUse the copy command before pasting."},
      {.what = EditWhat_Cycle,
       .want = "Copied Music Cycle is not available.\r\nUse the copy command before pasting."},
      {.what = EditWhat_PlayPos,
       .want = "Copied Play Position is not available.\r\nUse the copy command before pasting."},
      {.what = EditWhat_Pattern,
       .want = "Copied pattern is not available.\r\nUse the copy command before pasting."},
  };
  // Taken before any paste; the same copy serves for the empty buffers and for the pattern of the
  // wrong kind.
  const SongType before = Song;
  log_->Tasks.clear();
  for (const Case& c : cases) {
    messages_.Messages.clear();
    Edit_Paste(c.what);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Text, c.want);
    EXPECT_EQ(messages_.Messages[0].Title, "");
  }

  // A bar-cycle pattern into the step-cycle track.
  Song.CurTrack = 2;
  Edit_Copy(EditWhat_Pattern);
  Song.CurTrack = 1;
  messages_.Messages.clear();
  Edit_Paste(EditWhat_Pattern);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "Failed to paste..\r\nTrack type of copied Pattern\r\n"
            "is not matching with current track type");
  // The test moved the selection itself, so it is put back; any difference left would come from a
  // paste.
  Song.CurTrack = before.CurTrack;
  EXPECT_EQ(Song, before);
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(log_->Tasks.empty());
  EXPECT_TRUE(views_.Calls.empty());
}

// With the mixing server gone, a track added, deleted or pasted into stands and is marked for
// saving; the failure shows once. The next edit starts a new server, which takes the song as it
// is before that edit changes the track list: it then holds every track once.
constexpr char kServerGone[] = "The remote server machine does not exist or is unavailable";

TEST_F(TrackListEdit, ATrackAddedWhileTheServerIsGoneReachesTheNextServer) {
  RegisterMixingServer();
  // A zero here ends the test, since all that follows needs the server to be gone.
  ASSERT_NE(KillMixingServer(config_), 0);
  views_.Calls.clear();
  Track_Add(kTrackAddNew, TrackKind_SingleFile);
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"Track 01", "New Track 2", "Track 02"}));
  EXPECT_TRUE(SongChanged);
  // The failed send does not cut the edit short: the new row 2 and the moved row 3 are still laid
  // out.
  EXPECT_EQ(views_.Calls,
            (Calls{"Track_SetNos(0)", "Track_Position", "Track_SetVisStatAndHt(2)",
                   "Track_FillUp(2)", "Track_SetVisStatAndHt(3)", "Track_FillUp(3)"}));
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, kServerGone);

  messages_.Messages.clear();
  messages_.Answers = {MsgAnswer::Yes};
  // The delete is the next edit. The new server first takes all three tracks, then drops track 1,
  // which leaves the two in the list.
  Song.CurTrack = 1;
  Track_Delete();
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"New Track 2", "Track 02"}));
  EXPECT_EQ(messages_.Messages.size(), 1u);  // the question
  EXPECT_EQ(MixingServers(config_).size(), 1u);
  ExpectServerHoldsTheSong();
}

TEST_F(TrackListEdit, ATrackDeletedWhileTheServerIsGoneIsGoneFromTheNextServer) {
  RegisterMixingServer();
  ASSERT_NE(KillMixingServer(config_), 0);
  messages_.Answers = {MsgAnswer::Yes};
  Song.CurTrack = 1;
  Track_Delete();
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"Track 02"}));
  EXPECT_TRUE(SongChanged);
  // The question comes first and the failure second, so the track is already confirmed for
  // deletion when the server turns out to be gone.
  ASSERT_EQ(messages_.Messages.size(), 2u);
  EXPECT_EQ(messages_.Messages[1].Text, kServerGone);

  messages_.Messages.clear();
  Track_Add(kTrackAddNew, TrackKind_StepCycle);
  // The one track left is current after the delete, so the new track goes in behind it as number
  // 2.
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"Track 02", "New Track 2"}));
  EXPECT_TRUE(messages_.Messages.empty());
  ExpectServerHoldsTheSong();
}

TEST_F(TrackListEdit, APasteWhileTheServerIsGoneStandsAndReachesTheNextServer) {
  // Both copies are made while the server still runs, so the pastes alone meet the missing one.
  Song.CurTrack = 2;
  Edit_Copy(EditWhat_PlayPos);
  Song.CurTrack = 1;
  Edit_Copy(EditWhat_Cycle);
  Song.CurTrack = 2;
  RegisterMixingServer();
  ASSERT_NE(KillMixingServer(config_), 0);
  SongChanged = false;
  views_.Calls.clear();
  Edit_Paste(EditWhat_Cycle);
  EXPECT_EQ(Song.Tracks[2].Kind, TrackKind_StepCycle);
  EXPECT_EQ(NotesOf(Song.Tracks[2].Tunes[1]), NotesOf(Song.Tracks[1].Tunes[1]));
  EXPECT_TRUE(SongChanged);
  EXPECT_EQ(views_.Calls, (Calls{"FillUpForm", "Track_GraphRefreshOneTrack(2)"}));
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, kServerGone);

  Song.CurTrack = 1;
  Edit_Paste(EditWhat_PlayPos);
  EXPECT_EQ(Song.Tracks[1].PlayPos, Song.Tracks[2].PlayPos);
  // The messages were not cleared after the first paste, so a count still at 1 means the second
  // paste reported nothing.
  EXPECT_EQ(messages_.Messages.size(), 1u);
  ExpectServerHoldsTheSong();
}

// The first call finds no stamp raised and sends nothing. After that, a raised track stamp sends
// the track data and a raised pattern stamp sends the wave.
TEST_F(TrackListEdit, SendingAllTracksSendsOnlyWhatChanged) {
  log_->Tasks.clear();
  Mixer_SendAllTracks();
  EXPECT_TRUE(log_->Tasks.empty());

  Song.Tracks[2].Volume = 50;
  Song.Tracks[2].ChangeStamp += 1;
  Song.Tracks[1].Tunes[1].ChangeStamp += 1;
  Mixer_SendAllTracks();
  // The tasks follow the track numbers, not the order of the edits: track 1 goes first though
  // track 2 was changed before it.
  EXPECT_EQ(log_->Tasks, (Tasks{{.number = MixTask_SourceWav, .track = 1},
                                {.number = MixTask_TrackData, .track = 2}}));
  ExpectServerHoldsTheSong();
}

}  // namespace
