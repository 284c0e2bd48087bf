// The decoder's work from its command line and from its file-list INI files.
#include "decoder/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "tests/common/scoped_temp_dir.h"

using namespace spindrel;

namespace {

// Checks how a command line or a list file becomes numbered decode entries. ParseCommandLine does
// the work in every test, and this helper copies entries 1 to FileCount into a vector, so a
// comparison covers their number as well as their content. The fixture writes list files into a
// temporary folder, because relative paths in a list are resolved against the list's own folder.
// The last test writes the program's own list instead and has to remove it again.
std::vector<FileListEntry> Entries(const DecodeWork& work) {
  std::vector<FileListEntry> entries;
  for (int32_t i = 1; i <= work.FileCount; ++i) entries.push_back(work.FileList[i]);
  return entries;
}

TEST(ParseCommandLine, KeysInAnyCaseMakeOneEntry) {
  struct Case {
    const char* what;
    std::string command_line;
    FileListEntry entry;
  };
  // Blanks split the line before quotes are looked at, so the quoted path ends at "/my and the
  // rest of it matches no key. A key ends at the first equals sign, which lets the password Ab=Cd
  // keep its own. The prefix is the file's name without folder and last extension: Bass.old.qvins
  // gives Bass.old.
  const Case cases[] = {
      {.what = "keys in capitals, a trailing separator",
       .command_line =
           "  INSTRUMENTFILE=/sets/Drums.qvins TargetFolder=/out/Waves/ PassWord=Ab=Cd ",
       .entry = {.InstrumentFile = "/sets/Drums.qvins",
                 .TargetFolder = "/out/Waves",
                 .Password = "Ab=Cd",
                 .PrefixName = "Drums"}},
      {.what = "a quoted value with a blank is cut at the blank",
       .command_line = "instrumentfile=\"/my sets/Drums.qvins\" targetfolder=\"/out\"",
       .entry = {.InstrumentFile = "\"/my", .TargetFolder = "/out", .PrefixName = "my"}},
      {.what = "\\ as a separator, the last key of a name counts",
       .command_line = "instrumentfile=a.qvins instrumentfile=C:\\sets\\Bass.old.qvins x y=",
       .entry = {.InstrumentFile = "C:/sets/Bass.old.qvins", .PrefixName = "Bass.old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Entries(ParseCommandLine(c.command_line)), std::vector<FileListEntry>{c.entry});
  }
}

class FileListTest : public ::testing::Test {
 protected:
  // Every call writes the same path, so a second list in one test replaces the first.
  std::string List(const std::string& text) {
    const std::string path = dir_.File("sets/list.ini");
    std::filesystem::create_directories(dir_.File("sets"));
    WriteTextFile(path, text);
    return path;
  }
  ScopedTempDir dir_;
};

TEST_F(FileListTest, AListFileMakesEveryOtherKeyIneffective) {
  // The prefix * stands for the file's own name, here Drums. File4 is never reached because File3
  // is missing, and File2 gets an empty password, not the one from the command line.
  const std::string list = List(
      "[File1]\ninstrumentfile=in\\Drums.qvins\nTargetFolder=out\\waves\\\nPassword=Pw\n"
      "PrefixName=*\n"
      "[File2]\nInstrumentFile=Bass.qvins\nTargetFolder=\\\nPrefixName=b_\n"
      "[File4]\nInstrumentFile=Lost.qvins\n");
  const DecodeWork work =
      ParseCommandLine("instrumentfile=/x.qvins FileListIni=" + list + " password=other");
  const std::string folder = dir_.File("sets");
  EXPECT_EQ(Entries(work), (std::vector<FileListEntry>{
                               {.InstrumentFile = folder + "/in/Drums.qvins",
                                .TargetFolder = folder + "/out/waves",
                                .Password = "Pw",
                                .PrefixName = "Drums"},
                               // An empty folder is the list's own: two separators in a row.
                               {.InstrumentFile = folder + "/Bass.qvins",
                                .TargetFolder = folder + "/",
                                .PrefixName = "b_"},
                           }));
  // The keys' values stay as the command line gave them.
  EXPECT_EQ(work.Given, (CommandLineValues{.InstrumentFile = "/x.qvins", .Password = "other"}));
}

TEST_F(FileListTest, SectionsMustBeNumberedWithoutGaps) {
  const std::string list =
      List("[File1]\nInstrumentFile=a.qvins\n[File3]\nInstrumentFile=c.qvins\n");
  // Reading stops at the first number not found: without File2, the entry in File3 is lost and one
  // remains.
  EXPECT_EQ(ParseCommandLine("filelistini=" + list).FileCount, 1);
  EXPECT_EQ(ParseCommandLine("filelistini=" + dir_.File("missing.ini")).FileCount, 0);
  // A section without an InstrumentFile ends the list just as a missing section does.
  EXPECT_EQ(ParseCommandLine("filelistini=" + List("[File1]\nPassword=x\n")).FileCount, 0);
}

TEST_F(FileListTest, AnEmptyCommandLineReadsTheProgramsOwnListWithItsDefaultPassword) {
  // Blanks alone count as an empty command line, and with no list beside the program there is no
  // work.
  EXPECT_EQ(ParseCommandLine("   ").FileCount, 0);
  const std::string own = AppIniPath();
  WriteTextFile(own,
                "[Decoder]\nDefaultPassword=Tansy4\n"
                "[File1]\nInstrumentFile=a.qvins\nTargetFolder=w\n"
                "[File2]\nInstrumentFile=b.qvins\nPassword=\n");
  const DecodeWork work = ParseCommandLine("");
  // Removed before the first assertion, since a failed ASSERT leaves the test at once and the file
  // would then feed later tests.
  std::filesystem::remove(own);
  ASSERT_EQ(work.FileCount, 2);
  EXPECT_EQ(work.FileList[1].InstrumentFile, ProgramFolder() + "/a.qvins");
  EXPECT_EQ(work.FileList[1].TargetFolder, ProgramFolder() + "/w");
  EXPECT_EQ(work.FileList[1].Password, "Tansy4");
  // The default password fills in only for a missing key; a key present but empty means no
  // password.
  EXPECT_EQ(work.FileList[2].Password, "");
}

}  // namespace
