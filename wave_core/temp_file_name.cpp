// Temporary folder and temporary file names.
#include "wave_core/temp_file_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace wavecore {

using namespace platform;

std::string TempFolder;

void InitTempFolder() {
  std::string folder = PrivateTempFolder();
  if (folder.empty() || !IsFolder(folder)) folder = ProgramFolder();
  TempFolder = folder + "/";
}

std::string TempFileName(const std::string& extension) {
  for (long n = 1;; ++n) {
    const std::string name = TempFolder + "Tmp" + std::to_string(n) + "." + extension;
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0) return name;  // free
    // A folder or anything else that is not an ordinary file would make the name unusable.
    if (S_ISREG(info.st_mode) && ::unlink(name.c_str()) == 0) return name;
  }
}

}  // namespace wavecore
