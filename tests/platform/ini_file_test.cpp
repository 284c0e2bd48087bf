// INI files with the profile rules the programs rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/ini_file.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

// Checks looking up and storing INI values, comparing both the answers and the exact bytes left in
// the file. Each fixture test has its own Test.ini in a fresh temporary folder; it does not exist
// until something writes it, so a test starts from a missing file or from text it lays down first.
// WriteIniFile changes one key, ReadIniFile looks one up and falls back to the default it is
// given, and IniFileContents answers from a single earlier read. The last test does the same
// through the program's own file, which it removes before and after.
class IniFileTest : public testing::Test {
 protected:
  ScopedTempDir dir;
  // Built from `dir`, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string ini = dir.File("Test.ini");
};

TEST_F(IniFileTest, MissingFileGivesDefaultAndFirstWriteCreatesIt) {
  EXPECT_EQ(ReadIniFile("Path", "Last File Used", "x", ini), "x");
  WriteIniFile("Path", "Last File Used", "/songs/a.QvCmp", ini);
  EXPECT_EQ(ReadTextFile(ini), "[Path]\nLast File Used=/songs/a.QvCmp\n");
  EXPECT_EQ(ReadIniFile("Path", "Last File Used", "x", ini), "/songs/a.QvCmp");
}

TEST_F(IniFileTest, NamesCompareWithoutCaseOrSurroundingBlanks) {
  WriteIniFile("Setting", "LoopDelay ", "700", ini);
  WriteIniFile("TrkSrc Window", "Show more", "1", ini);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Blanks are dropped at the ends of a name only. Those inside it count, so "ShowMore" does not
  // find "Show more" and gives the default.
  const Case cases[] = {
      {.section = "Setting", .key = "LoopDelay", .value = "700"},
      {.section = "setting", .key = "LOOPDELAY ", .value = "700"},
      {.section = " Setting ", .key = " loopdelay", .value = "700"},
      {.section = "TrkSrc Window", .key = "Show More", .value = "1"},
      {.section = "TrkSrc Window", .key = "ShowMore", .value = "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadIniFile(c.section, c.key, "default", ini), c.value) << c.section << "/" << c.key;
  }
  // The second write of the same key replaced the first instead of adding a line.
  WriteIniFile("SETTING", "loopdelay", "800", ini);
  // The replaced line takes the key as the later call spells it, while the section line keeps its
  // first spelling.
  EXPECT_EQ(ReadTextFile(ini), "[Setting]\nloopdelay=800\n[TrkSrc Window]\nShow more=1\n");
}

TEST_F(IniFileTest, EmptySectionIsGeneralOnlyWhenWriting) {
  // The value lands under [General], but a read without a section name does not look there: it
  // returns its default, 1, and not the stored 3.
  WriteIniFile("", "Current Skin", "3", ini);
  EXPECT_EQ(ReadIniFile("General", "Current Skin", "1", ini), "3");
  EXPECT_EQ(ReadIniFile("", "Current Skin", "1", ini), "1");
}

TEST_F(IniFileTest, WriteKeepsEveryOtherLine) {
  WriteTextFile(ini,
                "; settings\n"
                "[Path]\n"
                "Last Song Dir = /home/me/songs\n"
                "odd line without equals\n"
                "\n"
                "[Setting]\n"
                "LoopON=0\n");
  // A new key goes after the last line of its section that is not blank, so the blank line before
  // [Setting] stays where it was. A key that exists is rewritten in place, and a missing section
  // is added at the end.
  WriteIniFile("Path", "Last Wave Dir", "/home/me/work", ini);
  WriteIniFile("Setting", "LoopON", "1", ini);
  WriteIniFile("Color", "CenterLineColor", "0", ini);
  EXPECT_EQ(ReadTextFile(ini),
            "; settings\n"
            "[Path]\n"
            "Last Song Dir = /home/me/songs\n"
            "odd line without equals\n"
            "Last Wave Dir=/home/me/work\n"
            "\n"
            "[Setting]\n"
            "LoopON=1\n"
            "[Color]\n"
            "CenterLineColor=0\n");
  EXPECT_EQ(ReadIniFile("Path", "Last Song Dir", "", ini), "/home/me/songs");
}

TEST_F(IniFileTest, WindowsLineEndsAreReadAndKept) {
  WriteTextFile(ini, "[List]\r\nFile1=a.ogg\r\n");
  EXPECT_EQ(ReadIniFile("List", "File1", "", ini), "a.ogg");
  // The added line ends with \r\n like the lines around it; a bare \n would leave the file with
  // mixed line ends.
  WriteIniFile("List", "File2", "b.ogg", ini);
  EXPECT_EQ(ReadTextFile(ini), "[List]\r\nFile1=a.ogg\r\nFile2=b.ogg\r\n");
}

TEST_F(IniFileTest, ValuesComeBackWholeAndTrimmed) {
  const std::string long_value(250, 'p');
  WriteIniFile("Path", "Long", long_value, ini);
  WriteIniFile("Path", "Sixty", std::string(60, 's'), ini);
  // Reading drops the blank before the 2, and the pair of quotes around the next value; the blank
  // inside the quotes stays.
  WriteIniFile("Path", "Number", " 2", ini);
  WriteIniFile("Path", "Quoted", "\"a b\"", ini);
  EXPECT_EQ(ReadIniFile("Path", "Long", "", ini), long_value);
  EXPECT_EQ(ReadIniFile("Path", "Sixty", "", ini), std::string(60, 's'));
  EXPECT_EQ(ReadIniFile("Path", "Number", "", ini), "2");
  EXPECT_EQ(ReadIniFile("Path", "Quoted", "", ini), "a b");
}

TEST_F(IniFileTest, FirstOfTwoEqualSectionsCounts) {
  WriteTextFile(ini, "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n");
  EXPECT_EQ(ReadIniFile("A", "k", "", ini), "1");
  // [A] and [a] are the same name, so the new key must go into the first of them, the one that
  // reads look in.
  WriteIniFile("A", "j", "4", ini);
  EXPECT_EQ(ReadTextFile(ini), "[A]\nk=1\nj=4\n[B]\nk=2\n[a]\nk=3\n");
}

// Read once, the file answers every key as ReadIniFile would have then, whatever happens to the
// file afterwards.
TEST_F(IniFileTest, ContentsReadOnceAnswerAsTheFileDid) {
  WriteTextFile(ini,
                "k=before any section\n[A]\nk=1\n K = 2\n[ b ]\nKey = \"x y\"\n[a]\nk=3\nj=4\n");
  const IniFileContents again(ini);
  WriteTextFile(ini, "[A]\nk=changed\n");
  // " K = 2" is the same key as "k" once case and blanks are set aside, and the first line of a
  // key wins.
  EXPECT_EQ(again.Read("A", "k", ""), "1");
  EXPECT_EQ(again.Read("a", "K ", ""), "1");
  EXPECT_EQ(again.Read("B", "key", ""), "x y");
  EXPECT_EQ(again.Read("a", "j", "none"), "none");  // only the first section of a name counts
  EXPECT_EQ(again.Read("", "k", "none"), "none");
}

TEST_F(IniFileTest, ALineBreakCannotAddLines) {
  WriteIniFile("Path", "Last File Used", "a.QvCmp\n[Setting]\nLoopON=1", ini);
  EXPECT_EQ(ReadIniFile("Path", "Last File Used", "", ini), "a.QvCmp");
  EXPECT_EQ(ReadIniFile("Setting", "LoopON", "0", ini), "0");
}

TEST_F(IniFileTest, FailuresGiveTheDefaultOrAreIgnored) {
  EXPECT_EQ(ReadIniFile("A", "k", "d", dir.Path()), "d");  // a folder, not a file
  const std::string unreachable = dir.File("missing/folder.ini");
  WriteIniFile("A", "k", "v", unreachable);
  EXPECT_EQ(ReadIniFile("A", "k", "d", unreachable), "d");
}

// The program's own file is shared by the whole test program, so its cases run in one test.
TEST(AppIni, ProgramsOwnFile) {
  std::remove(AppIniPath().c_str());
  EXPECT_NE(AppIniPath().find("/platform_tests.ini"), std::string::npos);
  EXPECT_EQ(ReadAppIni("Setting", "LoopON", "0"), "0");

  WriteAppIni("", "ShowNewUserGuide", "0");
  // Unlike ReadIniFile, ReadAppIni finds a key written without a section name both ways: without
  // one and under General.
  EXPECT_EQ(ReadAppIni("", "ShowNewUserGuide", "1"), "0");
  EXPECT_EQ(ReadAppIni("General", "ShowNewUserGuide", "1"), "0");

  WriteAppIni("General", "END", "marker");
  EXPECT_EQ(ReadAppIni("", "", "none"), "marker");

  WriteAppIni("Setting", "LoopDelay ", "900");
  EXPECT_EQ(ReadAppIni("Setting", "LoopDelay", "500"), "900");

  // 6 + 240 + 11 = 257 characters, which must come back uncut.
  const std::string long_path = "/home/" + std::string(240, 'd') + "/song.QvCmp";
  WriteAppIni("LastFiles", "1", long_path);
  EXPECT_EQ(ReadAppIni("LastFiles", "1", ""), long_path);
  std::remove(AppIniPath().c_str());
}

}  // namespace
