// The list of the five songs used last, kept in the program's settings (section "LastFiles",
// keys "1" to "5", newest first) and shown as the main window's recent-files menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace songloom {

// One loaded entry of the menu: its index 1 to 5 (the key it came from) and its caption.
struct RecentMenuEntry {
  int32_t Index = 0;
  std::string Caption;
};

// The recent-files menu as the routine rebuilds it: the entries 1 to 5 that are not blank; with
// none, the placeholder "None" stays, shown and disabled.
class RecentFilesMenu {
 public:
  virtual ~RecentFilesMenu() = default;
  virtual void Rebuild(const std::vector<RecentMenuEntry>& entries) = 0;
};

// A path of 38 characters or more as the menu shows it: its first 3 characters, " .. ", its
// last 30; shorter paths whole.
std::string RecentFileCaption(const std::string& path);

// An empty path only rebuilds the menu. A path already in the list (compared without regard to
// letter case) moves to the top, in its new form unless it was the top already; a new path goes
// on top and the fifth drops off. Then the menu is rebuilt from the settings.
void UpdateRecentFiles(const std::string& Path, RecentFilesMenu& menu);

}  // namespace songloom
