// Song editing that stays inside the composer: names, selecting and renaming tracks, copying,
// and deleting a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/edit_copy.h"
#include "composer/engine/sanitize_name.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/engine/track_edit.h"
#include "composer/engine/tune_block_delete.h"
#include "platform/random.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/engine/recording_views.h"

using namespace platform;
using namespace songloom;

namespace {

using Calls = std::vector<std::string>;

// A new song of n tracks, track 1 current, unchanged, with nothing selected before.
void NewSongOf(int32_t n) {
  SharedRandom().Seed(3);
  // Song_New leaves two tracks, a step-cycle one and a bar-cycle one, and makes track 1 current,
  // so n must be at least 2 and the copying loop begins at 3. With n = 4, tracks 3 and 4 are
  // bar-cycle copies of track 2 that differ from it in name alone.
  Song_New(Song);
  Song.TrackCount = static_cast<int16_t>(n);
  Song.Tracks.RedimPreserve(n);
  for (int32_t t = 3; t <= n; ++t) {
    Song.Tracks[t] = Song.Tracks[2];
    Song.Tracks[t].Name = "Track " + std::to_string(t);
  }
  // Cleared last, so that a test that finds the flag set knows the edit under test set it.
  // LastSelectedTrack 0 names no track, since tracks count from 1.
  SongChanged = false;
  LastSelectedTrack = 0;
}

// A block whose pitch tells which one it was.
NoteType BlockNamed(int32_t id) {
  // Everything but the pitch keeps its default, so after a deletion the pitches alone show which
  // blocks are left and in what order.
  NoteType block;
  block.Pitch = id;
  return block;
}

// Pattern p of the current track holds blocks pitched 1..count.
void SetBlocks(int32_t p, int32_t count, int32_t current) {
  // The pattern is looked up in the current track, so a test that wants another track must set
  // Song.CurTrack first. The pattern's ChangeStamp is left as it was.
  TuneType& tune = Song.Tracks[Song.CurTrack].Tunes[p];
  tune.BlockCount = count;
  tune.Blocks.Redim(count);
  for (int32_t i = 1; i <= count; ++i) tune.Blocks[i] = BlockNamed(i);
  tune.CurBlock = current;
}

// Reads the pitches back in block order and also checks that the array shrank together with
// BlockCount. After block 2 of 4 is deleted, the ids are 1, 3, 4 and the upper bound must be 3.
std::vector<int32_t> BlockIds(int32_t p) {
  const TuneType& tune = Song.Tracks[Song.CurTrack].Tunes[p];
  std::vector<int32_t> ids;
  for (int32_t i = 1; i <= tune.BlockCount; ++i) ids.push_back(tune.Blocks[i].Pitch);
  EXPECT_EQ(tune.Blocks.Upper(), tune.BlockCount);
  return ids;
}

// The edits work on the global Song, so each test starts from a new one of four tracks: track 1
// step-cycle, tracks 2 to 4 bar-cycle. The copy buffers and the delete numbers are globals too,
// but are not reset here; a test sets what it relies on.
class SongEdit : public testing::Test {
 protected:
  void SetUp() override { NewSongOf(4); }
  RecordingMessageSink messages_;
  RecordingViews views_;
};

TEST(SanitizeName, KeepsLettersDigitsBlanksAndUnderscoresAndReplacesEachOtherCharacter) {
  struct Case {
    std::string in;
    std::string want;
  };
  // In UTF-8 the bytes C3 A9 are one character and E2 99 AA another, so those five bytes give two
  // underscores with the blank kept between them. 80 is a continuation byte with no lead byte and
  // FF never occurs in UTF-8, so each of them is replaced on its own. A tab does not count as a
  // blank.
  const Case cases[] = {
      {.in = "Bass line 2_b", .want = "Bass line 2_b"},
      {.in = "Drums/Hi#Hat", .want = "Drums_Hi_Hat"},
      {.in = "a.b-c\td", .want = "a_b_c_d"},
      {.in = "Caf\xC3\xA9 \xE2\x99\xAA", .want = "Caf_ _"},  // one "_" per character
      {.in = "\x80x\xFF", .want = "_x_"},                    // stray bytes one each
      {.in = "", .want = ""},
  };
  for (const Case& c : cases) {
    std::string name = c.in;
    // The result is true only when nothing had to be replaced, which includes the empty name.
    EXPECT_EQ(SanitizeName(name), c.in == c.want) << c.in;
    EXPECT_EQ(name, c.want);
  }
}

// The order of the calls is checked too: the edit box of the new track, then the header of the new
// track, of the last selected one and of the previously current one. A number that comes up twice
// is drawn once, and one outside 1..4, such as 0 or 9, is passed over.
TEST_F(SongEdit, SelectingRedrawsTheNewThePreviousAndTheLastSelectedHeaderOnce) {
  struct Case {
    int32_t current;
    int32_t last_selected;
    int32_t select;
    Calls want;
  };
  const Case cases[] = {
      {.current = 1,
       .last_selected = 3,
       .select = 2,
       .want = {"Track_FillupCurCyEditBox(2)", "Track_FillupOthCyBox(2)", "Track_FillupOthCyBox(3)",
                "Track_FillupOthCyBox(1)"}},
      // The last selected one is the current one: its box is drawn once.
      {.current = 1,
       .last_selected = 1,
       .select = 4,
       .want = {"Track_FillupCurCyEditBox(4)", "Track_FillupOthCyBox(4)",
                "Track_FillupOthCyBox(1)"}},
      // Selecting the current track again redraws only its own box.
      {.current = 2,
       .last_selected = 2,
       .select = 2,
       .want = {"Track_FillupCurCyEditBox(2)", "Track_FillupOthCyBox(2)"}},
      // Numbers that name no track any more are not drawn.
      {.current = 0,
       .last_selected = 9,
       .select = 1,
       .want = {"Track_FillupCurCyEditBox(1)", "Track_FillupOthCyBox(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    views_.Calls.clear();
    // Both numbers are set anew for each case because Track_Select leaves them at the track it
    // selected.
    Song.CurTrack = c.current;
    LastSelectedTrack = c.last_selected;
    Track_Select(c.select);
    EXPECT_EQ(views_.Calls, c.want);
    EXPECT_EQ(Song.CurTrack, c.select);
    EXPECT_EQ(LastSelectedTrack, c.select);
  }
  // Selecting is not an edit, so none of the cases may mark the song as changed.
  EXPECT_FALSE(SongChanged);
}

TEST_F(SongEdit, RenamingCleansTheNameInPlaceAndTellsTheWindows) {
  Song.CurTrack = 2;
  std::string name = "Lead/Riff #2";
  Track_Rename(2, name);
  EXPECT_EQ(name, "Lead_Riff _2");
  EXPECT_EQ(Song.Tracks[2].Name, "Lead_Riff _2");
  EXPECT_TRUE(SongChanged);
  EXPECT_EQ(views_.Calls,
            (Calls{"ShowTrackName(Lead_Riff _2)", "Track_FillupOthCyBox(2)", "UpdateMyCaption"}));

  // The same text again changes nothing.
  SongChanged = false;
  views_.Calls.clear();
  // The first call cleaned name in place, so it now equals the stored name and the rename has
  // nothing to do.
  Track_Rename(2, name);
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(views_.Calls.empty());

  // Another track than the current one keeps the name box as it is; case counts.
  std::string other = "track 3";
  // NewSongOf named this track "Track 3", so only the case of one letter differs, and that is
  // enough for a rename.
  Track_Rename(3, other);
  EXPECT_EQ(Song.Tracks[3].Name, "track 3");
  EXPECT_EQ(views_.Calls, (Calls{"Track_FillupOthCyBox(3)", "UpdateMyCaption"}));
}

TEST_F(SongEdit, RenamingATrackThatIsNotThereEndsQuietly) {
  std::string name = "x";
  Track_Rename(7, name);
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(SongEdit, CopyingFillsEachBufferFromTheCurrentTrackWithoutChangingTheSong) {
  Song.CurTrack = 2;
  TrackType& track = Song.Tracks[2];
  track.PlayPosCount = 2;
  // The list fills the array from index 0 while play positions count from 1, so the leading {}
  // takes index 0 and the count of 2 covers the entries at ticks 10 and 400.
  track.PlayPos = {{}, {.PosTicks = 10, .Volume = 90, .Side = 1}, {.PosTicks = 400}};
  const SongType before = Song;
  // Copying a track draws new stamps from the shared random source; the seed fixes what is drawn.
  SharedRandom().Seed(11);

  Edit_Copy(EditWhat_Track);
  Edit_Copy(EditWhat_Cycle);
  Edit_Copy(EditWhat_PlayPos);
  Edit_Copy(EditWhat_Pattern);
  Edit_Copy(4);  // copies nothing

  EXPECT_EQ(Song, before);
  EXPECT_FALSE(SongChanged);
  ASSERT_TRUE(CopiedTrackReady);
  // The patterns are compared rather than the whole track, because the copy differs on purpose:
  // its StampSum is -1 and its cycle stamp is newly drawn.
  EXPECT_EQ(CopiedTrack.Tunes, track.Tunes);
  EXPECT_EQ(CopiedTrack.StampSum, -1);
  EXPECT_NE(CopiedTrack.ChangeStamp2, track.ChangeStamp2);
  ASSERT_TRUE(CopiedCycleReady);
  EXPECT_EQ(CopiedCycle, track.Tunes);
  EXPECT_EQ(CopiedCycleCount, track.TuneCount);
  EXPECT_EQ(CopiedCycleKind, TrackKind_BarCycle);
  ASSERT_TRUE(CopiedPlayPosReady);
  EXPECT_EQ(CopiedPlayPosCount, 2);
  EXPECT_EQ(CopiedPlayPos, track.PlayPos);
  ASSERT_TRUE(CopiedPatternReady);
  EXPECT_EQ(CopiedPattern, track.Tunes[track.CurTune]);
  EXPECT_EQ(CopiedPatternKind, TrackKind_BarCycle);
  EXPECT_TRUE(messages_.Messages.empty());
}

// Reseeding with the same number must give the second copy the same pair of stamps as the first.
// The last check shows that each stamp has a draw of its own rather than both sharing one.
TEST_F(SongEdit, CopyingTheStampsOfATrackDrawsTheCycleStampFirst) {
  SharedRandom().Seed(5);
  Edit_Copy(EditWhat_Track);
  const int32_t cycle = CopiedTrack.ChangeStamp2;
  const int32_t data = CopiedTrack.ChangeStamp;
  SharedRandom().Seed(5);
  Edit_Copy(EditWhat_Track);
  EXPECT_EQ(CopiedTrack.ChangeStamp2, cycle);
  EXPECT_EQ(CopiedTrack.ChangeStamp, data);
  EXPECT_NE(cycle, data);
}

TEST_F(SongEdit, CopyingThePlayPositionsOfATrackWithoutAnyGivesUpTheEarlierCopy) {
  Edit_Copy(EditWhat_PlayPos);
  ASSERT_TRUE(CopiedPlayPosReady);
  // Only the count is set to 0; the entries stay in the array, so it is the count that decides
  // whether there is anything to copy.
  Song.Tracks[1].PlayPosCount = 0;
  Edit_Copy(EditWhat_PlayPos);
  EXPECT_FALSE(CopiedPlayPosReady);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "No play position found in the current track\r\n"
            "Add play positions by clicking on the track");
  EXPECT_EQ(messages_.Messages[0].Title, "");
  EXPECT_EQ(messages_.Messages[0].Buttons, MsgButtons::Ok);
}

// The current number is kept within the blocks that remain. Deleting block 2 of 4 leaves it at 2,
// which now names the block pitched 3; deleting block 4 of 4 while it is current brings it down to
// 3.
TEST_F(SongEdit, DeletingABlockMovesTheRestDownAndKeepsTheCurrentBlockInside) {
  struct Case {
    int32_t count;
    int32_t current;
    int32_t erase;
    std::vector<int32_t> want;
    int32_t want_current;
  };
  const Case cases[] = {
      {.count = 4, .current = 2, .erase = 2, .want = {1, 3, 4}, .want_current = 2},
      {.count = 4, .current = 4, .erase = 4, .want = {1, 2, 3}, .want_current = 3},
      {.count = 2, .current = 2, .erase = 1, .want = {2}, .want_current = 1},
      {.count = 3, .current = 1, .erase = 3, .want = {1, 2}, .want_current = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.erase);
    Song.CurTrack = 2;
    SetBlocks(1, c.count, c.current);
    // Read again for each case, since all cases delete from the same pattern and each deletion
    // raises its stamp by exactly one.
    const int32_t stamp = Song.Tracks[2].Tunes[1].ChangeStamp;
    SongChanged = false;
    views_.Calls.clear();
    DeleteTuneNo = 1;
    DeleteBlockNo = c.erase;
    TuneBlock_Delete();
    EXPECT_EQ(BlockIds(1), c.want);
    EXPECT_EQ(Song.Tracks[2].Tunes[1].CurBlock, c.want_current);
    EXPECT_EQ(Song.Tracks[2].Tunes[1].ChangeStamp, stamp + 1);
    EXPECT_TRUE(SongChanged);
    EXPECT_EQ(views_.Calls, Calls{"Track_GraphRefresh(2,2)"});
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(SongEdit, TheLastBlockOfAPatternIsNotDeleted) {
  struct Case {
    int32_t patterns;
    std::string want;
  };
  const Case cases[] = {
      {.patterns = 1, .want = "Can not delete the last one."},
      {.patterns = 2,
       .want = "Can not delete the last one.\r\nYou can delete the Pattern using \"X\" button."},
  };
  for (const Case& c : cases) {
    messages_.Messages.clear();
    TrackType& track = Song.Tracks[1];
    track.TuneCount = c.patterns;
    track.Tunes.RedimPreserve(c.patterns);
    // With one pattern this assigns the pattern to itself; with two it fills the slot that
    // RedimPreserve added. Only in the second case does the message go on to mention deleting the
    // pattern, as another would remain.
    track.Tunes[c.patterns] = track.Tunes[1];
    SetBlocks(1, 1, 1);
    // Taken after SetBlocks, so the comparison covers the deletion alone, stamps and current block
    // included.
    const SongType before = Song;
    DeleteTuneNo = 1;
    DeleteBlockNo = 1;
    TuneBlock_Delete();
    EXPECT_EQ(Song, before);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Text, c.want);
    EXPECT_EQ(messages_.Messages[0].Title, "");
  }
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(views_.Calls.empty());
}

// The current track is track 1 with a single pattern of three blocks. Blocks 0 and 4 lie just
// outside 1..3, and patterns 0 and 2 just outside 1..1. Unlike the refusal to delete the last
// block, these end without a message.
TEST_F(SongEdit, ABlockOrPatternNumberThatNamesNoneDeletesNothing) {
  SetBlocks(1, 3, 1);
  const SongType before = Song;
  for (const auto& [tune, block] :
       {std::pair{1, 0}, std::pair{1, 4}, std::pair{0, 1}, std::pair{2, 1}}) {
    DeleteTuneNo = tune;
    DeleteBlockNo = block;
    TuneBlock_Delete();
  }
  EXPECT_EQ(Song, before);
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(views_.Calls.empty());
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
