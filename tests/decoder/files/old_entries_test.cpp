// The entry store of old music files: its byte layout, the one-pass scan, the circular lookup
// and the entry writer.
#include <gtest/gtest.h>

#include <regex>

#include "decoder/files/open_save_class_old.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/decoder/files/test_files.h"

namespace {

// One entry as the file holds it.
std::string Entry(const std::string& name, const std::string& value) {
  // Each length is a 4-byte Long, so an entry takes 10 bytes besides its name and value. The 21
  // characters of "General++File Version" and the 3 of "1.1" give 34.
  std::string out = "*";
  AppendLong(out, static_cast<int32_t>(name.size()));
  out += name;
  AppendLong(out, static_cast<int32_t>(value.size()));
  return out + value + "*";
}

class OldEntries : public ::testing::Test {
 protected:
  // Opens a file of these bytes in store_.
  bool Open(const std::string& bytes) {
    const std::string path = dir_.File("old.mus");
    WriteTextFile(path, bytes);
    return store_.MusDb_Open(path);
  }

  std::string Get(const std::string& section, const std::string& key) {
    // The fallback text tells a missing entry from one that is stored with an empty value.
    return store_.MusDb_GetEntry(section, key, "default");
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
  // Declared after progress_, because members are built in this order and the store is given a
  // reference to it.
  OpenSaveClassOld store_{progress_};
};

TEST_F(OldEntries, TheExampleEntryIsItsThirtyFourBytes) {
  // The explicit sizes keep the zero bytes, at which a plain C string would end. 0x15 is the
  // name's length, 21.
  const std::string example = std::string("\x2A\x15\x00\x00\x00", 5) + "General++File Version" +
                              std::string("\x03\x00\x00\x00", 4) + "1.1" + "\x2A";
  ASSERT_EQ(example.size(), 34u);
  EXPECT_EQ(Entry("General++File Version", "1.1"), example);

  const std::string path = dir_.File("written.mus");
  store_.MusDb_WriteHeader(path);
  store_.MusDb_PutEntry("General", "File Version", "1.1");
  store_.MusDb_Close(1);
  const std::string bytes = ReadTextFile(path);
  const std::string end = Entry("EOF++", "");
  // Guards the subtraction below, which would wrap round on a shorter file. It also shows that
  // something, the header entry, comes first.
  ASSERT_GT(bytes.size(), example.size() + end.size());
  // Closing with mode 1 adds the end entry, so the entry put last stands right before it.
  EXPECT_EQ(bytes.substr(bytes.size() - end.size() - example.size()), example + end);

  ASSERT_TRUE(Open(example));
  EXPECT_EQ(Get("General", "File Version"), "1.1");
}

TEST_F(OldEntries, TheHeaderEntryNamesTheMakerAndTheTime) {
  const std::string path = dir_.File("written.mus");
  store_.MusDb_WriteHeader(path);
  store_.MusDb_Close(1);
  ASSERT_TRUE(store_.MusDb_Open(path));
  const std::string header = store_.MusDb_GetEntry("Mus1", "Aug2005", "none");
  const std::string start = " Ostinex Source File, " +
                            std::string(document_container::SuiteWebSite()) + ", File Created ";
  ASSERT_EQ(header.substr(0, start.size()), start);
  // The patterns leave no room for leading zeros: five past nine and seven seconds is 9:5:7.
  EXPECT_TRUE(std::regex_match(header.substr(start.size()),
                               std::regex(R"([1-2]?[0-9]:[1-5]?[0-9]:[1-5]?[0-9], )"
                                          R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                                          R"([1-3]?[0-9] [0-9]{4} )")))
      << header;
  // The end entry exists with an empty value, so the fallback does not come back.
  EXPECT_EQ(store_.MusDb_GetEntry("EOF", "", "none"), "");
}

TEST_F(OldEntries, LookupsWrapFromTheLastHitAndCompareExactly) {
  ASSERT_TRUE(Open(Entry("S++a", "first") + Entry("S++b", "") + Entry("S++a", "second") +
                   Entry("s++B", "small")));
  // EntryCount counts slots, not entries: four entries still give 100.
  EXPECT_EQ(store_.EntryCount, 100);
  // The search starts after the last hit, and right after the scan that is slot 1 (where a
  // written file keeps its header entry).
  EXPECT_EQ(Get("S", "a"), "second");
  // The last hit was slot 3, so the search starts at slot 4, wraps round and meets slot 1 first.
  // The next one starts at slot 2 and finds slot 3 again.
  EXPECT_EQ(Get("S", "a"), "first");
  EXPECT_EQ(Get("S", "a"), "second");
  EXPECT_EQ(Get("S", "b"), "");
  EXPECT_EQ(Get("s", "b"), "default");
  EXPECT_EQ(Get("S", "B"), "default");
  EXPECT_EQ(Get("s", "B"), "small");
  // The hit on "s++B" was slot 4, so the search wraps round to slot 1.
  EXPECT_EQ(Get("S", "a"), "first");
  // A section ending in "++" and a key starting with it make the same name.
  ASSERT_TRUE(Open(Entry("X++++k", "joined")));
  EXPECT_EQ(Get("X++", "k"), "joined");
  EXPECT_EQ(Get("X", "++k"), "joined");
}

TEST_F(OldEntries, EmptyAndMissingFiles) {
  ASSERT_TRUE(Open(""));
  EXPECT_EQ(Get("General", "File Version"), "default");
  EXPECT_TRUE(sink_.Messages.empty());

  OpenSaveClassOld other(progress_);
  EXPECT_FALSE(other.MusDb_Open(dir_.File("missing.mus")));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "File Not Found");
  EXPECT_EQ(sink_.Messages[0].Title, "Open File");
  // A store whose open failed can still be asked and gives the fallback.
  EXPECT_EQ(other.MusDb_GetEntry("a", "b", "d"), "d");
}

TEST_F(OldEntries, SlotsGrowByAHundredCountingTheReadThatFoundTheEnd) {
  auto entries = [](int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += Entry("S++k" + std::to_string(i), std::to_string(i));
    return bytes;
  };
  // 99 entries and the read that meets the end make 100 and fill the first hundred slots. With 100
  // entries the read at the end is number 101 and brings the slots to 200.
  ASSERT_TRUE(Open(entries(99)));
  EXPECT_EQ(store_.EntryCount, 100);
  EXPECT_EQ(Get("S", "k99"), "99");
  ASSERT_TRUE(Open(entries(100)));
  EXPECT_EQ(store_.EntryCount, 200);
  EXPECT_EQ(Get("S", "k100"), "100");
  // Closing frees the slots of a file that was only read, too.
  store_.MusDb_Close(2);
  EXPECT_EQ(store_.EntryCount, 0);
  EXPECT_EQ(Get("S", "k1"), "default");
}

TEST_F(OldEntries, DamagedFiles) {
  const std::string whole = Entry("S++a", "one") + Entry("S++b", "two");
  // Cut inside the second entry's value: the first is still found.
  ASSERT_TRUE(Open(whole.substr(0, whole.size() - 3)));
  EXPECT_EQ(Get("S", "a"), "one");
  // The cut took two of the value's three characters and the closing star; such an entry is
  // dropped whole.
  EXPECT_EQ(Get("S", "b"), "default");

  // A name length of 2^31 - 1 ends the scan with nothing allotted.
  std::string huge = Entry("S++a", "one") + "*";
  AppendLong(huge, 0x7FFFFFFF);
  huge += "S++b";
  ASSERT_TRUE(Open(huge));
  EXPECT_EQ(Get("S", "a"), "one");

  // A negative length raises an error, while one that is too large merely ends the scan.
  for (const int32_t length : {-1, -100}) {
    std::string negative_name = Entry("S++a", "one") + "*";
    AppendLong(negative_name, length);
    negative_name += "S++b";
    EXPECT_THROW(Open(negative_name), AppError);
    std::string negative_value = Entry("S++a", "one") + "*";
    // Here the name's length is right and the value's is negative, so the second length is tested
    // by itself.
    AppendLong(negative_value, 4);
    negative_value += "S++b";
    AppendLong(negative_value, length);
    negative_value += "xx*";
    EXPECT_THROW(Open(negative_value), AppError);
  }
}

TEST_F(OldEntries, OnlyTheClosingModesPutTheNewFileInPlace) {
  const std::string path = dir_.File("kept.mus");
  WriteTextFile(path, "old");
  store_.MusDb_WriteHeader(path);
  store_.MusDb_PutEntry("S", "k", "v");
  // Until the close, the path still holds the earlier file.
  EXPECT_EQ(ReadTextFile(path), "old");
  // Mode 0 drops what was written.
  store_.MusDb_Close(0);
  EXPECT_EQ(ReadTextFile(path), "old");

  store_.MusDb_WriteHeader(path);
  store_.MusDb_PutEntry("S", "k", "v");
  store_.MusDb_Close(2);
  const std::string bytes = ReadTextFile(path);
  // Mode 2 puts the file in place without the end entry that mode 1 adds, so the entry put last
  // ends the file.
  EXPECT_EQ(bytes.substr(bytes.size() - Entry("S++k", "v").size()), Entry("S++k", "v"));
  EXPECT_THROW(store_.MusDb_PutEntry("S", "k", "v"), AppError);
}

}  // namespace
