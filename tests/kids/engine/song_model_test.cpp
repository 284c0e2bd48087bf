// New songs, beats between song and tunes, the beat loaders, the tune editor's hand-over, the
// duration text and the message box layout.
#include "kids/engine/song_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kids/engine/beats.h"
#include "kids/engine/choosers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_files.h"
#include "platform/folder_path.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/kids_test_env.h"
#include "tests/kids/engine/recording_kids_views.h"

using namespace totloom;

namespace {

// Checks how a song and its tunes hand beats to each other, how beats are loaded from the library,
// and what the tune editor's result does to a tune. The fixture makes scratch beat and song
// folders; the tests then work on the process-wide CurSong, so each calls NewSong before relying
// on it. Editor and message box tests put a RecordingDialogs in place that answers as told and
// notes each call. The last tests need no folders and check time text and box layout by worked
// numbers.
class SongModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::MakeFolderPath(BeatsFolder));
    ASSERT_TRUE(platform::MakeFolderPath(SongsFolder));
  }
  // A mono 11025 Hz beat of `seconds` in the library.
  void MakeBeat(const std::string& name, double seconds) {
    // The count of samples is seconds times the rate, cut to a whole number: 7 seconds give
    // 77,175.
    WaveType wave =
        MakeWave(std::vector<Sample>(static_cast<size_t>(seconds * 11025), 100), {}, 16, 11025);
    ASSERT_TRUE(SaveWaveFile(wave, BeatsFolder + name + ".wav"));
  }
  // A beat with an identity but no sound, enough for matching by name and stamp. It is static so
  // that the editor callback below can call it without capturing the fixture.
  static BeatType Named(const std::string& name, const std::string& stamp) {
    return BeatType{.Name = name, .FileStamp = stamp};
  }

  KidsTestFolder folder_;
  RecordingMessageSink sink_;
};

TEST_F(SongModelTest, NewSongTakesTheFirstFreeTitle) {
  // Empty files are enough, since a title is taken as soon as a file of that name exists.
  WriteTextFile(SongsFolder + "Untitled.QvSng", "");
  WriteTextFile(SongsFolder + "Untitled 1.QvSng", "");
  NewSong();
  EXPECT_EQ(CurSong.Title, "Untitled 2");
  EXPECT_EQ(CurSong.CreatedBy, "Your name here");
  EXPECT_EQ(CurSong.TrackCount, 2);
  // Upper is the last index, so the cells reach index 640; tracks and steps are likewise addressed
  // from 1 here.
  EXPECT_EQ(CurSong.Tracks[2].Cells.Upper(), 640);
  EXPECT_EQ(CurSong.Tracks[1].Tune.StepCount, 16);
  EXPECT_EQ(CurSong.Tracks[1].Tune.Steps[16].Volume, 100);
  EXPECT_TRUE(CurSong.Tracks[1].Tune.Picture.Blank);
  EXPECT_EQ(CurSong.Tempo, 320);
}

TEST_F(SongModelTest, StoreTuneBeatsMergesByNameWithoutCaseAndByStamp) {
  NewSong();
  KidsTuneType tune;
  InitTune(tune);
  // Row 2 differs from row 1 in case alone and shares its number. Row 3 has another stamp, so it
  // becomes beat 2. Row 4 is off, so its beat is not stored in the song.
  const struct {
    int32_t step;
    const char* name;
    const char* stamp;
    int32_t on;
    int32_t beat_no;  // after storing
  } rows[] = {
      {.step = 1, .name = "Drum", .stamp = "01/01/2020,00:00:00", .on = 1, .beat_no = 1},
      {.step = 2, .name = "DRUM", .stamp = "01/01/2020,00:00:00", .on = 1, .beat_no = 1},
      {.step = 3, .name = "drum", .stamp = "02/02/2020,00:00:00", .on = 1, .beat_no = 2},
      {.step = 4, .name = "Bell", .stamp = "", .on = 0, .beat_no = 0},
  };
  for (const auto& row : rows) {
    tune.Steps[row.step].Beat = Named(row.name, row.stamp);
    tune.Steps[row.step].On = row.on;
  }
  StoreTuneBeats(CurSong, tune);
  EXPECT_EQ(CurSong.BeatCount, 2);
  for (const auto& row : rows) {
    EXPECT_EQ(tune.Steps[row.step].BeatNo, row.beat_no) << row.step;
    // Storing moves the beat of an on step into the song and leaves just its number in the tune;
    // the off step keeps its own beat and gets number 0.
    EXPECT_EQ(tune.Steps[row.step].Beat.Name.empty(), row.on == 1) << row.step;
  }

  // Back out: an off step gets an empty beat even with a valid number.
  tune.Steps[3].On = 0;
  // Step 3 still holds number 2 from the storing above, so this shows that On is looked at as well
  // as the number.
  FetchTuneBeats(CurSong, tune);
  EXPECT_EQ(tune.Steps[1].Beat.Name, "Drum");
  EXPECT_EQ(tune.Steps[3].Beat.Name, "");
  EXPECT_TRUE(tune.Steps[3].Beat.Picture.Blank);
}

TEST_F(SongModelTest, BeatLoadersCutToFiveSecondsAndKeepNames) {
  MakeBeat("Long", 7);
  MakeBeat("Short", 3);
  BeatType beat;
  LoadBeat(beat, "long");  // the library file's case does not matter
  EXPECT_TRUE(beat.Loaded);
  // Seven seconds are cut to 5 * 11025 = 55,125 samples, and the sample list is shortened with the
  // length; the three-second beat keeps its 33,075.
  EXPECT_EQ(beat.Wave.Length, 5 * 11025);
  EXPECT_EQ(beat.Wave.Left.Upper(), 5 * 11025);
  EXPECT_EQ(beat.FileStamp.size(), 19u);
  LoadBeat(beat, "Short");
  EXPECT_EQ(beat.Wave.Length, 3 * 11025);

  // A failed LoadBeat clears the beat, even though it held "Short" a moment before.
  LoadBeat(beat, "Missing");
  EXPECT_EQ(beat.Name, "");
  EXPECT_FALSE(beat.Loaded);
  EXPECT_FALSE(beat.Picture.Present);

  BeatType gone = Named("Gone", "x");
  // ReloadBeat differs from LoadBeat on a missing file: the name stays, the wave is empty, and the
  // beat counts as loaded with a blank picture.
  ReloadBeat(gone);
  EXPECT_EQ(gone.Name, "Gone");
  EXPECT_EQ(gone.Wave.Length, 0);
  EXPECT_TRUE(gone.Loaded);
  EXPECT_TRUE(gone.Picture.Blank);

  // The path would lead back to the Short beat saved above, yet a name that steps out of the
  // folder loads nothing.
  BeatType outside = Named("../Beats/Short", "");
  ReloadBeat(outside);
  EXPECT_EQ(outside.Wave.Length, 0);

  NewSong();
  // Starts at a value that none of the calls should give, so an untouched number would show.
  int32_t number = -1;
  FindOrAddSongBeat(CurSong, "Short", number);
  EXPECT_EQ(number, 1);
  FindOrAddSongBeat(CurSong, "SHORT", number);
  EXPECT_EQ(number, 1);
  // A beat with no library file gives 0 and is not added, so the count stays at 1.
  FindOrAddSongBeat(CurSong, "Nothing", number);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(CurSong.BeatCount, 1);
}

TEST_F(SongModelTest, EditTuneOutcomes) {
  RecordingDialogs dialogs;
  NewSong();
  // expected is what EditTune returns, tune_changed whether the edit reached the caller's tune,
  // and is_new_after the flag it leaves behind.
  struct Case {
    const char* name;
    TuneEditorResult result;
    bool blank_picture;
    bool expected;
    bool tune_changed;
    bool is_new_after;
  };
  const Case cases[] = {
      {.name = "OK changed",
       .result = {.OkClicked = true, .TuneChanged = true},
       .blank_picture = false,
       .expected = true,
       .tune_changed = true,
       .is_new_after = true},
      {.name = "OK unchanged, blank picture",
       .result = {.OkClicked = true},
       .blank_picture = true,
       .expected = true,
       .tune_changed = false,
       .is_new_after = true},
      {.name = "OK unchanged, own picture",
       .result = {.OkClicked = true},
       .blank_picture = false,
       .expected = false,
       .tune_changed = false,
       .is_new_after = true},
      {.name = "Cancel",
       .result = {.TuneChanged = true},
       .blank_picture = true,
       .expected = false,
       .tune_changed = false,
       .is_new_after = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KidsTuneType tune;
    InitTune(tune);
    if (!c.blank_picture) tune.Picture = DefaultTunePic;
    dialogs.EditorResult = c.result;
    // The callback edits the shared EditedTune, not the caller's tune, so a change seen in tune
    // afterwards was copied back by EditTune.
    dialogs.Editor = [] {
      EditedTune.Steps[2].On = 1;
      EditedTune.Steps[2].Beat = Named("Snare", "s");
    };
    bool is_new = false;
    // OK on an unchanged tune still returns true when its picture is blank. Cancel returns false
    // even though the editor reports a change.
    EXPECT_EQ(EditTune(tune, is_new), c.expected);
    EXPECT_EQ(is_new, c.is_new_after);
    EXPECT_EQ(tune.Steps[2].On == 1, c.tune_changed);
    EXPECT_EQ(tune.Name, c.tune_changed ? "New" : "");
  }
  // The song is shared by the four cases, and the one accepted edit adds Snare; the edits that
  // were dropped must not add a beat.
  EXPECT_EQ(CurSong.BeatCount, 1);
  EXPECT_EQ(dialogs.Calls.front(), "EditTune: Edit Tune");
}

TEST(FormatTimeText, Examples) {
  EXPECT_EQ(FormatTimeText(0), "00");
  // 65.5 seconds are 1 minute and 5.50 seconds; 3725 are 1 hour, 2 minutes and 5 seconds, shown
  // without hundredths.
  EXPECT_EQ(FormatTimeText(65.5f), "01:05.50");
  EXPECT_EQ(FormatTimeText(3725), "1:02:05");
  EXPECT_EQ(FormatTimeText(NAN), "Error");
}

TEST(MessageBoxLayout, LeastWidthsAndHeights) {
  const MessageBoxLayout question =
      LayOutMessageBox(MessageBoxKind::Question, 100, 0, 0, 60, 60, 15);
  // The text is 100 wide and is raised to the least width of 250, whose middle is 125.
  EXPECT_EQ(question.TextWidth, 250);
  // Two buttons of 60 with 16 between them span 136, so the first starts 68 left of the middle and
  // the second 60 + 16 = 76 further on.
  EXPECT_EQ(question.FirstButtonLeft, 125 - 68);
  EXPECT_EQ(question.SecondButtonLeft, question.FirstButtonLeft + 76);
  // 250 + 8 pixels at 15 twips are 3870, so the least box width of 4000 applies.
  EXPECT_EQ(question.BoxWidthTwips, 4000);
  const MessageBoxLayout wide = LayOutMessageBox(MessageBoxKind::Message, 120, 400, 12, 80, 0, 15);
  EXPECT_EQ(wide.TextWidth, 400);
  // One button of 80 is centred under the text: 12 + 200 - 40 = 172.
  EXPECT_EQ(wide.FirstButtonLeft, 12 + 200 - 40);
  EXPECT_EQ(wide.BoxWidthTwips, (24 + 400 + 8) * 15);
  // A note of blanks counts as no note; a real one adds 24 to the height.
  EXPECT_EQ(LayOutInputBox("  ").Height, 120);
  EXPECT_EQ(LayOutInputBox("a note").Height, 144);
  EXPECT_EQ(LayOutInputBox("a note").ButtonsTop, 98);
}

TEST(MessageBoxes, WithoutDialogsToTheSinkAndClosedAnswers) {
  RecordingMessageSink sink;
  // With no dialogs in place the two lines are joined by a line break for the sink, and an empty
  // title becomes the program's name.
  ShowMessage("Hello", "there", "");
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Hello\nthere");
  EXPECT_EQ(sink.Messages[0].Title, "Totloom");
  // Nobody can answer without dialogs, so the question gives 0 and the text request an empty text.
  EXPECT_EQ(AskYesNo("Sure?", "", ""), 0);
  EXPECT_EQ(AskText("x", "Name?", "", ""), "");
  RecordingDialogs dialogs;
  dialogs.YesNoAnswer = 1;
  EXPECT_EQ(AskYesNo("Sure?", "", "Delete"), 1);
  ShowMessage("Hi", "", "");
  // With dialogs in place the message goes to them, and the empty second line is passed on as it
  // is.
  EXPECT_EQ(dialogs.Calls.back(), "ShowMessage: Hi |  | Totloom");
}

}  // namespace
