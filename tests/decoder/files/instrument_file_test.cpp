// Instrument files as Save_MusicUser writes them, read back value by value without the file
// class.
#include <gtest/gtest.h>

#include <cstring>

#include "decoder/files/music_type.h"
#include "decoder/files/open_save_class.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/test_files.h"

namespace {

// Saves four standard instruments, then takes the bytes apart with a small block reader and the
// codec, so a mistake shared by saving and loading would still show. LongAt and BlocksOf cut the
// data part into counted lists; the test strips each list's header, opens the list with the
// password and compares it with a copy of Music taken before the save. Data passes through the
// globals Music, WorkInstrument and TransferMusic.
int32_t LongAt(const std::string& bytes, std::size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

struct Block {
  std::size_t offset;  // of its count
  LongLst values;      // 0..count, element 0 set to 0
};

// The blocks after the count at data, each as the file holds it.
std::vector<Block> BlocksOf(const std::string& bytes, std::size_t data, int32_t blocks) {
  std::vector<Block> out;
  std::size_t at = data + 4;
  for (int32_t b = 0; b < blocks; ++b) {
    const int32_t count = LongAt(bytes, at);
    Block block{.offset = at, .values = LongLst(count)};
    for (int32_t i = 1; i <= count; ++i) block.values[i] = LongAt(bytes, at + 4 * i);
    // A block is its count and then that many values, 4 bytes each: a count of 3 moves on by 16
    // bytes.
    at += 4 * (static_cast<std::size_t>(count) + 1);
    out.push_back(std::move(block));
  }
  // What is left must be exactly the footer, a zero Long and the end text, so a block count that
  // is off shows up here.
  EXPECT_EQ(bytes.substr(at), std::string(4, '\0') + "\r\nEOF");
  return out;
}

class InstrumentFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
};

TEST_P(InstrumentFileTest, EveryValueReadsBackWithoutTheFileClass) {
  const std::string password = GetParam();
  const std::vector<std::string> names = {"graph", "two-sources", "wav", "synth"};
  Music = MusicOf(names, password, "Strings and bells");
  const MusicType before = Music;
  const std::string path = dir_.File("out.qvins");
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Save_MusicUser(path));
  // The save stamps a copy, so Music itself has to come through unchanged.
  EXPECT_EQ(Music.Instruments[1], before.Instruments[1]);

  const std::string bytes = ReadTextFile(path);
  const std::string head =
      "QvIns\r\nFile Description=Quillavant Instrument File\r\nSaved By=Ostinex\r\n"
      "Version=Aug2005\r\nWeb Site=";
  ASSERT_EQ(bytes.substr(0, head.size()), head);
  const std::size_t version = bytes.find("\r\nFile Version=2.1\r\nTime=");
  ASSERT_NE(version, std::string::npos);
  // The marker is 7 characters long. The version text found above has 25, so version + 25 is where
  // the time begins.
  const std::size_t data = bytes.find("\r\nData=") + 7;
  // "Time=dd-MMM-yyyy/hh:mm:ss"
  EXPECT_EQ(data - (version + 25), 20u + 7u);
  ASSERT_EQ(LongAt(bytes, data), 4);

  // A header block comes before the four instruments, hence five blocks for a count of 4.
  const std::vector<Block> blocks = BlocksOf(bytes, data, 5);
  EncDecClass codec;
  std::string pass_txt;
  std::string rem_txt;
  LongLst reply;
  LongLst header = blocks[0].values;
  codec.MiscHeaderReadnStrip(header, pass_txt, rem_txt, reply);
  EXPECT_EQ(pass_txt, password.empty() ? "No Password used" : "");
  EXPECT_EQ(rem_txt, "Strings and bells");
  EXPECT_EQ(reply, LongLst(10));
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(names[static_cast<std::size_t>(i - 1)]);
    LongLst block = blocks[static_cast<std::size_t>(i)].values;
    codec.MiscHeaderReadnStrip(block, pass_txt, rem_txt, reply);
    EXPECT_EQ(pass_txt, names[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(rem_txt, "");
    LongLst list;
    codec.ListOpen(reply, password, list);
    // The converted instrument is left in the global WorkInstrument.
    codec.ConvertLongLstToInst(list);
    const InstrumentType read = WorkInstrument;
    InstrumentType expected = AfterListRoundTrip(before.Instruments[i]);
    // The file holds fixed stamps, -1 for the instrument and 0 for its sources, in place of those
    // in memory.
    expected.InstrumentStamp = -1;
    for (int j = 1; j <= expected.SoundSourceCount; ++j) expected.SoundSources[j].ChangeStamp = 0;
    EXPECT_EQ(read, expected);
  }
  // Searching for an empty string would succeed at position 0, so that case is left out.
  if (!password.empty()) {
    EXPECT_EQ(bytes.find(password), std::string::npos);
  }

  // The stamped copy stays in TransferMusic.
  EXPECT_EQ(TransferMusic.InstrumentCount, 4);
  EXPECT_EQ(TransferMusic.Instruments[2].InstrumentStamp, -1);
  EXPECT_EQ(TransferMusic.Instruments[2].SoundSources[2].ChangeStamp, 0);
}

INSTANTIATE_TEST_SUITE_P(Passwords, InstrumentFileTest, ::testing::Values("", "Tansy4"));

}  // namespace
