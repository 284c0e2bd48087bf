// The shared document container: header lines, blocks, end marker and packed strings.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;
using namespace document_container;

namespace {

// Builds a whole container in memory. The blocks go in one after another with nothing between
// them, so a reader can find where the next one starts only from the count that opens each block.
std::string Document(const DocumentKind& kind, const std::vector<LongLst>& blocks) {
  std::string out;
  WriteFileHeader(out, kind);
  for (const LongLst& block : blocks) WriteBlock(out, block);
  WriteFileFooter(out);
  return out;
}

// Gives the raw bytes of the numbers, four each in the machine's own order. No count is added, so
// a test can state a count that does not match what follows.
std::string Values(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values) out.append(reinterpret_cast<const char*>(&v), 4);
  return out;
}

TEST(DocumentContainer, HeaderLinesBlocksAndFooterInOrder) {
  // Element 0 of a block is the number of values after it: 2 is followed by 7 and -1, and a lone 0
  // is a block without values.
  const std::string doc = Document(SongDocument, {LongLst{2, 7, -1}, LongLst{0}});
  // The time differs on each run and the web site is left open, so the header is matched by
  // pattern and not as fixed text.
  const std::regex header(
      "QvCmp\r\nFile Description=Quillavant Composer File\r\nSaved By=Songloom\r\n"
      "Version=Apr2007\r\nWeb Site=[^\r\n]+\r\nFile Version=4\r\n"
      "Time=\\d\\d-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-\\d{4}/"
      "\\d\\d:\\d\\d:\\d\\d\r\n"
      "Data=");
  std::smatch match;
  // If "Data=" were absent, npos + 5 would wrap round to 4, and the four characters left would
  // fail the match above the later checks.
  const std::string head = doc.substr(0, doc.find("Data=") + 5);
  EXPECT_TRUE(std::regex_match(head, match, header)) << head;
  // The fourth value is the count of the second block. The fifth belongs to the footer, which is a
  // zero value followed by CR LF and EOF.
  EXPECT_EQ(doc.substr(head.size()), Values({2, 7, -1, 0, 0}) + "\r\nEOF");
  EXPECT_LT(head.size(), 300u);
}

TEST(DocumentContainer, HeaderLookup) {
  const std::string doc =
      "QvXyz\r\nFile Description=Something else entirely\r\nfile version=4\r\nEmpty=\r\n"
      "Cut=no line end";
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {.key = "File Version", .value = "4"},  // written in small letters
      {.key = "FILE VERSION", .value = "4"},   {.key = "Empty", .value = ""},
      {.key = "Saved By", .value = "default"},  // absent
      {.key = "Cut", .value = "default"},       // no CR LF after the value
      {.key = "QvXyz", .value = "default"},     // the first line has no CR LF before it
  };
  // A key that is present with nothing after it gives an empty string, while an absent one gives
  // the default, so callers can tell the two apart.
  for (const Case& c : cases) EXPECT_EQ(HeaderValueIn(doc, c.key, "default"), c.value) << c.key;

  ScopedTempDir dir;
  WriteTextFile(dir.File("a.QvCmp"), doc);
  EXPECT_EQ(ReadHeaderValue(dir.File("a.QvCmp"), "File Version", "0"), "4");
  EXPECT_EQ(ReadHeaderValue(dir.File("missing.QvCmp"), "File Version", "0"), "0");
}

TEST(DocumentContainer, HeaderLookupInALargeFile) {
  ScopedTempDir dir;
  const std::string data(300000, 'x');
  WriteTextFile(dir.File("head.QvCmp"), "QvCmp\r\nFile Version=4\r\nData=" + data);
  // The key lies more than 300,000 bytes in and after "Data=", so the lookup may stop neither at
  // the first piece of the file nor at the data.
  WriteTextFile(dir.File("late.QvCmp"), "QvCmp\r\nData=" + data + "\r\nFile Version=3\r\n" + data);
  WriteTextFile(dir.File("none.QvCmp"), "QvCmp\r\nData=" + data);
  EXPECT_EQ(ReadHeaderValue(dir.File("head.QvCmp"), "File Version", "0"), "4");
  EXPECT_EQ(ReadHeaderValue(dir.File("late.QvCmp"), "File Version", "0"), "3");
  EXPECT_EQ(ReadHeaderValue(dir.File("none.QvCmp"), "File Version", "0"), "0");
  // Data full of line breaks and keys cut short: the first whole key, in any case, is found.
  std::string breaks;
  // Each round adds 31 bytes, about 620,000 in all: the key without its last letter, the key
  // without its first, and a bare equals sign. After a partial match fails, the search has to
  // resume without skipping a line break that could start the real key.
  for (int i = 0; i < 20000; ++i) breaks += "\r\nFile Versio\r\r\nile Version=\r\n=";
  WriteTextFile(dir.File("breaks.QvCmp"), "QvCmp\r\nData=" + breaks + "\r\nfILE vERSION=5\r\n" +
                                              breaks + "\r\nFile Version=6\r\n");
  EXPECT_EQ(ReadHeaderValue(dir.File("breaks.QvCmp"), "File Version", "0"), "5");
}

TEST(DocumentContainer, ReadersIgnoreTheFirstTwoLines) {
  std::string doc = Document(CollectionDocument, {LongLst{1, 42}});
  // Five bytes replace five, so nothing behind them moves. The first line now names another kind
  // than the one written, and reading must not depend on it.
  doc.replace(0, 5, "QvSng");
  std::size_t offset = *FindData(doc);
  LongLst block;
  ReadBlock(doc, offset, block);
  EXPECT_EQ(block, (LongLst{1, 42}));
  EXPECT_EQ(HeaderValueIn(doc, "Saved By", ""), "Songloom");
}

TEST(DocumentContainer, BlocksFollowOneAnother) {
  const std::string doc = Document(SongDocument, {LongLst{0}, LongLst{3, 1, 2, 3}});
  std::size_t offset = *FindData(doc);
  LongLst first, second;
  // ReadBlock moves the offset past the block it read, so the second call needs no other hint of
  // where to start.
  ReadBlock(doc, offset, first);
  ReadBlock(doc, offset, second);
  EXPECT_EQ(first.Upper(), 0);
  EXPECT_EQ(second, (LongLst{3, 1, 2, 3}));
  EXPECT_EQ(doc.substr(offset), Values({0}) + "\r\nEOF");
  EXPECT_FALSE(FindData("QvCmp\r\nFile Version=4\r\nDat a=").has_value());
}

TEST(DocumentContainer, DamagedBlocksAreRefusedBeforeAnythingIsAllotted) {
  struct Case {
    const char* name;
    std::string data;
  };
  // The first case promises five values and holds two. The huge count would need 4 * 2^31 = 2^33
  // bytes, a size that wraps to 0 in 32-bit arithmetic, so the check must be done in a wider type
  // or by division.
  const Case cases[] = {
      {.name = "count past the end", .data = Values({5, 1, 2})},
      {.name = "huge count", .data = Values({0x7FFFFFFF})},
      {.name = "negative count", .data = Values({-1, 0, 0})},
      {.name = "count cut short", .data = "\x01\x00"},
      {.name = "nothing after Data=", .data = ""},
  };
  for (const Case& c : cases) {
    const std::string doc = "QvCmp\r\nData=" + c.data;
    std::size_t offset = *FindData(doc);
    LongLst block;
    try {
      ReadBlock(doc, offset, block);
      ADD_FAILURE() << c.name;
    } catch (const AppError& error) {
      // Each kind of damage gives the same text, including a count with fewer than four bytes
      // left.
      EXPECT_EQ(error.Description, "Input past end of file") << c.name;
    }
  }
}

TEST(PackedString, CountsAndRoundTrips) {
  struct Case {
    std::size_t length;
    int32_t count;
  };
  // The count covers the length value and the text. For non-empty text these numbers follow length
  // / 4, rounded with halves going to the even neighbour, plus 2: 6 / 4 = 1.5 gives 2 + 2 = 4, and
  // 10 / 4 = 2.5 gives 2 + 2 = 4. Empty text has only its length, so its count is 1.
  const Case cases[] = {
      {.length = 0, .count = 1},  {.length = 1, .count = 2},   {.length = 2, .count = 2},
      {.length = 3, .count = 3},  {.length = 5, .count = 3},   {.length = 6, .count = 4},
      {.length = 10, .count = 4}, {.length = 11, .count = 5},  {.length = 13, .count = 5},
      {.length = 14, .count = 6}, {.length = 255, .count = 66}};
  for (const Case& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    const LongLst packed = StringToLongLst(text);
    EXPECT_EQ(packed[0], c.count) << c.length;
    EXPECT_EQ(packed.Upper(), c.count) << c.length;
    EXPECT_EQ(LongLstToString(packed), text);
  }
  EXPECT_EQ(StringToLongLst(""), (LongLst{1, 0}));
  const LongLst ab = StringToLongLst("ab");
  // Element 1 is the length in bytes and the text starts at element 2. The comparison also
  // requires the two unused high bytes to be zero.
  EXPECT_EQ(ab[2], 'a' | ('b' << 8));  // first byte in the low bits
}

TEST(PackedString, TakenFromABlockInTurn) {
  // Two values stand before the strings, so the first string starts at index 2. "Drums" takes 2 to
  // 5, the empty one 6 and 7, and the last 8 to 13, which leaves the index at 14.
  LongLst block{0, 11};
  for (const char* text : {"Drums", "", "Bell and boil"}) {
    const LongLst packed = StringToLongLst(text);
    const int64_t at = block.Upper() + 1;
    block.RedimPreserve(at + packed.Upper());
    std::memcpy(block.data() + at, packed.data(), packed.Size() * 4);
  }
  int64_t at = 2;
  EXPECT_EQ(TakePackedString(block, at), "Drums");
  EXPECT_EQ(TakePackedString(block, at), "");
  EXPECT_EQ(TakePackedString(block, at), "Bell and boil");
  EXPECT_EQ(at, block.Upper() + 1);
}

TEST(PackedString, DamagedStringsRaiseAnError) {
  struct Case {
    const char* name;
    LongLst block;
  };
  // The count must stay within the block, the length must fit the values counted, and a count
  // below 1 leaves no room for the length. In the second case one value holds four bytes but 40
  // are claimed.
  const Case cases[] = {
      {.name = "count past the block", .block = LongLst{9, 3, 0x636261}},
      {.name = "length beyond its values", .block = LongLst{2, 40, 0x636261}},
      {.name = "zero count", .block = LongLst{0, 0}},
  };
  for (const Case& c : cases) {
    int64_t at = 0;
    EXPECT_THROW(TakePackedString(c.block, at), AppError) << c.name;
  }
  // Unpacking checks the length itself too, for lists that did not come through TakePackedString:
  // nine bytes cannot fit in one value.
  EXPECT_THROW(LongLstToString(LongLst{2, 9, 0}), AppError);
}

}  // namespace
