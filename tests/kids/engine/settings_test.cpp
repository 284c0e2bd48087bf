// The settings file and INI files: whole values, default sections, removing a section.
#include "kids/engine/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/scoped_temp_dir.h"
#include "tests/kids/engine/kids_test_env.h"

using namespace totloom;

namespace {

TEST(Settings, ValuesComeBackWholeInTheProgramsFile) {
  KidsTestFolder folder;
  // A value of 192 characters, which must come back uncut.
  const std::string long_folder = "/home/" + std::string(180, 'x') + "/Waves";
  // Written with an empty section name and read back below from "General", where such values land.
  WriteSetting("", "WavFileSelPath", long_folder);
  EXPECT_EQ(ReadSetting("General", "WavFileSelPath", ""), long_folder);
  EXPECT_EQ(ReadSetting("", "Missing", "dflt"), "dflt");
  EXPECT_EQ(SettingsPath(), folder.File("totloom.ini"));
  EXPECT_NE(ReadTextFile(folder.File("totloom.ini")).find("[General]"), std::string::npos);
}

TEST(Settings, AnEmptyKeyRemovesTheWholeSection) {
  ScopedTempDir dir;
  const std::string ini = dir.File("QvTunes.ini");
  WriteTextFile(ini, "[SortOrder]\nRock=1\nJazz=2\n\n[Keep]\nA=1\n");
  WriteIniFile("SortOrder", "", "", ini);
  // The header, its keys and the blank line after them all go, so the next section begins the
  // file.
  EXPECT_EQ(ReadTextFile(ini), "[Keep]\nA=1\n");
  EXPECT_EQ(ReadIniFile("SortOrder", "Rock", "none", ini), "none");
  // An empty section name means "General" in a named INI file too; only an empty key removes
  // anything.
  WriteIniFile("", "Key", "v", ini);
  EXPECT_EQ(ReadIniFile("General", "Key", "", ini), "v");
}

}  // namespace
