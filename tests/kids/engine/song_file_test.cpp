// Song files: the version-2 layout, the version table, round trips, the beat list tidied before
// saving, the readers of versions 1.1 and 1.0, and damaged files.
#include "kids/engine/song_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wave_records.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"
#include "tests/kids/engine/kids_test_env.h"
#include "tests/kids/engine/test_blocks.h"

using namespace totloom;

namespace {

// The right channel carries the negated value, so Sound(600, 100) has 100 on the left and -100 on
// the right. A reader or renderer that swaps the channels or copies one over the other then fails
// the sample checks, which equal channels would let through.
WaveType Sound(int32_t length, Sample value) {
  return MakeWave(std::vector<Sample>(static_cast<size_t>(length), value),
                  std::vector<Sample>(static_cast<size_t>(length), static_cast<Sample>(-value)));
}

// Every pixel gets the same colour, so a test can identify a picture by its first pixel or compare
// the whole pixel array.
PictureType Coloured(BgrColor colour) {
  PictureType picture{.Present = true};
  picture.Pixels.Write().fill(colour);
  return picture;
}

// The fastest tempo a song may have: a cell of one sample at 44,100 samples a second.
constexpr int32_t kOneSampleTempo = 60 * 44100;

// Samples are numbered from 1 up to and including Length, and the right channel is read only for
// two-channel waves. The ASSERT macros leave this helper at the first difference but do not stop
// the calling test, and what tells its failures apart.
void ExpectSameWave(const WaveType& a, const WaveType& b, const std::string& what) {
  ASSERT_EQ(a.Length, b.Length) << what;
  EXPECT_EQ(a.Channels, b.Channels) << what;
  for (int32_t i = 1; i <= a.Length; ++i) {
    ASSERT_EQ(a.Left[i], b.Left[i]) << what << " sample " << i;
    if (a.Channels == 2) {
      ASSERT_EQ(a.Right[i], b.Right[i]) << what << " sample " << i;
    }
  }
}

// Each test starts from a fresh two-track song in CurSong, a global that the save and load calls
// work on. The library folders and EmbedSongBeats are global as well, so the fixture prepares them
// before each test and puts the embedding flag back afterwards.
class SongFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::MakeFolderPath(BeatsFolder));
    ASSERT_TRUE(platform::MakeFolderPath(TunesFolder));
    ASSERT_TRUE(platform::MakeFolderPath(StarsFolder));
    ASSERT_TRUE(platform::MakeFolderPath(SongsFolder));
    // Tests that need beats stored by name clear this flag themselves, so it is set both here and
    // in TearDown. Otherwise one test's choice would carry over into the next.
    EmbedSongBeats = true;
    DefaultBeatWave = Sound(600, 100);
    NewSong();
  }
  void TearDown() override { EmbedSongBeats = true; }

  // A beat in the library, read back as the song would hold it.
  BeatType LibraryBeat(const std::string& name, int32_t length, Sample value) {
    // The wave goes through a real file in BeatsFolder, so the returned beat has the stamp and
    // sound LoadBeat produces. Tests that ignore the result call this only for the file it leaves
    // in the library.
    WaveType wave = MakeWave(std::vector<Sample>(static_cast<size_t>(length), value));
    EXPECT_TRUE(SaveWaveFile(wave, BeatsFolder + name + ".wav"));
    BeatType beat;
    LoadBeat(beat, name);
    return beat;
  }
  // Returns the beat's number, counted from 1, which is the value a step keeps in BeatNo. BeatNo 0
  // means that the step has no beat.
  static int32_t AddBeat(KidsSongType& song, BeatType beat) {
    const int32_t n = ++song.BeatCount;
    song.Beats.RedimPreserve(n);
    song.Beats[n] = std::move(beat);
    return n;
  }
  // The new track gets cells for the song's current CellCount, so that count must be set first.
  // Its tune is the default one, without a name and with 16 steps, and its waves start out empty.
  static void AddTrack(KidsSongType& song, int32_t kind) {
    const int32_t n = ++song.TrackCount;
    song.Tracks.RedimPreserve(n);
    KidsTrackType& track = song.Tracks[n];
    track.Kind = kind;
    track.Cells.Redim(song.CellCount);
    track.Audio = NewWave();
    track.TrackWave = NewWave();
    InitTune(track.Tune);
  }
  // A song that CurSong becomes before a load, to see whether the load replaced it.
  static void MarkCurSong() {
    // NewSong titles the song "Untitled", so "Before" can be seen only while no load has replaced
    // CurSong.
    NewSong();
    CurSong.Title = "Before";
  }
  static void CopyFixture(const std::string& name, const std::string& folder) {
    const std::string from = SuiteVariable("SUITE_FIXTURES") + "/kids/" + name;
    // Only the part after the slash becomes the file name: "Stars/Sun.QvSta" is written as
    // "Sun.QvSta" in the given folder. For a name without a slash, find returns npos, adding 1
    // wraps to 0, and the whole name is kept.
    WriteTextFile(folder + name.substr(name.find('/') + 1), ReadTextFile(from));
  }
  // Checks the two forms a failed load takes. If the reader names a cause, that message comes
  // first, is also returned as the Reason, and is followed by the general "Failed Loading". With
  // an empty reader_message only the general one may appear. Either way the marked song must still
  // be open with its two tracks, so a load may not touch CurSong before the whole file has been
  // accepted.
  void ExpectFailedLoading(const std::string& path, const std::string& reader_message) {
    sink_.Messages.clear();
    MarkCurSong();
    OpenSaveClass files;
    const Outcome loaded = files.Load_Song(path);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(CurSong.Title, "Before");
    EXPECT_EQ(CurSong.TrackCount, 2);
    ASSERT_FALSE(sink_.Messages.empty());
    if (!reader_message.empty()) {
      ASSERT_EQ(sink_.Messages.size(), 2u);
      EXPECT_EQ(sink_.Messages[0].Text, reader_message);
      EXPECT_EQ(sink_.Messages[0].Title, "Error Loading File");
      EXPECT_EQ(loaded.Reason, reader_message);
    } else {
      EXPECT_EQ(sink_.Messages.size(), 1u);
    }
    EXPECT_EQ(sink_.Messages.back().Text, "Failed Loading");
    EXPECT_EQ(sink_.Messages.back().Title, kProgramTitle);
  }

  // Members are built in the order declared and destroyed in reverse. The folder therefore exists
  // before path_ reads SongsFolder, and it outlives the sink and the pitch library.
  KidsTestFolder folder_;
  RecordingMessageSink sink_;
  FakePitchLibrary pitch_;
  const std::string path_ = SongsFolder + "Song.QvSng";
};

// Checks the file from both ends: the text header line by line, then the block of 32-bit values
// after "Data=", then the nine closing bytes. The final size sum leaves no byte unaccounted for.
TEST_F(SongFileTest, EmptyTwoTrackSongLayout) {
  CurSong.Title = "";
  OpenSaveClass files;
  ASSERT_TRUE(files.Save_Song(path_));
  const std::string bytes = ReadTextFile(path_);
  const size_t data = bytes.find("Data=");
  std::vector<std::string> lines;
  // Steps from one CRLF to the next and ends when at lands exactly on "Data=", which starts right
  // after the last header line.
  for (size_t at = 0; at < data;) {
    const size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "QvSng");
  EXPECT_EQ(lines[1], "File Description=Quillavant Kids Song File");
  EXPECT_EQ(lines[2], "Saved By=Totloom");
  EXPECT_EQ(lines[3], "Version=Oct2007");
  EXPECT_EQ(lines[4].rfind("Web Site=", 0), 0u);
  EXPECT_EQ(lines[5], "File Version=2");
  EXPECT_TRUE(
      std::regex_match(lines[6], std::regex(R"(Time=\d\d-[A-Z][a-z][a-z]-\d{4}/\d\d:\d\d:\d\d)")))
      << lines[6];
  // The explicit length 9 is needed because the literal begins with zero bytes, at which an
  // ordinary C string would end. It counts four zeros, CR, LF and the three letters of EOF.
  EXPECT_EQ(bytes.substr(bytes.size() - 9), std::string("\0\0\0\0\r\nEOF", 9));

  const std::vector<int32_t> values = SavedBlock(path_);
  // Values 1 to 6 are the track count 2, beat count 0, cell count 640 and tempo 320, followed by
  // the empty title, which takes up the two values 1 and 0. The creator's name therefore starts at
  // value 7.
  const std::vector<int32_t> head(values.begin() + 1, values.begin() + 7);
  EXPECT_EQ(head, (std::vector<int32_t>{2, 0, 640, 320, 1, 0}));
  BlockItems items{values, 7};
  EXPECT_EQ(items.String(), "Your name here");
  for (int track = 0; track < 2; ++track) {
    EXPECT_EQ(items.Number(), kMusicTrack);
    // The 640 cells are skipped unread. With the kind before them and the single 0 for a nameless
    // tune after them, each track here takes 642 values.
    items.At += 640;
    EXPECT_EQ(items.Number(), 0);  // a tune without a name
  }
  EXPECT_EQ(items.At, values.size());
  // Four bytes for each value, the header up to "Data=", the 5 characters of "Data=" itself and
  // the 9 closing bytes must add up to the file's size.
  EXPECT_EQ(4 * values.size() + data + 5 + 9, bytes.size());
}

TEST_F(SongFileTest, FileVersionTable) {
  OpenSaveClass files;
  ASSERT_TRUE(files.Save_Song(path_));
  const std::string saved = ReadTextFile(path_);
  const auto with_line = [&](const std::string& line) {
    std::string bytes = saved;
    const size_t at = bytes.find("File Version=2\r\n");
    // "File Version=2" and its CRLF are 16 characters, so the entire line is swapped and an empty
    // replacement removes it. Each case starts from the saved text in memory, not from the file
    // the previous case overwrote.
    bytes.replace(at, 16, line);
    return bytes;
  };
  struct Case {
    std::string line;
    bool loads;
  };
  // The version is read as a number, so 2.0 equals 2, and the key's letter case does not matter.
  // An unknown, unreadable or absent version is refused with the general message alone.
  for (const Case& c :
       {Case{.line = "File Version=2.0\r\n", .loads = true},
        Case{.line = "File Version=2\r\n", .loads = true},
        Case{.line = "file version=2\r\n", .loads = true},
        Case{.line = "File Version=3\r\n", .loads = false},
        Case{.line = "File Version=two\r\n", .loads = false}, Case{.line = "", .loads = false}}) {
    WriteTextFile(path_, with_line(c.line));
    if (c.loads) {
      MarkCurSong();
      sink_.Messages.clear();
      EXPECT_TRUE(OpenSaveClass().Load_Song(path_)) << c.line;
      // The file was saved from a new song, so "Untitled" in place of "Before" proves that the
      // load took effect.
      EXPECT_EQ(CurSong.Title, "Untitled") << c.line;
      EXPECT_TRUE(sink_.Messages.empty());
    } else {
      ExpectFailedLoading(path_, "");
    }
  }

  // A block of no tracks loads as a failure, though nothing is wrong with the file.
  CurSong.TrackCount = 0;
  CurSong.Tracks.Redim(0);
  ASSERT_TRUE(files.Save_Song(path_));
  ExpectFailedLoading(path_, "");
  // No "Data=".
  WriteTextFile(path_, "QvSng\r\nFile Version=2\r\n");
  ExpectFailedLoading(path_, "Failed to find Data");
}

// The parameter is the value of EmbedSongBeats: true stores every beat inside the song, false lets
// library beats go by name. Both must give back the same song.
class SongRoundTripTest : public SongFileTest, public ::testing::WithParamInterface<bool> {};

// Builds a song with a named tune, a nameless one, an audio track and a track of unknown kind,
// saves and reloads it, then compares it field by field. Rendering before and after the trip also
// catches differences that the field checks do not cover.
TEST_P(SongRoundTripTest, EveryTrackKindComesBack) {
  EmbedSongBeats = GetParam();
  KidsSongType& song = CurSong;
  song.Title = "Round";
  song.CreatedBy = "Tester";
  song.Tempo = 400;
  song.Tracks.Redim(0);
  song.TrackCount = 0;
  const int32_t library = AddBeat(song, LibraryBeat("Lib", 900, 1200));
  // This beat has no file in BeatsFolder, so its sound has to be stored in the song whatever the
  // parameter says. The library beat beside it is the one whose storage changes.
  const int32_t own = AddBeat(song, BeatType{.Name = "Own",
                                             .FileStamp = "03/04/2021,05:06:07",
                                             .Wave = Sound(800, -700),
                                             .Picture = Coloured(0x123456),
                                             .Loaded = true});
  AddTrack(song, kMusicTrack);
  KidsTuneType& tune = song.Tracks[1].Tune;
  tune.Name = "Walk";
  tune.CreatedBy = "Me";
  tune.FileStamp = "01/01/2020,00:00:00";
  tune.Picture = Coloured(0xABCDEF);
  tune.StepCount = 4;
  tune.Steps.Redim(4);
  // The columns are On, PitchShift, Duration, Volume and BeatNo. The third step is off but still
  // has settings of its own, since a step that is silent must come back with them too.
  const int32_t values[4][5] = {{1, 0, 100, 100, library},
                                {1, 3, 150, 80, own},
                                {0, -2, 50, 100, own},
                                {1, 0, 100, 120, library}};
  for (int32_t s = 1; s <= 4; ++s) {
    KidsStepType& step = tune.Steps[s] = NewStep();
    const int32_t* v = values[s - 1];
    step.On = v[0];
    step.PitchShift = v[1];
    step.Duration = v[2];
    step.Volume = v[3];
    step.BeatNo = v[4];
  }
  // An erased cell sits between painted ones because kCellErased is a value of its own that must
  // survive the trip.
  for (int32_t c = 1; c <= 12; ++c) song.Tracks[1].Cells[c] = c == 6 ? kCellErased : kCellPainted;
  AddTrack(song, kMusicTrack);  // its tune has no name
  song.Tracks[2].Cells[3] = kCellPainted;
  AddTrack(song, kAudioTrack);
  // At tempo 400 a cell lasts 60 x 44100 / 400 = 6615 samples. Three cells make 19845, so this
  // sound ends 155 samples into the last of its four painted cells, and the render covers audio
  // that stops inside a cell.
  song.Tracks[3].Audio = Sound(20000, 300);
  for (int32_t c = 2; c <= 5; ++c) song.Tracks[3].Cells[c] = kCellPainted;
  AddTrack(song, 7);  // a kind of no content
  // Painting the very last cell shows that the cells of an unknown kind are stored in full. If
  // they were cut short, this mark would be lost.
  song.Tracks[4].Cells[640] = kCellPainted;

  // Keeps the expected values, as CurSong itself is overwritten by MarkCurSong and the load
  // further down.
  const KidsSongType original = CurSong;
  // The song has been edited directly, so the flag is lowered before the reference render is
  // taken.
  CurSong.SongWaveReady = false;
  RenderSong();
  const WaveType rendered = CurSong.SongWave;
  ASSERT_GT(rendered.Length, 0);

  ASSERT_TRUE(OpenSaveClass().Save_Song(path_));
  // Beats go by name only while they stay outside and the library holds them.
  const std::vector<int32_t> block = SavedBlock(path_);
  BlockItems items{block};
  // Skips the five values before the title. The two reads that follow pass over the title and the
  // creator, which leaves the first beat's name and then its flag: 1 when the sound follows, 0
  // when only the name is stored.
  items.At = 5;
  items.String();
  items.String();
  EXPECT_EQ(items.String(), "Lib");
  EXPECT_EQ(items.Number(), EmbedSongBeats ? 1 : 0);

  MarkCurSong();
  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  EXPECT_TRUE(sink_.Messages.empty());
  const KidsSongType& read = CurSong;
  EXPECT_EQ(read.Title, "Round");
  EXPECT_EQ(read.CreatedBy, "Tester");
  EXPECT_EQ(read.Tempo, 400);
  EXPECT_EQ(read.CellCount, 640);
  EXPECT_FALSE(read.SongWaveReady);
  ASSERT_EQ(read.BeatCount, 2);
  for (int32_t b = 1; b <= 2; ++b) {
    EXPECT_EQ(read.Beats[b].Name, original.Beats[b].Name);
    EXPECT_EQ(read.Beats[b].FileStamp, original.Beats[b].FileStamp);
    EXPECT_EQ(read.Beats[b].Picture.Pixels.Read(), original.Beats[b].Picture.Pixels.Read());
    // Holds for both parameter values: a beat stored by name is fetched from the library during
    // the load, so its sound, picture and stamp match as well.
    EXPECT_TRUE(read.Beats[b].Loaded);
    ExpectSameWave(read.Beats[b].Wave, original.Beats[b].Wave, read.Beats[b].Name);
  }
  ASSERT_EQ(read.TrackCount, 4);
  for (int32_t t = 1; t <= 4; ++t) {
    EXPECT_EQ(read.Tracks[t].Kind, original.Tracks[t].Kind);
    for (int32_t c = 1; c <= 640; ++c) {
      ASSERT_EQ(read.Tracks[t].Cells[c], original.Tracks[t].Cells[c]) << t << " cell " << c;
    }
  }
  const KidsTuneType& walk = read.Tracks[1].Tune;
  EXPECT_EQ(walk.Name, "Walk");
  EXPECT_EQ(walk.CreatedBy, "Me");
  EXPECT_EQ(walk.FileStamp, "01/01/2020,00:00:00");
  EXPECT_EQ(walk.Picture.Pixels.Read(), original.Tracks[1].Tune.Picture.Pixels.Read());
  ASSERT_EQ(walk.StepCount, 4);
  for (int32_t s = 1; s <= 4; ++s) {
    const int32_t* v = values[s - 1];
    const KidsStepType& step = walk.Steps[s];
    EXPECT_EQ(
        (std::vector<int32_t>{step.On, step.PitchShift, step.Duration, step.Volume, step.BeatNo}),
        std::vector<int32_t>(v, v + 5));
  }
  EXPECT_EQ(read.Tracks[2].Tune.Name, "");
  // A nameless tune is saved as a single 0 without its steps, so the reader supplies the default
  // tune of 16 steps.
  EXPECT_EQ(read.Tracks[2].Tune.StepCount, 16);
  ExpectSameWave(read.Tracks[3].Audio, original.Tracks[3].Audio, "audio");

  RenderSong();
  ExpectSameWave(CurSong.SongWave, rendered, "song");
}

// Bool() yields false and true, so the test runs once with library beats outside the song and once
// with all beats inside.
INSTANTIATE_TEST_SUITE_P(BeatsInsideAndOutside, SongRoundTripTest, ::testing::Bool());

// A beat is identified by its name, ignoring case, together with its stamp. The purge merges equal
// beats, drops those no music track's step refers to, and renumbers the steps to match the
// shortened list.
TEST_F(SongFileTest, PurgeKeepsTheBeatsStepsUse) {
  KidsSongType& song = CurSong;
  const auto beat = [](const std::string& name, const std::string& stamp) {
    return BeatType{.Name = name, .FileStamp = stamp, .Wave = NewWave(), .Loaded = true};
  };
  AddBeat(song, beat("Drum", "A"));     // 1
  AddBeat(song, beat("drum", "A"));     // 2: the same beat as 1
  AddBeat(song, beat("Drum", "B"));     // 3: another stamp, another beat
  AddBeat(song, beat("Unused", "A"));   // 4: dropped
  AddBeat(song, beat("OffOnly", "A"));  // 5: an off step keeps it
  AddBeat(song, beat("", ""));          // 6: used though nameless
  AddTrack(song, kAudioTrack);
  song.Tracks[3].Tune.Steps[1].BeatNo = 4;  // an audio track's steps do not count
  KidsTuneType& tune = song.Tracks[1].Tune;
  // Beats 1 and 2 merge into 1. Beat 3 moves to 2, and with beat 4 gone, 5 becomes 3 and 6 becomes
  // 4. The numbers 1, 2, 3, 5, 6, 0 thus turn into 1, 1, 2, 3, 4, 0, where 0 still means no beat.
  const int32_t numbers[] = {1, 2, 3, 5, 6, 0};
  for (int32_t s = 1; s <= 6; ++s) {
    tune.Steps[s].On = s == 4 ? 0 : 1;
    tune.Steps[s].BeatNo = numbers[s - 1];
  }
  song.Tracks[2].Tune.Steps[1].On = 1;
  song.Tracks[2].Tune.Steps[1].BeatNo = 6;

  PurgeSongBeats(song);
  ASSERT_EQ(song.BeatCount, 4);
  EXPECT_EQ(song.Beats[1].Name, "Drum");
  EXPECT_EQ(song.Beats[2].FileStamp, "B");
  EXPECT_EQ(song.Beats[3].Name, "OffOnly");
  EXPECT_EQ(song.Beats[4].Name, "");
  const int32_t expected[] = {1, 1, 2, 3, 4, 0};
  for (int32_t s = 1; s <= 6; ++s) EXPECT_EQ(tune.Steps[s].BeatNo, expected[s - 1]) << s;
  // A second track shares beat 6, so renumbering has to reach every music track and not just the
  // one where the beat was first met.
  EXPECT_EQ(song.Tracks[2].Tune.Steps[1].BeatNo, 4);

  // Nothing to tidy: the list stays as it is.
  PurgeSongBeats(song);
  // Running the purge on its own result changes nothing, so saving a song repeatedly does not
  // disturb its beat numbers.
  EXPECT_EQ(song.BeatCount, 4);
}

// A stored tune name followed by 0 asks for the tune from TunesFolder. The lookup ignores case and
// takes over the library's spelling. A missing tune, or a name containing a path, gives the
// default tune instead of failing the load.
TEST_F(SongFileTest, Version2TunesFromTheLibrary) {
  LibraryBeat("Kick", 700, 50);
  InitTune(LoadedTune);
  LoadedTune.Steps[2].On = 1;
  LoadBeat(LoadedTune.Steps[2].Beat, "Kick");
  // Save_Tune receives only a path and writes the global LoadedTune, so that has to be filled in
  // first. Steps in a library tune hold the beat itself, while steps in a song hold a number into
  // the song's list.
  ASSERT_TRUE(TunOpnSavClass().Save_Tune(TunesFolder + "Lib Tune.QvTun"));

  SongBody body;
  // The block opens with 3 tracks, 0 beats, 640 cells and tempo 320. The beat count checked after
  // the load is nevertheless 1, because the library tune brings "Kick" into the song's list.
  for (const int32_t value : {3, 0, 640, 320}) body.Number(value);
  body.String("Library");
  body.String("");
  for (const char* name : {"lib tune", "Missing", "../Tunes/Lib Tune"}) {
    body.Number(kMusicTrack);
    body.Cells({kCellPainted, kCellPainted, kCellPainted, kCellPainted}, 640);
    body.Number(1);
    body.String(name);
    body.Number(0);  // the tune is taken from the library
  }
  WriteTextFile(path_, OldSongFile("2", body.Done()));
  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  ASSERT_EQ(CurSong.TrackCount, 3);
  EXPECT_EQ(CurSong.CellCount, 640);
  EXPECT_EQ(CurSong.Tracks[1].Cells[4], kCellPainted);
  ASSERT_EQ(CurSong.BeatCount, 1);
  EXPECT_EQ(CurSong.Beats[1].Name, "Kick");
  const KidsTuneType& tune = CurSong.Tracks[1].Tune;
  EXPECT_EQ(tune.Name, "Lib Tune");
  EXPECT_EQ(tune.Steps[2].BeatNo, 1);
  EXPECT_EQ(tune.Steps[1].BeatNo, 0);
  for (const int32_t t : {2, 3}) {
    EXPECT_EQ(CurSong.Tracks[t].Tune.Name, "");
    EXPECT_EQ(CurSong.Tracks[t].Tune.StepCount, 16);
  }
}

// No program names a library tune in a song, but a damaged song may name one on thousands of
// tracks: the tune is read once, and only the first track holds its rendered cycle.
TEST_F(SongFileTest, ALibraryTuneNamedByManyTracksIsReadOnce) {
  LibraryBeat("Kick", 700, 50);
  InitTune(LoadedTune);
  LoadedTune.Steps[2].On = 1;
  LoadBeat(LoadedTune.Steps[2].Beat, "Kick");
  // A cycle of 50 samples is easy to recognise: finding that length in track 1 shows the cycle was
  // read from the tune file. The other two tracks get the steps and the beat number but an empty
  // wave that is not ready.
  LoadedTune.TuneWave = Sound(50, 7);
  LoadedTune.TuneWaveReady = true;
  ASSERT_TRUE(TunOpnSavClass().Save_Tune(TunesFolder + "Lib Tune.QvTun"));

  SongBody body;
  for (const int32_t value : {3, 0, 640, 320}) body.Number(value);
  body.String("");
  body.String("");
  for (const char* name : {"Lib Tune", "LIB TUNE", "lib tune"}) {
    body.Number(kMusicTrack);
    body.Cells({kCellPainted}, 640);
    body.Number(1);
    body.String(name);
    body.Number(0);  // the tune is taken from the library
  }
  WriteTextFile(path_, OldSongFile("2", body.Done()));
  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  ASSERT_EQ(CurSong.BeatCount, 1);
  EXPECT_TRUE(CurSong.Tracks[1].Tune.TuneWaveReady);
  EXPECT_EQ(CurSong.Tracks[1].Tune.TuneWave.Length, 50);
  for (const int32_t t : {2, 3}) {
    const KidsTuneType& tune = CurSong.Tracks[t].Tune;
    EXPECT_EQ(tune.Name, "Lib Tune");
    ASSERT_EQ(tune.StepCount, 16);
    EXPECT_EQ(tune.Steps[2].On, 1);
    EXPECT_EQ(tune.Steps[2].BeatNo, 1);
    EXPECT_FALSE(tune.TuneWaveReady);
    EXPECT_EQ(tune.TuneWave.Length, 0);
  }
}

// In this layout a track has one beat for its whole tune, so loading gives that beat's number to
// each step. The four tracks cover a beat and tune stored inside, both taken from the libraries,
// neither present, and audio.
TEST_F(SongFileTest, Version11) {
  LibraryBeat("Kick", 700, 50);
  CopyFixture("Stars/Sun.QvSta", StarsFolder);
  OldSong song{.Tempo = 300, .Title = "Old", .CreatedBy = "Kid"};
  song.Tracks.push_back(
      OldTrack{.Kind = 0,
               .Cells = {1, 0, 2},
               .BeatFlag = 1,
               .BeatName = "Own",
               .BeatStored = 1,
               .BeatStamp = "s",
               .BeatWave = Sound(10, 5),
               .BeatColour = 0x00FF00,
               .TuneFlag = 1,
               .TuneName = "Stored",
               .TuneStored = 1,
               .TuneStamp = "t",
               .TuneCreatedBy = "c",
               .TuneColour = 0xFF,
               .Steps = {{.On = 1, .PitchShift = 2, .Unused = 37, .Volume = 90},
                         {.On = 0, .PitchShift = 0, .Unused = -4, .Volume = 100}}});
  song.Tracks.push_back(OldTrack{.Kind = 0,
                                 .Cells = {0, 1, 1},
                                 .BeatFlag = 1,
                                 .BeatName = "kick",
                                 .BeatStored = 0,
                                 .TuneFlag = 1,
                                 .TuneName = "Sun",
                                 .TuneStored = 0});
  song.Tracks.push_back(OldTrack{.Kind = 0, .Cells = {0, 0, 0}});
  song.Tracks.push_back(OldTrack{.Kind = 1, .Cells = {1, 1, 1}, .Audio = Sound(50, 9)});
  WriteTextFile(path_, OldSongFile("1.1", SongBodyV11(song)));

  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  EXPECT_TRUE(sink_.Messages.empty());
  EXPECT_EQ(CurSong.Title, "Old");
  EXPECT_EQ(CurSong.Tempo, 300);
  // Track 1's stored "Own" becomes beat 1 and track 2's "kick", found in the library despite its
  // case, becomes beat 2. The other tracks add none.
  ASSERT_EQ(CurSong.BeatCount, 2);
  EXPECT_EQ(CurSong.Beats[1].Name, "Own");
  EXPECT_EQ(CurSong.Beats[1].Picture.Pixels.Read()[0], 0x00FF00u);
  EXPECT_EQ(CurSong.Beats[2].Wave.Length, 700);
  const KidsTuneType& stored = CurSong.Tracks[1].Tune;
  EXPECT_EQ(stored.Name, "Stored");
  EXPECT_EQ(stored.CreatedBy, "c");
  ASSERT_EQ(stored.StepCount, 2);
  EXPECT_EQ(stored.Steps[1].PitchShift, 2);
  EXPECT_EQ(stored.Steps[1].Volume, 90);
  for (int32_t s = 1; s <= 2; ++s) {
    // The old steps carry 37 and -4 in a field that the reader ignores, so both steps come out
    // with a duration of 100.
    EXPECT_EQ(stored.Steps[s].Duration, 100);
    EXPECT_EQ(stored.Steps[s].BeatNo, 1);
  }
  const KidsTuneType& star = CurSong.Tracks[2].Tune;
  ASSERT_EQ(star.StepCount, 3);
  EXPECT_EQ(star.CreatedBy, "Star maker");
  EXPECT_EQ(star.Steps[3].BeatNo, 2);
  const KidsTuneType& none = CurSong.Tracks[3].Tune;
  EXPECT_EQ(none.Name, "");
  ASSERT_EQ(none.StepCount, 16);
  EXPECT_EQ(none.Steps[1].BeatNo, 0);
  EXPECT_EQ(CurSong.Tracks[4].Audio.Length, 50);
  EXPECT_EQ(CurSong.Tracks[4].Cells[3], 1);
}

// Here tracks give their beat and tune by name alone, so everything except the audio comes from
// the library folders.
TEST_F(SongFileTest, Version10) {
  LibraryBeat("Kick", 700, 50);
  CopyFixture("Stars/Sun.QvSta", StarsFolder);
  CopyFixture("Stars/Moon.QvSta", StarsFolder);
  OldSong song{.Title = "Oldest"};
  song.Tracks.push_back(
      OldTrack{.Kind = 0, .Cells = {1, 1}, .BeatName = "Kick", .TuneName = "Sun"});
  song.Tracks.push_back(
      OldTrack{.Kind = 0, .Cells = {0, 1}, .BeatName = "Nope", .TuneName = "Moon"});
  song.Tracks.push_back(OldTrack{.Kind = 1, .Cells = {1, 0}, .Audio = Sound(30, 4)});
  song.Tracks.push_back(
      OldTrack{.Kind = 0, .Cells = {0, 0}, .BeatName = "KICK", .TuneName = "../Stars/Sun"});
  WriteTextFile(path_, OldSongFile("1", SongBodyV10(song)));

  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  ASSERT_EQ(CurSong.TrackCount, 4);
  // "Kick" and "KICK" share one entry, and the unknown "Nope" gets none, which leaves the steps of
  // track 2 with beat number 0.
  ASSERT_EQ(CurSong.BeatCount, 1);
  EXPECT_EQ(CurSong.Beats[1].Name, "Kick");
  EXPECT_EQ(CurSong.Tracks[1].Tune.StepCount, 3);
  EXPECT_EQ(CurSong.Tracks[1].Tune.Steps[2].BeatNo, 1);
  EXPECT_EQ(CurSong.Tracks[2].Tune.StepCount, 4);
  EXPECT_EQ(CurSong.Tracks[2].Tune.Steps[1].BeatNo, 0);
  EXPECT_EQ(CurSong.Tracks[3].Audio.Length, 30);
  EXPECT_EQ(CurSong.Tracks[4].Tune.StepCount, 16);  // no star tune outside the folder
  // Beat and tune are resolved separately: the tune's name was refused, but the default tune that
  // replaces it still plays the track's beat.
  EXPECT_EQ(CurSong.Tracks[4].Tune.Steps[1].BeatNo, 1);
}

// Changes one value at a time in a good file and expects each load to fail with the reader's own
// message and leave the open song alone. The loop at the end puts accepted tempos through the same
// patching, which shows that it is the value that gets refused.
TEST_F(SongFileTest, DamagedFilesLeaveTheOpenSong) {
  CurSong.Tracks[1].Tune.Name = "T";
  AddBeat(CurSong, BeatType{.Name = "Own", .Wave = Sound(40, 3), .Loaded = true});
  // Saving tidies the beat list, so without a step that refers to it the beat would be dropped and
  // the offsets below would point at other data.
  CurSong.Tracks[1].Tune.Steps[1].BeatNo = 1;
  ASSERT_TRUE(OpenSaveClass().Save_Song(path_));
  const std::string whole = ReadTextFile(path_);
  const size_t data = whole.find("Data=") + 5;
  const auto with_value = [&](size_t index, int32_t value) {
    std::string bytes = whole;
    // Overwrites the four bytes of one value and keeps the file's length, so nothing else in the
    // file changes. memcpy is used because the block need not start at an aligned address.
    std::memcpy(bytes.data() + data + 4 * index, &value, 4);
    return bytes;
  };
  // Values: 1 TrackCount, 2 BeatCount, 3 CellCount, 5..6 title ("Untitled": 5 values from 5),
  // then the creator, then beat 1: its name "Own" (4 values), its flag, its stamp (2 values) and
  // its wave.
  const size_t beat = 5 + 5 + 7;
  // The beat starts at value 5 + 5 + 7 = 17 and its wave at 17 + 4 + 1 + 2 = 24. That puts the
  // wave's rate at value 27 and its Length at 28.
  const size_t wave = beat + 4 + 1 + 2;
  // Ties the hand-counted offsets to the real file: if the layout or the default texts change,
  // this stops the test before the cases damage the wrong values.
  ASSERT_EQ(SavedBlock(path_)[wave + 4], 40);  // the wave's Length
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {.bytes = whole.substr(0, whole.size() - 200), .message = "Input past end of file"},
      {.bytes = with_value(0, -2), .message = "Input past end of file"},
      {.bytes = with_value(1, 1000000), .message = "Subscript out of range"},
      {.bytes = with_value(1, -1), .message = "Subscript out of range"},
      {.bytes = with_value(2, -1), .message = "Subscript out of range"},
      {.bytes = with_value(2, 1000000), .message = "Subscript out of range"},
      {.bytes = with_value(3, -640), .message = "Subscript out of range"},
      // Cells a track of no program has: a song without cells would hold a track and its tune
      // for every value of the file.
      {.bytes = with_value(3, 0), .message = "Subscript out of range"},
      {.bytes = with_value(3, 639), .message = "Subscript out of range"},
      {.bytes = with_value(3, 641), .message = "Subscript out of range"},
      {.bytes = with_value(wave, 1000000), .message = "Subscript out of range"},
      {.bytes = with_value(wave + 4, 1000000), .message = "Subscript out of range"},
      // Tempos below the slider's: a song of hours, or one that runs backwards.
      {.bytes = with_value(4, 1), .message = "Subscript out of range"},
      {.bytes = with_value(4, -1), .message = "Subscript out of range"},
      {.bytes = with_value(4, 159), .message = "Subscript out of range"},
      // Tempos at which a cell would last less than one sample.
      {.bytes = with_value(4, kOneSampleTempo + 1), .message = "Subscript out of range"},
      {.bytes = with_value(4, 2147483647), .message = "Subscript out of range"},
      // A stored beat's rate that no WAVE file of the program has.
      {.bytes = with_value(wave + 3, 2147483647), .message = "Subscript out of range"},
      {.bytes = with_value(wave + 3, 10000000), .message = "Subscript out of range"},
      {.bytes = with_value(wave + 3, 1), .message = "Subscript out of range"},
      {.bytes = with_value(wave + 3, 48000), .message = "Subscript out of range"},
  };
  for (const Case& c : cases) {
    WriteTextFile(path_, c.bytes);
    ExpectFailedLoading(path_, c.message);
  }
  // The slider's own ends load, and faster songs down to a sample a cell.
  for (const int32_t tempo : {160, 640, 641, 700, kOneSampleTempo}) {
    WriteTextFile(path_, with_value(4, tempo));
    ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
    EXPECT_EQ(CurSong.Tempo, tempo);
  }
}

// An 80 KB song of 20,000 tracks without cells: each track's default tune held 16 steps, and
// the song grew to gigabytes before it was shown.
TEST_F(SongFileTest, ASongOfTracksWithoutCellsIsRefused) {
  WriteTextFile(path_, ReadTextFile(SuiteVariable("SUITE_FIXTURES") +
                                    "/fuzz/kids_song/tracks_without_cells"));
  ExpectFailedLoading(path_, "Subscript out of range");
  // The same in the older versions.
  OldSong song{.CellCount = 0, .Title = "Old"};
  // Three default tracks are enough here, since the refusal comes from the cell count of 0 and not
  // from the number of tracks.
  song.Tracks.resize(3);
  WriteTextFile(path_, OldSongFile("1.1", SongBodyV11(song)));
  ExpectFailedLoading(path_, "Subscript out of range");
  WriteTextFile(path_, OldSongFile("1.0", SongBodyV10(song)));
  ExpectFailedLoading(path_, "Subscript out of range");
}

// The older versions' tempos are checked as the current version's.
TEST_F(SongFileTest, AnOldSongWithATempoNoProgramWroteIsRefused) {
  struct Case {
    int32_t tempo;
    bool loads;
  };
  const Case cases[] = {
      {.tempo = 1, .loads = false},
      {.tempo = -1, .loads = false},
      {.tempo = 159, .loads = false},
      {.tempo = 700, .loads = true},
      {.tempo = kOneSampleTempo + 1, .loads = false},
  };
  for (const Case& c : cases) {
    // Both old layouts are built from the same song, so they share one set of tempo limits: 159 is
    // refused, 700 loads, and one above kOneSampleTempo is refused again.
    OldSong song{.Tempo = c.tempo, .Title = "Old", .CreatedBy = "Kid"};
    song.Tracks.push_back(OldTrack{.Kind = 1, .Cells = {1, 1, 1}, .Audio = Sound(50, 9)});
    for (const std::string& file :
         {OldSongFile("1.1", SongBodyV11(song)), OldSongFile("1.0", SongBodyV10(song))}) {
      WriteTextFile(path_, file);
      if (c.loads) {
        ASSERT_TRUE(OpenSaveClass().Load_Song(path_)) << c.tempo;
        EXPECT_EQ(CurSong.Tempo, c.tempo);
      } else {
        ExpectFailedLoading(path_, "Subscript out of range");
      }
    }
  }
}

// A song stored faster than the slider goes keeps its tempo: its cells last 60 / 700 seconds,
// 3780 samples, in the song's render. An audio track of one second painted on cells 1..3 and
// 10..12 plays its first three cells' worth from cell 1 and again from cell 10.
TEST_F(SongFileTest, ASongStoredFasterThanTheSliderRendersAtItsOwnTempo) {
  // 60 x 44100 / 700 = 3780 exactly, so no rounding enters the sample positions below.
  constexpr int32_t kCell = 3780;
  CurSong.Tempo = 700;
  CurSong.Tracks[1].Kind = kAudioTrack;
  CurSong.Tracks[1].Audio = Sound(44100, 1000);
  for (const int32_t c : {1, 2, 3, 10, 11, 12}) CurSong.Tracks[1].Cells[c] = kCellPainted;
  ASSERT_TRUE(OpenSaveClass().Save_Song(path_));
  MarkCurSong();
  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  ASSERT_EQ(CurSong.Tempo, 700);
  EXPECT_EQ(CellOffset(1, 700), kCell);
  RenderSong();
  const WaveType& song = CurSong.SongWave;
  // The render ends with the last painted cell, at 12 x 3780 = 45360 samples, and not at the end
  // of the song's 640 cells.
  ASSERT_EQ(song.Length, 12 * kCell);
  EXPECT_EQ(SongFirstCell, 1);
  for (int32_t i = 1; i <= song.Length; ++i) {
    // Sound is expected in samples 1 to 11340 and 34021 to 45360. If the audio ran on from cell 1
    // instead of restarting at cell 10, it would end at sample 44100 and the last 1260 samples
    // would be silent.
    const bool sounding = i <= 3 * kCell || i > 9 * kCell;
    ASSERT_EQ(song.Left[i], sounding ? 1000 : 0) << i;
    ASSERT_EQ(song.Right[i], sounding ? -1000 : 0) << i;
  }
}

TEST_F(SongFileTest, NamesReachNothingOutsideTheLibraries) {
  // The file must really exist: joined to the folder, "../Beats/Kick" would lead straight to it,
  // so an empty wave shows that the name was refused and not merely missing.
  LibraryBeat("Kick", 700, 50);
  SongBody body;
  for (const int32_t value : {1, 1, 640, 320}) body.Number(value);
  body.String("");
  body.String("");
  body.String("../Beats/Kick");
  body.Number(0);  // by name from the library
  body.Number(kMusicTrack);
  body.Cells({1, 1}, 640);
  body.Number(0);
  WriteTextFile(path_, OldSongFile("2", body.Done()));
  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  ASSERT_EQ(CurSong.BeatCount, 1);
  // The song still names the beat the library lacks; it sounds as silence.
  EXPECT_EQ(CurSong.Beats[1].Name, "../Beats/Kick");
  EXPECT_EQ(CurSong.Beats[1].Wave.Length, 0);
}

// No program writes a library beat twice, but a damaged list may name one thousands of times:
// the sound is loaded once, and again only for a step that plays another entry of it.
TEST_F(SongFileTest, ALibraryBeatNamedAgainIsLoadedWhenAStepPlaysIt) {
  LibraryBeat("Kick", 700, 50);
  SongBody body;
  for (const int32_t value : {1, 3, 640, 320}) body.Number(value);
  body.String("");
  body.String("");
  for (const char* name : {"Kick", "KICK", "Kick"}) {
    body.String(name);
    body.Number(0);  // by name from the library
  }
  body.Number(kMusicTrack);
  body.Cells({1, 1}, 640);
  body.Number(0);
  WriteTextFile(path_, OldSongFile("2", body.Done()));
  ASSERT_TRUE(OpenSaveClass().Load_Song(path_));
  ASSERT_EQ(CurSong.BeatCount, 3);
  EXPECT_TRUE(CurSong.Beats[1].Loaded);
  EXPECT_EQ(CurSong.Beats[1].Wave.Length, 700);
  for (const int32_t b : {2, 3}) {
    EXPECT_FALSE(CurSong.Beats[b].Loaded);
    EXPECT_EQ(CurSong.Beats[b].Wave.Length, 0);
  }
  EXPECT_EQ(CurSong.Beats[2].Name, "KICK");

  KidsStepType first = NewStep();
  first.On = 1;
  first.BeatNo = 1;
  KidsStepType again = first;
  again.BeatNo = 2;
  // Rendering a step that plays entry 2 has to fetch that entry's sound on demand. The result must
  // equal entry 1's, and the entry stays loaded afterwards.
  ExpectSameWave(RenderSongStep(again), RenderSongStep(first), "the beat named again");
  EXPECT_TRUE(CurSong.Beats[2].Loaded);
  EXPECT_EQ(CurSong.Beats[2].Wave.Length, 700);
}

// Tries two targets that cannot be written, a folder bearing the file's name and a path whose
// parent folder does not exist. Each save must return a failure, leave the blocking folder in
// place and not alter the song saved earlier.
TEST_F(SongFileTest, AFailedSaveIsReturnedAndTheOldFileStays) {
  ASSERT_TRUE(OpenSaveClass().Save_Song(path_));
  const std::string before = ReadTextFile(path_);
  const std::string folder_in_the_way = SongsFolder + "Folder.QvSng";
  ASSERT_TRUE(platform::MakeFolderPath(folder_in_the_way));
  const Outcome saved = OpenSaveClass().Save_Song(folder_in_the_way);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(saved.Reason.empty());
  EXPECT_TRUE(platform::IsFolder(folder_in_the_way));
  EXPECT_FALSE(OpenSaveClass().Save_Song(SongsFolder + "No such folder/Song.QvSng"));
  EXPECT_EQ(ReadTextFile(path_), before);
}

}  // namespace
