// The children's file helpers.
#include "kids/engine/file_helpers.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "kids/engine/process_values.h"
#include "platform/file_lookup.h"
#include "platform/files.h"
#include "platform/system_facts.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

// Tests, deletes, names and finds files for the engine. FileExists sets the rule for deletion: a
// blank path or a folder counts as absent, so DeleteFileIfExists reports success and leaves it
// alone.
bool FileExists(const std::string& path) {
  return !Trim(path).empty() && IsRegularFile(path);
}

bool DeleteFileIfExists(const std::string& path) {
  if (!FileExists(path)) return true;
  // ENOENT means the file vanished after the test above, which is the wanted outcome.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  return !FileExists(path);
}

std::string MakeTempFileName(const std::string& extension) {
  for (int64_t n = 1;; ++n) {
    const std::string name = TempFolder + "/QvkTmp" + std::to_string(n) + "." + extension;
    // Nothing is created here, so a second call before the caller writes the file gives the same
    // name. A number found in use is passed over even once its file is deleted: with only QvkTmp1
    // present the result is QvkTmp2.
    if (::access(name.c_str(), F_OK) != 0) return name;
    ::unlink(name.c_str());
  }
}

void MakeValidFileName(std::string& name) {
  for (char& c : name) {
    // The dot goes too: "my.song" becomes "my_song", so an extension must be added afterwards.
    if (std::string_view("./\\:*?\"<>").find(c) != std::string_view::npos) c = '_';
  }
}

uint64_t GetFreeDiskSpace() {
  return FreeDiskSpace(TempFolder + "/");
}

std::string FileStampText(const std::string& path) {
  std::tm local{};
  if (!FileModifiedTime(path, local)) return "";
  char text[32];
  // On 0 the buffer's contents are unspecified, so they must not be returned.
  if (std::strftime(text, sizeof text, "%m/%d/%Y,%H:%M:%S", &local) == 0) return "";
  return text;
}

std::string LibraryFile(const std::string& folder, const std::string& name,
                        const std::string& extension) {
  return FindFileNoCase(folder, name + extension);
}

}  // namespace totloom
