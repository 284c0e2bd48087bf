// The Trash's entries for files whose names are near the file system's limit on a name.
#include "platform/trash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

class LongNameTrash : public testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.File("Trash/" + folder))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScopedTempDir data;
  ScopedTempDir dir;
};

// "Path=" of a record, undone of its %XX escapes.
std::string RecordPath(const std::string& record) {
  const std::size_t start = record.find("Path=") + 5;
  const std::string escaped = record.substr(start, record.find('\n', start) - start);
  std::string path;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '%') {
      path.push_back(static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      path.push_back(escaped[i]);
    }
  }
  return path;
}

// True when every multi-byte character of the text is whole.
bool WholeCharacters(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && lead < 0xC0) return false;
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Saving over a song of a 250-byte name three times keeps each old version under a name whose
// record fits, each its own, each record naming the whole original path.
TEST_F(LongNameTrash, ReplacingAFileOfA250ByteNameKeepsEveryOldVersion) {
  struct Case {
    const char* What;
    std::string Name;
  };
  // "é" is two bytes: a cut must not leave half of one.
  std::string accented;
  while (accented.size() < 244) accented += "\xC3\xA9";
  const Case cases[] = {
      {.What = "plain", .Name = std::string(244, 's') + ".QvCmp"},
      {.What = "two-byte characters", .Name = accented + ".QvCmp"},
      {.What = "no extension", .Name = std::string(250, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_EQ(c.Name.size(), 250u);
    std::filesystem::remove_all(data.File("Trash"));
    const std::string path = dir.File(c.Name);
    WriteTextFile(path, "v1");
    for (const char* next : {"v2", "v3", "v4"}) {
      ASSERT_TRUE(WriteFileReplacing(path, next, OldFile::ToTrash));
    }
    EXPECT_EQ(ReadTextFile(path), "v4");

    const std::vector<std::string> files = Entries("files");
    ASSERT_EQ(files.size(), 3u);
    std::set<std::string> kept;
    for (const std::string& name : files) {
      const std::string record_name = name + ".trashinfo";
      EXPECT_LE(record_name.size(), std::size_t{NAME_MAX}) << name;
      EXPECT_EQ(name.substr(0, 8), c.Name.substr(0, 8));
      EXPECT_TRUE(WholeCharacters(name)) << name;
      if (c.Name.ends_with(".QvCmp")) {
        EXPECT_NE(name.find(".QvCmp"), std::string::npos) << name;
      }
      const std::string record = ReadTextFile(data.File("Trash/info/" + record_name));
      EXPECT_EQ(record.rfind("[Trash Info]\nPath=", 0), 0u);
      EXPECT_EQ(RecordPath(record), path);
      kept.insert(ReadTextFile(data.File("Trash/files/" + name)));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"v1", "v2", "v3"}));
    EXPECT_EQ(Entries("info").size(), 3u);
  }
}

// A copy left in files/ without its record keeps its name: the next copy takes another.
TEST_F(LongNameTrash, ACopyLeftWithoutItsRecordIsNotOverwritten) {
  const std::string path = dir.File("song.QvCmp");
  WriteTextFile(path, "old");
  std::filesystem::create_directories(data.File("Trash/files"));
  WriteTextFile(data.File("Trash/files/song.QvCmp"), "orphan");
  ASSERT_TRUE(WriteFileReplacing(path, "new", OldFile::ToTrash));
  EXPECT_EQ(ReadTextFile(data.File("Trash/files/song.QvCmp")), "orphan");
  EXPECT_EQ(ReadTextFile(data.File("Trash/files/song.QvCmp.2")), "old");
  EXPECT_EQ(Entries("info"), std::vector<std::string>{"song.QvCmp.2.trashinfo"});
}

}  // namespace
