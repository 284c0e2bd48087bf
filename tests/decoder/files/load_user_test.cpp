// Loading instrument files into the table of the batch run: the step order, damaged files and
// the name notice.
#include <gtest/gtest.h>

#include <set>

#include "decoder/files/loaded_instruments.h"
#include "decoder/files/open_save_class.h"
#include "platform/app_error.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/test_files.h"

namespace {

// Feeds hand-built file bytes to Load_User and checks what ends up in the global LoadedInstruments
// table. The constructor fills the table with one entry, Write puts the bytes in a temporary file
// and Load reads them with a fresh OpenSaveClass, while the sink and the progress view record
// messages and steps. A good file must replace the table; a damaged one, or one that raises an
// error, must leave the earlier entry in place. As the table is global, a test that compares two
// loads has to copy it in between.
class LoadUserTest : public ::testing::Test {
 protected:
  LoadUserTest() {
    // A table from an earlier file, which a failed load must keep.
    LoadedInstruments = LoadedInstrumentsType{};
    LoadedInstruments.InstrumentCount = 1;
    LoadedInstruments.Instruments.Redim(1);
    LoadedInstruments.Instruments[1].Name = "earlier";
    // Password and current instrument start away from their reset values, so that a good load can
    // be seen to clear both.
    LoadedInstruments.Password = "pw";
    LoadedInstruments.CurrentInstrument = 1;
  }

  std::string Write(const std::string& bytes) {
    const std::string path = dir_.File("test.qvins");
    WriteTextFile(path, bytes);
    return path;
  }

  Outcome Load(const std::string& bytes) {
    OpenSaveClass files(progress_);
    return files.Load_User(Write(bytes));
  }

  void ExpectEarlierTableKept() {
    EXPECT_EQ(LoadedInstruments.InstrumentCount, 1);
    EXPECT_EQ(LoadedInstruments.Instruments[1].Name, "earlier");
    EXPECT_EQ(LoadedInstruments.Password, "pw");
  }

  void ExpectDataNotFound(const Outcome& outcome) {
    EXPECT_FALSE(outcome);
    // This returns before Messages[0] could read an empty vector. It ends only this helper, not
    // the calling test.
    ASSERT_FALSE(sink_.Messages.empty());
    EXPECT_EQ(sink_.Messages[0].Text, "Filed to find Data");
    EXPECT_EQ(sink_.Messages[0].Title, "Error Loading File");
    ExpectEarlierTableKept();
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
};

std::vector<InstrumentType> Standard(const std::vector<std::string>& names) {
  std::vector<InstrumentType> instruments;
  for (const std::string& name : names) instruments.push_back(StandardInstrument(name));
  return instruments;
}

TEST_F(LoadUserTest, KeepsEachStoredListWithItsNameAndShowsTheSteps) {
  const std::vector<InstrumentType> instruments = Standard({"graph", "two-sources"});
  // After the instruments come the header's notice, the description and the password the lists are
  // closed with.
  const std::string path =
      Write(InstrumentFileOf(instruments, "No Password used", "Bells and things", "Tansy4"));
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Load_User(path));

  ASSERT_EQ(LoadedInstruments.InstrumentCount, 2);
  EXPECT_EQ(LoadedInstruments.Instruments.Upper(), 2);
  EXPECT_EQ(LoadedInstruments.Description, "Bells and things");
  EXPECT_EQ(LoadedInstruments.CurrentInstrument, 0);
  EXPECT_EQ(LoadedInstruments.Password, "");
  for (int i = 1; i <= 2; ++i) {
    const LoadedInstrument& entry = LoadedInstruments.Instruments[i];
    EXPECT_EQ(entry.Name, instruments[i - 1].Name);
    // The list is kept as stored, still closed with its password; the load does not open it.
    EXPECT_EQ(entry.List, ClosedInstrument(instruments[i - 1], "Tansy4"));
    // Ids change from load to load, so only their range can be checked.
    EXPECT_GE(entry.Id, 1);
    EXPECT_LE(entry.Id, 1001);
  }
  // Comparing the whole record also catches an extra call or a changed order.
  EXPECT_EQ(progress_.Calls,
            (std::vector<std::string>{"info: Loading Instrument file " + path, "show",
                                      "status:  Opening file", "status:  Reading Data", "hide"}));
}

TEST_F(LoadUserTest, FindsTheDataMarkerInAnyLetterCase) {
  std::string bytes = ContainerHead("QvIns", "dAtA=");
  // The count is 1 though two blocks follow, because the header block is not counted.
  AppendLong(bytes, 1);
  // In the header block the second text is the description; in an instrument's block the first
  // text is its name.
  AppendBlock(bytes, Envelope(LongLst(10), "", "lower"));
  AppendBlock(bytes, Envelope(ClosedInstrument(StandardInstrument("graph"), ""), "g", ""));
  AppendFooter(bytes);
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(LoadedInstruments.InstrumentCount, 1);
  EXPECT_EQ(LoadedInstruments.Description, "lower");
}

TEST_F(LoadUserTest, NoInstrumentsGiveAnEmptyTableAndNoDescription) {
  // With a count of 0 the description given here must not reach the table.
  ASSERT_TRUE(Load(InstrumentFileOf({}, "", "nothing here", "")));
  EXPECT_EQ(LoadedInstruments.InstrumentCount, 0);
  EXPECT_EQ(LoadedInstruments.Instruments.Upper(), 0);
  EXPECT_EQ(LoadedInstruments.Description, "");
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(LoadUserTest, AnEmptyListIsSkippedAndTheOthersMoveUp) {
  // A block that does not open strips to an empty list.
  const LongLst garbage{0, 5, 6, 7, 8};
  {
    EncDecClass codec;
    LongLst copy = garbage;
    std::string pass;
    std::string rem;
    LongLst reply;
    codec.MiscHeaderReadnStrip(copy, pass, rem, reply);
    // If these numbers did open, the load below would no longer test an empty list.
    ASSERT_EQ(reply.Upper(), 0);
  }
  std::string bytes = ContainerHead();
  // Three are announced and the middle one is the garbage, so "third" ends up in slot 2 and the
  // count drops to 2.
  AppendLong(bytes, 3);
  AppendBlock(bytes, Envelope(LongLst(10), "", "three"));
  AppendBlock(bytes, Envelope(ClosedInstrument(StandardInstrument("graph"), ""), "first", ""));
  AppendBlock(bytes, garbage);
  AppendBlock(bytes, Envelope(ClosedInstrument(StandardInstrument("volpan"), ""), "third", ""));
  AppendFooter(bytes);
  ASSERT_TRUE(Load(bytes));
  ASSERT_EQ(LoadedInstruments.InstrumentCount, 2);
  EXPECT_EQ(LoadedInstruments.Instruments[1].Name, "first");
  EXPECT_EQ(LoadedInstruments.Instruments[2].Name, "third");
}

TEST_F(LoadUserTest, DamagedFilesShowTheMessageAndKeepTheEarlierTable) {
  const std::vector<InstrumentType> two = Standard({"graph", "volpan"});
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Two blocks, then only the end marker's text.
  std::string three_announced = InstrumentFileOf(two, "", "d", "", false) + "\r\nEOF";
  // The count's lowest byte follows the five characters of the marker, so this turns the announced
  // 2 into 3. The footer's zero is left out on purpose, as it would pass for a third block with no
  // values.
  three_announced[three_announced.find("Data=") + 5] = 3;
  std::string huge_block = ContainerHead();
  AppendLong(huge_block, 1);
  AppendBlock(huge_block, Envelope(LongLst(10), "", "d"));
  // This announces 2147483632 values, over 8 billion bytes, with only 64 bytes behind it. The load
  // must answer with the message instead of failing on the size.
  AppendLong(huge_block, 0x7FFFFFF0);
  huge_block += std::string(64, '\0');
  std::string count_only = ContainerHead();
  AppendLong(count_only, 1);
  // The cut file holds both its blocks whole and still fails, since the footer is missing. The
  // case with the marker on the first line shows that a marker there does not count.
  const Case cases[] = {
      {.name = "three announced, two held", .bytes = three_announced},
      {.name = "cut right after its last block",
       .bytes = InstrumentFileOf(two, "", "d", "", false)},
      {.name = "a block count near 2^31", .bytes = huge_block},
      {.name = "no data marker", .bytes = "QvIns\r\nDat=" + std::string(40, '\1')},
      {.name = "marker on the first line", .bytes = "Data=" + std::string(40, '\0')},
      {.name = "nothing after the count", .bytes = count_only},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink is shared by the cases, and Messages[0] would otherwise be the one of the first
    // case.
    sink_.Messages.clear();
    ExpectDataNotFound(Load(c.bytes));
  }
}

TEST_F(LoadUserTest, TheFootersZeroReadsAsOneMoreEmptyBlock) {
  std::string bytes = InstrumentFileOf(Standard({"graph", "volpan"}), "", "d", "");
  // The same change from 2 to 3 as among the damaged files, but here the footer is whole. Its zero
  // is read as a block with count 0, which is then left out like any other empty list.
  bytes[bytes.find("Data=") + 5] = 3;
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(LoadedInstruments.InstrumentCount, 2);
}

TEST_F(LoadUserTest, RunTimeFailuresReachTheCaller) {
  struct Case {
    const char* name;
    std::string bytes;
    ErrorNumber error;
  };
  std::string too_many = ContainerHead();
  // 40000 does not fit a 16-bit integer, which ends at 32767, and the load raises Overflow.
  AppendLong(too_many, 40000);
  AppendFooter(too_many);
  std::string negative_count = ContainerHead();
  AppendLong(negative_count, -1);
  AppendFooter(negative_count);
  std::string negative_block = ContainerHead();
  AppendLong(negative_block, 1);
  // The negative count belongs to the header block, the first one read.
  AppendLong(negative_block, -2);
  AppendFooter(negative_block);
  const Case cases[] = {
      {.name = "N 40000", .bytes = too_many, .error = ErrorNumber::Overflow},
      {.name = "N -1", .bytes = negative_count, .error = ErrorNumber::SubscriptOutOfRange},
      {.name = "a negative block count",
       .bytes = negative_block,
       .error = ErrorNumber::SubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Caught by hand because the error's number is checked too, not just its type.
    try {
      Load(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(c.error));
    }
    ExpectEarlierTableKept();
    // The progress view has to be hidden even when an error leaves the load.
    EXPECT_EQ(progress_.Calls.back(), "hide");
  }
  OpenSaveClass files(progress_);
  // A missing file raises an error too; it does not come back as a failed Outcome.
  EXPECT_THROW(files.Load_User(dir_.File("missing.qvins")), AppError);
}

TEST_F(LoadUserTest, TwoLoadsGiveTheSameInstrumentsWithNewIds) {
  const std::string path = Write(
      InstrumentFileOf(Standard({"graph", "volpan", "two-sources", "graph-morph"}), "", "d", ""));
  OpenSaveClass files(progress_);
  ASSERT_TRUE(files.Load_User(path));
  const LoadedInstrumentsType first = LoadedInstruments;
  ASSERT_TRUE(files.Load_User(path));
  // With ids from 1 to 1001 a single one may repeat by chance, so one difference among the four is
  // enough.
  bool any_new_id = false;
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(LoadedInstruments.Instruments[i].Name, first.Instruments[i].Name);
    EXPECT_EQ(LoadedInstruments.Instruments[i].List, first.Instruments[i].List);
    any_new_id |= LoadedInstruments.Instruments[i].Id != first.Instruments[i].Id;
  }
  EXPECT_TRUE(any_new_id);
}

TEST_F(LoadUserTest, OtherProgramsShowTheNoticeOfUnprotectedFilesOnly) {
  const std::vector<InstrumentType> one = Standard({"graph"});
  ASSERT_TRUE(Load(InstrumentFileOf(one, "No Password used", "d", "")));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "No Password used");
  EXPECT_EQ(sink_.Messages[0].Title, "");

  sink_.Messages.clear();
  // With an empty notice in the header no message is shown.
  ASSERT_TRUE(Load(InstrumentFileOf(one, "", "d", "Tansy4")));
  EXPECT_TRUE(sink_.Messages.empty());

  // After a fault in the blocks the notice counts the instruments the file announced.
  std::string cut = InstrumentFileOf(Standard({"graph", "volpan"}), "Notice", "d", "", false);
  // The missing footer makes the load fail after both blocks, and the notice still follows the
  // error message.
  EXPECT_FALSE(Load(cut));
  ASSERT_EQ(sink_.Messages.size(), 2u);
  EXPECT_EQ(sink_.Messages[0].Text, "Filed to find Data");
  EXPECT_EQ(sink_.Messages[1].Text, "Notice");
}

}  // namespace
