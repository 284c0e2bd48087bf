// The command line and the file-list INI file of the extractor.
#include "extractor/extract_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/common/scoped_temp_dir.h"

using namespace decantor;

namespace {

// Runs the file-list reader and the command-line parser on INI files written into a temporary
// folder and checks the work list they return. Sections are read from File1 upward, and reading
// ends at the first number without a usable source. A list that yields nothing gives an
// ExtractCount of 0. ExtractList counts from 1, so its entries are copied into a plain vector,
// which lets a whole list be compared at once.
std::vector<ExtractEntry> Entries(const ExtractWork& work) {
  std::vector<ExtractEntry> entries;
  for (int32_t i = 1; i <= work.ExtractCount; ++i) entries.push_back(work.ExtractList[i]);
  return entries;
}

TEST(ReadFileList, BuildsPathsRelativeToTheListFolder) {
  ScopedTempDir dir;
  const std::string d = dir.Path();
  // File3 is written in lower case to show that section and key names match in either case. File5
  // is left out, so File6 must stay unread although its source is given.
  WriteTextFile(
      dir.File("list.ini"),
      "[File1]\r\nSrcFileName=sub\\song.part1.ogg\r\n"
      "[File2]\r\nSrcFileName=a.ogg\r\nTargetFolder=\\\r\n"
      "[file3]\r\nsrcfilename=b.ogg\r\nTargetFolder=out\\deep\\\r\nDesFileTitle=Given.name\r\n"
      "[File4]\r\nSrcFileName=/abs/c.ogg\r\nTargetFolder=/x\r\nDesFileTitle=c\r\n"
      "[File6]\r\nSrcFileName=after-the-gap.ogg\r\n");
  // Without a DesFileTitle the title is the source's name with only its last extension replaced:
  // "song.part1.ogg" gives "song.wav", because ".part1" is dropped as well. With no TargetFolder
  // the file goes beside its source, here into "sub".
  const std::vector<ExtractEntry> expected = {
      {.SrcFileName = d + "/sub/song.part1.ogg",
       .DestFile = d + "/sub/song.wav",
       .DesFileTitle = "song.wav",
       .TargetFolder = d + "/sub"},
      // A target folder of "\" alone counts as empty.
      {.SrcFileName = d + "/a.ogg",
       .DestFile = d + "/a.wav",
       .DesFileTitle = "a.wav",
       .TargetFolder = d},
      // A given title is used as it is; one trailing "\" leaves the folder.
      {.SrcFileName = d + "/b.ogg",
       .DestFile = d + "/out/deep/Given.name",
       .DesFileTitle = "Given.name",
       .TargetFolder = d + "/out/deep"},
      // Every path is relative to the list's folder, even one that starts with "/".
      {.SrcFileName = d + "//abs/c.ogg",
       .DestFile = d + "//x/c",
       .DesFileTitle = "c",
       .TargetFolder = d + "//x"},
  };
  const ExtractWork work = ReadFileList(dir.File("list.ini"));
  EXPECT_EQ(work.ExtractCount, 4);
  EXPECT_EQ(Entries(work), expected);
}

TEST(ReadFileList, NoListOrNoFirstSourceMeansNoWork) {
  ScopedTempDir dir;
  // File2 has a source, but File1 has none, so the reading ends before it gets there.
  WriteTextFile(dir.File("no-source.ini"),
                "[File1]\nTargetFolder=out\n[File2]\nSrcFileName=x.ogg\n");
  WriteTextFile(dir.File("star.ini"), "[File1]\nSrcFileName=*\n");
  // The length of 9 is needed because the text starts with a NUL, at which a plain C string would
  // end.
  WriteTextFile(dir.File("garbage.ini"), std::string("\x00\x01\xff[[[=\n=", 9));
  for (const std::string& path :
       {std::string(), dir.File("missing.ini"), dir.Path(), dir.File("no-source.ini"),
        dir.File("star.ini"), dir.File("garbage.ini")}) {
    EXPECT_EQ(ReadFileList(path).ExtractCount, 0) << path;
  }
}

TEST(ReadFileList, ARelativeListIsTakenFromTheCurrentFolder) {
  ScopedTempDir dir;
  WriteTextFile(dir.File("list.ini"), "[File1]\nSrcFileName=x.ogg\n");
  // ReadFileList gets a bare name below, so the process must stand in the list's folder for it to
  // be found.
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  const ExtractWork work = ReadFileList("list.ini");
  ASSERT_EQ(work.ExtractCount, 1);
  EXPECT_EQ(work.ExtractList[1].SrcFileName, dir.File("x.ogg"));
}

TEST(ReadFileList, ReadsALongListWhole) {
  ScopedTempDir dir;
  std::string list;
  for (int k = 1; k <= 10000; ++k) {
    const std::string n = std::to_string(k);
    list += "[File" + n + "]\r\nSrcFileName=in\\t" + n + ".ogg\r\nTargetFolder=out" +
            std::to_string(k % 7) + "\r\n";
  }
  WriteTextFile(dir.File("list.ini"), list);
  const ExtractWork work = ReadFileList(dir.File("list.ini"));
  ASSERT_EQ(work.ExtractCount, 10000);
  // First, second, middle and last entry stand for the whole list. For 4999, 4999 % 7 is 1, so
  // "in/t4999.ogg" goes to "out1/t4999.wav".
  for (const int k : {1, 2, 4999, 10000}) {
    const std::string n = std::to_string(k);
    const ExtractEntry& entry = work.ExtractList[k];
    EXPECT_EQ(entry.SrcFileName, dir.File("in/t" + n + ".ogg"));
    EXPECT_EQ(entry.DestFile, dir.File("out" + std::to_string(k % 7) + "/t" + n + ".wav"));
  }
}

TEST(ParseCommandLine, TakesTheLastFileListIni) {
  ScopedTempDir dir;
  WriteTextFile(dir.File("one.ini"), "[File1]\nSrcFileName=one.ogg\n");
  // Two entries here against one in the other list, so the count alone tells which list was read.
  WriteTextFile(dir.File("two.ini"), "[File1]\nSrcFileName=two.ogg\n[File2]\nSrcFileName=2.ogg\n");
  struct CommandCase {
    std::string command_line;
    int32_t expected_count;
  };
  const CommandCase cases[] = {
      {.command_line = "filelistini=" + dir.File("one.ini"), .expected_count = 1},
      {.command_line = "  FileListIni=\"" + dir.File("two.ini") + "\"  ", .expected_count = 2},
      {.command_line =
           "filelistini=" + dir.File("two.ini") + " other=x filelistini=" + dir.File("one.ini"),
       .expected_count = 1},
      {.command_line = dir.File("one.ini"), .expected_count = 0},
      {.command_line = "list=" + dir.File("one.ini"), .expected_count = 0},
      {.command_line = "filelistini=" + dir.File("missing.ini"), .expected_count = 0},
      // Blanks always separate: a quoted path with a blank is cut at it.
      {.command_line = "filelistini=\"" + dir.File("one.ini") + " x\"", .expected_count = 0},
      // No command line: the default list beside the program, absent here.
      {.command_line = " ", .expected_count = 0},
  };
  for (const CommandCase& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.command_line).ExtractCount, c.expected_count) << c.command_line;
  }
}

}  // namespace
