// Old music files taken whole: instruments of versions 0, 1.1 and 1.2, their timing and texts,
// master beats, and Load_Music and merging of the file class.
#include <gtest/gtest.h>

#include "decoder/files/generator_readers.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/app_error.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/common/suite_variable.h"
#include "tests/decoder/files/old_file_writer.h"
#include "tests/decoder/files/test_files.h"

using namespace platform;

namespace {

// One entry for a test file, an aggregate so that tests can list entries in braces. Write puts
// them into the file in the order listed.
struct Key {
  std::string Section;
  std::string Name;
  std::string Value;
};

// Write makes a file on disk, LoadOld reads it with a reader of its own, and MessageTexts gives
// what the sink gathered meanwhile. The sink gathers across loads, so a test that checks the
// messages of a later load clears it first.
class OldMusicTest : public ::testing::Test {
 protected:
  // An old music file of these keys, with the sources given for instrument 1.
  std::string Write(const std::vector<Key>& keys, const std::vector<SoundSourceType>& sources = {},
                    OldKeySet set = OldKeySet::V11) {
    // The counter gives each file of a test its own name (music1.mus, music2.mus), so a second
    // Write does not overwrite a file that is still in use.
    const std::string path = dir_.File("music" + std::to_string(++files_) + ".mus");
    OpenSaveClassOld writer(progress_);
    writer.MusDb_WriteHeader(path);
    for (const Key& key : keys) writer.MusDb_PutEntry(key.Section, key.Name, key.Value);
    // The vector counts from 0 and the file's sound sources from 1, so sources[0] is written as
    // source 1. No source count is written here: a test with several sources must give "No of
    // Beats" among its keys.
    for (std::size_t m = 0; m < sources.size(); ++m) {
      PutOldSoundSource(writer, 1, static_cast<int32_t>(m) + 1, sources[m], set);
    }
    // The file is closed before its path is handed back, because callers load it straight away.
    writer.MusDb_Close(1);
    return path;
  }

  // The music comes back even when loading reported an error, so tests can check both what was
  // kept and the messages.
  MusicType LoadOld(const std::string& path) {
    MusicType music;
    OpenSaveClassOld old(progress_);
    old.Load_Music_Old(path, music);
    return music;
  }

  // Takes the first source of a standard instrument (sources count from 1) and sets its place in
  // time, so that a test can work out the instrument's length.
  static SoundSourceType Source(const char* name, float start = 0, float duration = 0.5f) {
    SoundSourceType s = StandardInstrument(name).SoundSources[1];
    s.StartTime = start;
    s.Duration = duration;
    return s;
  }

  // Joins title and text with ": ", so a message without a title begins with a bare ": ", as in ":
  // Failed Loading".
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const MsgRequest& m : sink_.Messages) texts.push_back(m.Title + ": " + m.Text);
    return texts;
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
  int files_ = 0;
};

// The closing message of an old file's load. Where tests check the messages of LoadOld it is
// expected last, after an error message too, so a failed load still runs to its end.
const std::string kClosing =
    "Old Quillavant file loaded: Only Instrument is loaded\r\nOpen with Brimvale to load Music "
    "Cycles";

TEST_F(OldMusicTest, InstrumentsOfVersionOneOne) {
  const std::string path = Write({{"General", "File Version", "1.1"},
                                  {"General", "No of Mix Beats", "1"},
                                  {"Mix1-G", "No of Beats", "2"},
                                  {"Mix1-G", "Name", "Bell"},
                                  {"Mix1-G", "Color", "255"}},
                                 {Source("graph", 0.5f, 2), Source("sine", 1, 1.5f)});
  const MusicType music = LoadOld(path);
  ASSERT_EQ(music.InstrumentCount, 1);
  const InstrumentType& bell = music.Instruments[1];
  EXPECT_EQ(bell.Name, "Bell");
  EXPECT_EQ(bell.InstrumentColor, 255);
  EXPECT_EQ(bell.SoundSourceCount, 2);
  EXPECT_EQ(bell.InstrumentMark, 1);
  EXPECT_EQ(bell.InstrumentVolume, 100);
  // Both sources end at the same moment, 0.5 + 2 and 1 + 1.5, so the length is that end, 2.5, and
  // not the sum of the durations, 3.5.
  EXPECT_EQ(bell.InstrumentLength, 2.5);
  EXPECT_EQ(bell.SoundSources[2].GeneratorKind, GeneratorKind_Sine);
  // The file holds no timing entries, so the ticks and the master beat count are the reader's own
  // values.
  EXPECT_EQ(music.TotalTicks, 4000);
  EXPECT_EQ(music.MasterBeatCount, 83);
  EXPECT_EQ(music.Folder, dir_.Path());
  // The file has no description texts either: each of the eight lines reads as "x", and they are
  // joined by line breaks.
  EXPECT_EQ(music.Description, "x\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kClosing});
}

TEST_F(OldMusicTest, SourceCountsNamesAndColours) {
  struct Case {
    std::vector<Key> keys;
    int16_t sources;
    std::string name;
    int32_t color;
  };
  // Counts of 1 to 20 are the accepted range as tested at its edges: 20 is kept, while 0 and 21
  // fall back to one source without refusing the file. A missing name reads as "*" and a missing
  // colour as 1.
  const Case cases[] = {
      {.keys = {{"Mix1-G", "No of Beats", "0"}}, .sources = 1, .name = "*", .color = 1},
      {.keys = {{"Mix1-G", "No of Beats", "21"}}, .sources = 1, .name = "*", .color = 1},
      {.keys = {{"Mix1-G", "No of Beats", "20"}, {"Mix1-G", "Name", "n"}},
       .sources = 20,
       .name = "n",
       .color = 1},
  };
  // Every source has entries of its own, as in the files a program wrote.
  std::vector<Key> own_entries;
  // Without these sections the count of 20 would be refused as beyond what the file holds, as
  // CountsBeyondTheSectionsHeldAreRefused shows, and the upper edge could not be tested.
  for (int32_t m = 1; m <= 20; ++m) {
    own_entries.push_back({"Mix1-Beat" + std::to_string(m), "Active", "1"});
  }
  for (const Case& c : cases) {
    std::vector<Key> keys = c.keys;
    keys.insert(keys.begin(), {"General", "File Version", "1.1"});
    keys.insert(keys.end(), own_entries.begin(), own_entries.end());
    const MusicType music = LoadOld(Write(keys));
    // No case gives "No of Mix Beats", so this also shows that a missing instrument count means
    // one.
    ASSERT_EQ(music.InstrumentCount, 1);
    EXPECT_EQ(music.Instruments[1].SoundSourceCount, c.sources);
    EXPECT_EQ(music.Instruments[1].Name, c.name);
    EXPECT_EQ(music.Instruments[1].InstrumentColor, c.color);
  }
}

TEST_F(OldMusicTest, VersionZeroSharesEffectsAndColoursByNameLengthAndCount) {
  // There is no "File Version" entry, which makes this a version 0 file; its instrument section is
  // "Mix1-General" where version 1.1 has "Mix1-G".
  const std::vector<Key> keys = {{"Mix1-General", "No of Beats", "2"},
                                 {"Mix1-General", "Name", "Drum"},
                                 {"Mix1-Beat1", "Eqliz", "1,5,6,7"},
                                 {"Mix1-Beat1", "OpSq", "2,1,3,4"},
                                 {"Mix1-Beat2", "Eqliz", "0,-9"}};
  const MusicType music = LoadOld(Write(keys));
  ASSERT_EQ(music.InstrumentCount, 1);
  const InstrumentType& drum = music.Instruments[1];
  // Source 2 asks for an inactive equaliser with "0,-9" but gets the levels and the active state
  // of source 1's "1,5,6,7".
  EXPECT_EQ(drum.SoundSources[2].Equalizers[1].Levels, drum.SoundSources[1].Equalizers[1].Levels);
  EXPECT_EQ(drum.SoundSources[2].Equalizers[1].Active, 1);
  // The order number is not shared: source 1 takes 2 from the start of its "OpSq", and source 2,
  // which has no such entry, gets 1.
  EXPECT_EQ(drum.SoundSources[1].Equalizers[1].OrderNo, 2);
  EXPECT_EQ(drum.SoundSources[2].Equalizers[1].OrderNo, 1);
  EXPECT_EQ(music.Description, "");

  // The same entries in a second file must give the same colour, so it comes from the content and
  // not from chance or the file's name.
  const MusicType again = LoadOld(Write(keys));
  EXPECT_EQ(again.Instruments[1].InstrumentColor, drum.InstrumentColor);
  std::vector<Key> renamed = keys;
  // Index 1 is the "Name" entry, so the order of the keys above matters. "Drun" is as long as
  // "Drum", so the difference in colour must come from the letters.
  renamed[1].Value = "Drun";
  EXPECT_NE(LoadOld(Write(renamed)).Instruments[1].InstrumentColor, drum.InstrumentColor);
}

TEST_F(OldMusicTest, VersionsAndTiming) {
  LoadOld(Write({{"General", "File Version", "1.0"}}));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kClosing});

  EXPECT_EQ(
      LoadOld(Write({{"General", "File Version", "1.1"}, {"General", "No of Mix Beats", "0"}}))
          .Instruments.Upper(),
      0);

  const MusicType timed = LoadOld(Write({{"General", "File Version", "1.2"},
                                         {"General", "Total Duration", "1000.5"},
                                         {"General", "Tick Time", "0.5"},
                                         {"General", "Master Beat Ticks", "10"},
                                         {"General", "No of Mix Beats", "0"}}));
  // The duration of 1000.5 comes back as 100, and the rest follows from that value: 100 / 0.5 =
  // 200 ticks, and 200 / 10 = 20 master beats.
  EXPECT_EQ(timed.TotalDuration, 100);
  EXPECT_EQ(timed.TickTime, 0.5f);
  EXPECT_EQ(timed.TotalTicks, 200);
  EXPECT_EQ(timed.MasterBeatCount, 20);

  sink_.Messages.clear();
  // The master beat count is ticks divided by this entry, so 0 ends in a reported division error,
  // not a crash, and the closing message still follows.
  LoadOld(Write({{"General", "File Version", "1.2"}, {"General", "Master Beat Ticks", "0"}}));
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Load File Error: Division by zero", kClosing}));

  // A negative count, and one beyond the instruments the file holds entries for (here none):
  // thousands of instruments from defaults would take minutes and gigabytes.
  for (const char* count : {"-1", "2", "30000"}) {
    SCOPED_TRACE(count);
    sink_.Messages.clear();
    const MusicType refused =
        LoadOld(Write({{"General", "File Version", "1.1"}, {"General", "No of Mix Beats", count}}));
    EXPECT_EQ(refused.InstrumentCount, 0);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Load File Error: Subscript out of range", kClosing}));
  }
  // Instruments with entries of their own load, the rest of their values from defaults.
  EXPECT_EQ(LoadOld(Write({{"General", "File Version", "1.1"},
                           {"General", "No of Mix Beats", "3"},
                           {"Mix1-G", "Name", "a"},
                           {"Mix2-Beat1", "Active", "1"},
                           {"Mix3-G", "Color", "5"}}))
                .InstrumentCount,
            3);
}

// Damaged files that would make instruments and sources from defaults, kilobytes each, for a few
// bytes of the file: the first (220 KB) grew to hundreds of megabytes.
TEST_F(OldMusicTest, CountsBeyondTheSectionsHeldAreRefused) {
  const MusicType many =
      LoadOld(SuiteVariable("SUITE_FIXTURES") + "/fuzz/old_music_file/instruments_from_defaults");
  EXPECT_EQ(many.InstrumentCount, 0);
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Load File Error: Subscript out of range", kClosing}));

  // Twenty sources of which only two have entries of their own.
  for (const OldKeySet set : {OldKeySet::V11, OldKeySet::V0}) {
    sink_.Messages.clear();
    const bool zero = set == OldKeySet::V0;
    // Sections "Mix1-Beat10" and "Mix1-Beat2Ef" stand for sources 10 and 2, so an effects section
    // counts as an entry of its source too. Two sources held against a count of 20 is refused in
    // both layouts.
    const MusicType sources =
        LoadOld(Write({{"General", "File Version", zero ? "0" : "1.1"},
                       {zero ? "Mix1-General" : "Mix1-G", "No of Beats", "20"},
                       {"Mix1-Beat10", "Active", "1"},
                       {"Mix1-Beat2Ef", "x", "1"}}));
    // The instrument itself exists, but the refusal comes before any source is counted in it.
    EXPECT_EQ(sources.Instruments[1].SoundSourceCount, 0);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Load File Error: Subscript out of range", kClosing}));
  }
}

// Each version written whole and loaded: every instrument and source as written, field by field.
TEST_F(OldMusicTest, EachVersionWrittenWholeLoadsAsWritten) {
  struct Case {
    const char* version;
    int32_t total_ticks;
    const char* description;
  };
  const Case cases[] = {
      {.version = "0", .total_ticks = 4000, .description = ""},
      {.version = "1.1", .total_ticks = 4000, .description = "Demo music\r\nmade by insfiletool"},
      {.version = "1.2", .total_ticks = 1000, .description = "Demo music\r\nmade by insfiletool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string path = dir_.File(std::string("demo") + c.version + ".mus");
    WriteOldDemoMusic(c.version, path, progress_);
    const MusicType music = LoadOld(path);
    // The expected instruments must be built with the same version flag as the file, since version
    // 0 sources hold fewer effects.
    const std::vector<InstrumentType> written = OldDemoInstruments(c.version == std::string("0"));
    // This must stop the test on a mismatch, because the loop below indexes the loaded instruments
    // by the number written.
    ASSERT_EQ(music.InstrumentCount, static_cast<int16_t>(written.size()));
    EXPECT_EQ(music.TotalTicks, c.total_ticks);
    EXPECT_EQ(music.Description, c.description);
    for (std::size_t i = 0; i < written.size(); ++i) {
      const InstrumentType& read = music.Instruments[static_cast<int64_t>(i) + 1];
      EXPECT_EQ(read.Name, written[i].Name);
      EXPECT_EQ(read.InstrumentVolume, 100);
      // The first instrument has colour 255 and the second 255 << 8 = 65280. Version 0 is left out
      // because its file carries no colours.
      if (c.version != std::string("0")) EXPECT_EQ(read.InstrumentColor, 255 << (8 * i));
      ASSERT_EQ(read.SoundSourceCount, written[i].SoundSourceCount);
      for (int16_t m = 1; m <= read.SoundSourceCount; ++m) {
        SCOPED_TRACE(m);
        const SoundSourceType& r = read.SoundSources[m];
        // Values an old file cannot carry are taken from the source read, so the comparison below
        // covers what the file does hold.
        SoundSourceType w = AsReadBack(written[i].SoundSources[m], r);
        if (c.version == std::string("0")) {
          // Version 0 effect keys read back as the source tests show, key by key.
          w.Equalizers = r.Equalizers;
          w.Echos = r.Echos;
          w.Wows = r.Wows;
          w.Reverses = r.Reverses;
        }
        // In version 0 the four lists copied above compare with themselves, so this line checks
        // the remaining fields there.
        EXPECT_EQ(r, w);
      }
    }
  }
}

TEST_F(OldMusicTest, AnErrorPartWayKeepsTheInstrumentsBeforeIt) {
  const std::string path = Write({{"General", "File Version", "1.1"},
                                  {"General", "No of Mix Beats", "2"},
                                  {"Mix1-G", "Name", "first"},
                                  {"Mix2-G", "Name", "second"},
                                  {"Mix2-Beat1Ef", "Echo", "1;1,1,0,2,1|1|1|1|1|1"}});
  const MusicType music = LoadOld(path);
  // The count stays at 2 although the second instrument broke off: its name was read before the
  // faulty "Echo" entry of its first source.
  ASSERT_EQ(music.InstrumentCount, 2);
  EXPECT_EQ(music.Instruments[1].Name, "first");
  EXPECT_EQ(music.Instruments[1].SoundSourceCount, 1);
  EXPECT_EQ(music.Instruments[2].Name, "second");
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Load File Error: Subscript out of range", kClosing}));
}

TEST_F(OldMusicTest, AFileThatIsNoOldMusicFileReadsFromTheDefaults) {
  const std::string path = dir_.File("other.txt");
  WriteTextFile(path, "just some text, no entries");
  const MusicType music = LoadOld(path);
  // Text without entries is no error: the missing version, counts and name all take their
  // defaults, giving one instrument with one source.
  ASSERT_EQ(music.InstrumentCount, 1);
  EXPECT_EQ(music.Instruments[1].SoundSourceCount, 1);
  EXPECT_EQ(music.Instruments[1].Name, "*");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kClosing});
}

TEST_F(OldMusicTest, MasterBeats) {
  const std::string path = Write({{"Cycle2", "Master3-Nos", "3"},
                                  {"Cycle2", "Master3-Beat", "12,24"},
                                  {"Voice-2", "Master1-Pich", "500"},
                                  {"Voice-2", "Master1-Beat", "1001"}});
  OpenSaveClassOld old(progress_);
  ASSERT_TRUE(old.MusDb_Open(path));
  // The numbers are steps that add up: 12, then 12 + 24 = 36, and 36 again for the third beat,
  // which has no number. The leading element equals the last position.
  EXPECT_EQ(old.ReadMasterBeat(2, 3), (NumberedArray<int32_t>{36, 12, 36, 36}));
  // A negative number reads section "Voice-2" instead of a cycle, and the array then starts with
  // the "Pich" value. Without "Master1-Nos" there is one beat, and 1001 comes back as 1.
  EXPECT_EQ(old.ReadMasterBeat(-2, 1), (NumberedArray<int32_t>{500, 1}));
  EXPECT_EQ(old.ReadMasterBeat(0, 1), (NumberedArray<int32_t>{1, 1}));
}

TEST_F(OldMusicTest, LoadMusicTakesOldAndCurrentFilesIntoTransferMusic) {
  OpenSaveClass files(progress_);
  // Load_Music writes to the global TransferMusic and Save_Music writes out the global Music, so
  // the test sets both. The text "before" lets it see that the load replaced the old content.
  TransferMusic = MusicType{.Description = "before"};
  // No "File Version" line: an old music file.
  ASSERT_TRUE(
      files.Load_Music(Write({{"General", "File Version", "1.1"}, {"Mix1-G", "Name", "old"}})));
  EXPECT_EQ(TransferMusic.Instruments[1].Name, "old");
  EXPECT_EQ(TransferMusic.Description, "x\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx");

  Music = MusicOf({"graph", "volpan"}, "", "current");
  const std::string current = dir_.File("current.QvGen");
  ASSERT_TRUE(files.Save_Music(current));
  sink_.Messages.clear();
  ASSERT_TRUE(files.Load_Music(current));
  EXPECT_EQ(TransferMusic.InstrumentCount, 2);
  EXPECT_EQ(TransferMusic.Description, "current");
  EXPECT_TRUE(sink_.Messages.empty());

  // Version 2.5 is read by neither reader.
  std::string later = ReadTextFile(current);
  // The 16 is the length of "File Version=2.1". If the saved version ever changes, find fails and
  // replace throws, so the test cannot pass on an unaltered file.
  later.replace(later.find("File Version=2.1"), 16, "File Version=2.5");
  const std::string later_path = dir_.File("later.QvGen");
  WriteTextFile(later_path, later);
  EXPECT_FALSE(files.Load_Music(later_path));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{": Failed Loading"});
  EXPECT_EQ(TransferMusic.Description, "current");

  // A first instrument without sources refuses the whole file.
  Music = MusicOf({"graph"}, "", "empty first");
  // The count and the array are emptied together so that they agree. Saving accepts such an
  // instrument; it is loading that refuses it and leaves TransferMusic as it was.
  Music.Instruments[1].SoundSourceCount = 0;
  Music.Instruments[1].SoundSources.Redim(0);
  ASSERT_TRUE(files.Save_Music(current));
  EXPECT_FALSE(files.Load_Music(current));
  EXPECT_EQ(TransferMusic.Description, "current");
}

TEST_F(OldMusicTest, MergingAppendsEveryInstrument) {
  OpenSaveClass files(progress_);
  Music = MusicOf({"graph", "volpan", "sine"}, "", "three");
  const std::string path = dir_.File("three.QvGen");
  ASSERT_TRUE(files.Save_Music(path));
  Music = MusicOf({"noise", "wav"}, "", "two");
  // Merging adds to Music itself, not to TransferMusic: the two instruments present keep places 1
  // and 2, and the file's three follow as 3 to 5 in their order.
  ASSERT_TRUE(files.LoadAndMerge_Instrument(path));
  ASSERT_EQ(Music.InstrumentCount, 5);
  EXPECT_EQ(Music.Instruments[3].Name, "graph");
  EXPECT_EQ(Music.Instruments[5].Name, "sine");

  EXPECT_FALSE(files.LoadAndMerge_Instrument(Write({{"General", "File Version", "1.1"}})));
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{
                ": Can not merge a old file.\r\nOpen that file and save it before merging.",
                ": Failed to merge file"}));
  EXPECT_EQ(Music.InstrumentCount, 5);
}

// Records each pick and answers from a script.
class FakeChooser final : public ItemChooser {
 public:
  ChooserAnswer Choose(int32_t select_mode, const std::vector<ChooserItem>& instruments) override {
    Modes.push_back(select_mode);
    // Items holds the list of the latest pick, while Modes grows with each one, so tests can count
    // the picks.
    Items = instruments;
    return Answer;
  }
  std::vector<int32_t> Modes;
  std::vector<ChooserItem> Items;
  // Left at its default, the answer acts as a cancelled pick.
  ChooserAnswer Answer;
};

TEST_F(OldMusicTest, SingleLoadsAskTheChooserOnlyWhenThereIsAChoice) {
  FakeChooser chooser;
  OpenSaveClass files(progress_, &chooser);
  const std::string one = dir_.File("one.QvGen");
  Music = MusicOf({"two-sources"}, "", "one");
  ASSERT_TRUE(files.Save_Music(one));
  const std::string two = dir_.File("two.QvGen");
  Music = MusicOf({"graph", "volpan"}, "", "two");
  ASSERT_TRUE(files.Save_Music(two));

  TransferMusic = MusicType{};
  // The file's one instrument has two sources, but an instrument is being loaded, so there is
  // nothing to choose.
  ASSERT_TRUE(files.Load_MixBeat(one));
  EXPECT_TRUE(chooser.Modes.empty());
  ASSERT_EQ(TransferMusic.InstrumentCount, 1);
  EXPECT_EQ(TransferMusic.Instruments[1].Name, "two-sources");
  EXPECT_EQ(TransferMusic.Instruments[1].InstrumentMark, 1);

  // Cancelled: nothing changes and nothing is said.
  EXPECT_FALSE(files.Load_MixBeat(two));
  EXPECT_EQ(chooser.Modes, std::vector<int32_t>{1});
  ASSERT_EQ(chooser.Items.size(), 2u);
  // Items counts from 0 while the answer's InstSelected counts from 1, so "volpan" is item 1 here
  // and is picked with 2 below.
  EXPECT_EQ(chooser.Items[1].Name, "volpan");
  EXPECT_EQ(TransferMusic.Instruments[1].Name, "two-sources");
  EXPECT_TRUE(sink_.Messages.empty());

  chooser.Answer = ChooserAnswer{.OKClicked = true, .InstSelected = 2};
  ASSERT_TRUE(files.Load_MixBeat(two));
  EXPECT_EQ(TransferMusic.Instruments[1].Name, "volpan");

  // One instrument of two sources still asks which source.
  chooser.Answer = ChooserAnswer{.OKClicked = true, .InstSelected = 1, .SndSrcSelected = 2};
  // Load_OneBeat replaces the sources of the instrument in TransferMusic and leaves its name,
  // which this marker shows.
  TransferMusic.Instruments[1].Name = "kept";
  ASSERT_TRUE(files.Load_OneBeat(one));
  // Picking an instrument asks with mode 1 and picking a source with mode 2. The cancelled pick is
  // counted as well.
  EXPECT_EQ(chooser.Modes, (std::vector<int32_t>{1, 1, 2}));
  EXPECT_EQ(chooser.Items[0].SourceCount, 2);
  ASSERT_EQ(TransferMusic.Instruments[1].SoundSourceCount, 1);
  // The chosen second source lands at place 1, as the instrument's single source; its start time
  // tells which one was taken.
  EXPECT_EQ(TransferMusic.Instruments[1].SoundSources[1].StartTime, 0.25f);
  EXPECT_EQ(TransferMusic.Instruments[1].Name, "kept");

  const std::string old = Write({{"General", "File Version", "1.1"}});
  EXPECT_FALSE(files.Load_OneBeat(old));
  // The sink was not cleared in this test, so the exact list also shows that the loads before this
  // one gave no message.
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{
                ": Can not load Sound Source form an old file.\r\nOpen that file and save it "
                "before loading.",
                ": Failed to Load Sound Source"}));
}

}  // namespace
