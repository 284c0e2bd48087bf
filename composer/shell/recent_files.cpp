// The recent-files list and its menu.
#include "composer/shell/recent_files.h"

#include <array>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// Keeps a short most-recent-first list in the settings and hands its non-blank entries to the
// menu. Each update reads all the slots, reorders them in memory and writes them back only when a
// path was given.
constexpr char kRecentSection[] = "LastFiles";
constexpr int kCount = 5;

}  // namespace

std::string RecentFileCaption(const std::string& path) {
  if (path.size() < 38) return path;
  // The short form has 3 + 4 + 30 = 37 characters, so 38 is the first length that it shortens.
  return path.substr(0, 3) + " .. " + path.substr(path.size() - 30);
}

void UpdateRecentFiles(const std::string& Path, RecentFilesMenu& menu) {
  std::array<std::string, kCount + 1> recent;  // element 0 unused
  for (int i = 1; i <= kCount; ++i) recent[i] = ReadAppIni(kRecentSection, std::to_string(i), "");

  if (!Path.empty()) {
    bool found = false;
    for (int i = 1; i <= kCount; ++i) {
      if (!EqualNoCase(recent[i], Path)) continue;
      found = true;
      if (i > 1) {
        // Runs downwards so that each entry is copied before it is overwritten: with C reopened, A
        // B C D E becomes C A B D E.
        for (int k = i; k > 1; --k) recent[k] = recent[k - 1];
        recent[1] = Path;
      }
      break;
    }
    if (!found) {
      for (int k = kCount; k > 1; --k) recent[k] = recent[k - 1];
      recent[1] = Path;
    }
    for (int i = 1; i <= kCount; ++i) WriteAppIni(kRecentSection, std::to_string(i), recent[i]);
  }

  std::vector<RecentMenuEntry> entries;
  for (int i = 1; i <= kCount; ++i) {
    if (Trim(recent[i]).empty()) continue;
    entries.push_back(RecentMenuEntry{.Index = i, .Caption = RecentFileCaption(recent[i])});
  }
  menu.Rebuild(entries);
}

}  // namespace songloom
