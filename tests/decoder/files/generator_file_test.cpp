// Generator files: written by Save_Music and Save_Generator, read by the readers of versions 2
// and 2.1.
#include <gtest/gtest.h>

#include <cstring>

#include "decoder/files/generator_readers.h"
#include "decoder/files/open_save_class.h"
#include "instrument_codec/instrument_list_layout.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/test_files.h"

namespace {

// Writes generator files, through the save methods or byte by byte, and reads them back with the
// readers of versions 2 and 2.1. A file holds a head, a count of four bytes after "Data=", one
// block per instrument and a footer; the first block's envelope also carries the password and
// description. Save_Music takes its data from the global Music and Save_Generator from
// TransferMusic, so tests fill these before saving. The damaged files show what a reader keeps
// when data is short, of an older version or closed with another password.
class GeneratorFileTest : public ::testing::Test {
 protected:
  // The target is passed by value: the caller's copy stays as it was, and a test can start from
  // filled fields to see which of them the file overwrites.
  MusicType Read(const std::string& path, MusicType target = MusicType{}) {
    EXPECT_TRUE(ReadGeneratorData21(target, path, progress_));
    return target;
  }

  // Stamps are new at every read: the expected instrument takes those read.
  static void ExpectSameBesidesStamps(const InstrumentType& read, const InstrumentType& written) {
    // Compared with the instrument as it comes back out of a list, not as it was built, because
    // the list is the form the file stores.
    InstrumentType expected = AfterListRoundTrip(written);
    EXPECT_GE(read.InstrumentStamp, 1);
    EXPECT_LE(read.InstrumentStamp, 1001);
    expected.InstrumentStamp = read.InstrumentStamp;
    // Bounded by both counts, so a read with too few sources fails in the comparison below and not
    // by an index out of range.
    for (int j = 1; j <= expected.SoundSourceCount && j <= read.SoundSourceCount; ++j) {
      EXPECT_GE(read.SoundSources[j].ChangeStamp, 1);
      EXPECT_LE(read.SoundSources[j].ChangeStamp, 1001);
      expected.SoundSources[j].ChangeStamp = read.SoundSources[j].ChangeStamp;
    }
    EXPECT_EQ(read, expected);
  }

  ScopedTempDir dir_;
  // It is passed to no call: messages raised while it exists end up here.
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
};

TEST_F(GeneratorFileTest, EveryStandardInstrumentRoundTripsWithAndWithoutAPassword) {
  for (const char* password : {"", "Tansy4"}) {
    SCOPED_TRACE(password);
    Music = MusicOf(StandardInstrumentNames(), password, "All of them");
    const std::string path = dir_.File("all.QvGen");
    OpenSaveClass files(progress_);
    ASSERT_TRUE(files.Save_Music(path));
    const std::string bytes = ReadTextFile(path);
    EXPECT_EQ(bytes.rfind("QvGen\r\nFile Description=Ostinex Source File\r\n", 0), 0u);
    // An empty password is skipped, since find would report it at position 0 of any text.
    if (*password) {
      EXPECT_EQ(bytes.find(password), std::string::npos);
    }

    // Saving reported to the same recorder, so its calls are dropped to leave those of the read.
    progress_.Calls.clear();
    const MusicType read = Read(path);
    EXPECT_EQ(progress_.Calls,
              (std::vector<std::string>{"info: Loading Generator file " + path, "show",
                                        "status:  Opening file", "status:  Reading Data", "hide"}));
    EXPECT_EQ(read.Password, password);
    EXPECT_EQ(read.Description, "All of them");
    ASSERT_EQ(read.InstrumentCount, Music.InstrumentCount);
    for (int i = 1; i <= read.InstrumentCount; ++i) {
      SCOPED_TRACE(Music.Instruments[i].Name);
      ExpectSameBesidesStamps(read.Instruments[i], Music.Instruments[i]);
    }
  }
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(GeneratorFileTest, SaveGeneratorWritesTransferMusicAndEmptiesIt) {
  TransferMusic = MusicOf({"graph", "noise"}, "pw", "moved");
  // A copy is kept because saving empties TransferMusic, and the comparison at the end needs the
  // instruments.
  const MusicType written = TransferMusic;
  const std::string path = dir_.File("t.QvGen");
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Save_Generator(path));
  EXPECT_EQ(TransferMusic.InstrumentCount, 0);
  EXPECT_EQ(TransferMusic.Instruments.Upper(), 0);
  EXPECT_EQ(TransferMusic.Description, "");
  EXPECT_EQ(TransferMusic.Password, "");
  const MusicType read = Read(path);
  ASSERT_EQ(read.InstrumentCount, 2);
  ExpectSameBesidesStamps(read.Instruments[2], written.Instruments[2]);
}

TEST_F(GeneratorFileTest, NoInstrumentsKeepTheTargetsPasswordAndDescription) {
  Music = MusicType{.Description = "not stored", .Password = "not stored"};
  const std::string path = dir_.File("none.QvGen");
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Save_Music(path));
  const std::string bytes = ReadTextFile(path);
  // The eight zero bytes are the count, 0, followed by the four that open the footer. With no
  // block there is no envelope either, so neither password nor description is in the file and the
  // target keeps its own.
  EXPECT_EQ(bytes.substr(bytes.find("Data=") + 5), std::string(8, '\0') + "\r\nEOF");
  MusicType target;
  target.Password = "kept";
  target.Description = "kept too";
  const MusicType read = Read(path, target);
  EXPECT_EQ(read.InstrumentCount, 0);
  EXPECT_EQ(read.Password, "kept");
  EXPECT_EQ(read.Description, "kept too");
}

// A version 2.0 list: no InstrumentVolume, so list positions 5 and 6 are gone.
LongLst VersionTwoList(const InstrumentType& instrument) {
  EncDecClass codec;
  // ConvertInstToLongLst takes no instrument as an argument; it reads the global WorkInstrument,
  // which must be set first.
  WorkInstrument = instrument;
  LongLst v21;
  codec.ConvertInstToLongLst(v21);
  LongLst v20(v21.Upper() - 2);
  v20[1] = kListVersion20;
  for (int64_t i = 2; i <= 4; ++i) v20[i] = v21[i];
  // Everything behind the gap moves down by two: position 7 lands on 5, and the last one fills the
  // shorter list exactly.
  for (int64_t i = 7; i <= v21.Upper(); ++i) v20[i - 2] = v21[i];
  return v20;
}

TEST_F(GeneratorFileTest, VersionTwoListsReadWithVolume100) {
  InstrumentType quiet = StandardInstrument("graph-morph");
  // A volume other than 100 shows that the reader supplies its own value for what the old list
  // lacks.
  quiet.InstrumentVolume = 40;
  EncDecClass codec;
  LongLst closed;
  codec.ListClose(VersionTwoList(quiet), "pw", closed);
  std::string bytes = ContainerHead("QvGen");
  AppendLong(bytes, 1);
  AppendBlock(bytes, Envelope(closed, "pw", "old"));
  AppendFooter(bytes);
  const std::string path = dir_.File("v2.QvGen");
  WriteTextFile(path, bytes);

  MusicType read;
  ASSERT_TRUE(ReadGeneratorData20(read, path, progress_));
  ASSERT_EQ(read.InstrumentCount, 1);
  EXPECT_EQ(read.Instruments[1].InstrumentVolume, 100);
  quiet.InstrumentVolume = 100;
  ExpectSameBesidesStamps(read.Instruments[1], quiet);

  // The 2.1 reader finds no instrument of its version there.
  MusicType other;
  // The read still succeeds and keeps a place for the instrument, but leaves it without sources.
  // Success alone therefore does not mean that every list was understood.
  ASSERT_TRUE(ReadGeneratorData21(other, path, progress_));
  EXPECT_EQ(other.Instruments[1].SoundSourceCount, 0);
}

TEST_F(GeneratorFileTest, AMissingBlockKeepsWhatWasReadAndTheAnnouncedCount) {
  Music = MusicOf({"graph", "volpan", "sine"}, "", "cut");
  const std::string path = dir_.File("cut.QvGen");
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Save_Music(path));
  const std::string bytes = ReadTextFile(path);
  const std::string cut_path = dir_.File("cut2.QvGen");
  // The file ends just after the second block.
  const std::string end = std::string(4, '\0') + "\r\nEOF";
  WriteTextFile(cut_path, bytes.substr(0, bytes.size() - end.size() - 4 * 3));

  MusicType read;
  EXPECT_FALSE(ReadGeneratorData21(read, cut_path, progress_));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Filed to find Data");
  EXPECT_EQ(sink_.Messages[0].Title, "Error Loading File");
  // The count stays as announced although the third instrument was not read. Its place exists but
  // is empty, so a caller who goes by the count can still index it.
  EXPECT_EQ(read.InstrumentCount, 3);
  ExpectSameBesidesStamps(read.Instruments[1], Music.Instruments[1]);
  EXPECT_EQ(read.Instruments[3].SoundSourceCount, 0);
}

// A count no file of its size can hold (each block takes at least its own count) fails as a
// missing block before anything is allotted: thousands of empty instruments would take seconds.
TEST_F(GeneratorFileTest, ACountTheFileCannotHoldAllotsNothing) {
  Music = MusicOf({"graph"}, "", "one");
  const std::string path = dir_.File("one.QvGen");
  ASSERT_TRUE(OpenSaveClass(progress_).Save_Music(path));
  std::string bytes = ReadTextFile(path);
  const int32_t count = 32767;
  // Overwrites the count in place, just behind the five characters of "Data=", so the file keeps
  // its length. At four bytes or more per block, 32767 blocks would need at least 131068 bytes.
  std::memcpy(bytes.data() + bytes.find("Data=") + 5, &count, 4);
  WriteTextFile(path, bytes);

  MusicType read;
  EXPECT_FALSE(ReadGeneratorData21(read, path, progress_));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Filed to find Data");
  // Unlike the cut file, which keeps its announced count, this one leaves the count at 0, in step
  // with the array that was never sized.
  EXPECT_EQ(read.InstrumentCount, 0);
  EXPECT_EQ(read.Instruments.Upper(), 0);
}

// A refused key counts towards the scrambler's process-wide refusals, so each wrong-password
// case runs in a process of its own.
TEST_F(GeneratorFileTest, ListsClosedWithAnotherPasswordComeBackEmpty) {
  // The child's exit code is the whole result: it is 0 only if the read succeeds, the first
  // instrument opens with the envelope's password and the second comes back without sources. The
  // refused one still gets a stamp of 1 or more, so it counts as a present but empty instrument.
  // The empty pattern accepts whatever the child prints.
  EXPECT_EXIT(
      {
        std::string bytes = ContainerHead("QvGen");
        AppendLong(bytes, 2);
        AppendBlock(bytes,
                    Envelope(ClosedInstrument(StandardInstrument("graph"), "right"), "right", "d"));
        AppendBlock(bytes, ClosedInstrument(StandardInstrument("volpan"), "wrong"));
        AppendFooter(bytes);
        const std::string path = dir_.File("wrong.QvGen");
        WriteTextFile(path, bytes);
        MusicType read;
        const bool ok = static_cast<bool>(ReadGeneratorData21(read, path, progress_));
        const bool right = read.Instruments[1].SoundSourceCount == 1;
        const bool refused =
            read.Instruments[2].SoundSourceCount == 0 && read.Instruments[2].InstrumentStamp >= 1;
        std::exit(ok && right && refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
