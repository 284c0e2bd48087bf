// The song library's files.
#include "kids/engine/song_library.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/process_values.h"
#include "platform/files.h"
#include "platform/text.h"

namespace totloom {

namespace {

// Finds, lists, copies and renames song files in SongsFolder. An existing song is looked up
// through LibraryFile, while the new file of a copy or rename takes the exact spelling given and
// is refused when something already lies there. Listing reads the folder afresh on each call and
// sorts by a lower-case key. The length leaves out the literal's closing zero: 7 bytes less 1
// gives 6.
constexpr size_t kExtensionLength = sizeof(kSongExtension) - 1;

// Changes only A to Z, so the bytes of accented letters in UTF-8 stay as they are and sort by
// their byte values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return text;
}

// lstat does not follow links, so a link whose target is gone still counts as something in the
// way.
bool SomethingAt(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string SongFilePath(const std::string& name) {
  const std::string found = LibraryFile(SongsFolder, name, kSongExtension);
  return found.empty() ? SongsFolder + name + kSongExtension : found;
}

bool SongFileExists(const std::string& name) {
  return !LibraryFile(SongsFolder, name, kSongExtension).empty();
}

bool SongNameFits(const std::string& name) {
  if (FitsWithItsReplacingWrite(name + kSongExtension)) return true;
  ShowMessage("This song title is too long.", "Please type a shorter name.", "");
  return false;
}

std::vector<std::string> ListSongNames() {
  std::vector<std::pair<std::string, std::string>> found;  // lower-case key, name
  if (DIR* folder = ::opendir(SongsFolder.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string file = entry->d_name;
      // A file called just .QvSng is passed over, as its song name would be empty.
      if (file.size() <= kExtensionLength ||
          !EqualNoCase(file.substr(file.size() - kExtensionLength), kSongExtension) ||
          !IsRegularFile(SongsFolder + file)) {
        continue;
      }
      std::string name = file.substr(0, file.size() - kExtensionLength);
      // std::move only casts here, so Lower still reads the whole name whichever argument is
      // evaluated first.
      found.emplace_back(Lower(name), std::move(name));
    }
    ::closedir(folder);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  names.reserve(found.size());
  for (auto& [key, name] : found) names.push_back(std::move(name));
  return names;
}

Outcome CopySongFile(const std::string& name, const std::string& new_name) {
  std::string bytes;
  if (!ReadWholeFile(SongFilePath(name), bytes)) {
    return Outcome::Failure(std::string("File not found: ") + name + kSongExtension);
  }
  const std::string target = SongsFolder + new_name + kSongExtension;
  if (SomethingAt(target)) return Outcome::Failure("File already exists: " + target);
  return WriteFileReplacing(target, bytes);
}

Outcome RenameSongFile(const std::string& name, const std::string& new_name) {
  const std::string target = SongsFolder + new_name + kSongExtension;
  // Checked beforehand because rename would silently replace a file already at the target.
  if (SomethingAt(target)) return Outcome::Failure("File already exists: " + target);
  if (::rename(SongFilePath(name).c_str(), target.c_str()) != 0) {
    return Outcome::Failure(std::strerror(errno));
  }
  return Outcome::Success();
}

}  // namespace totloom
