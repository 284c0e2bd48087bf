// The facts of a collection item's file.
#include "composer/engine/collection_item.h"

#include <sys/stat.h>

#include <limits>

#include "composer/engine/file_date.h"
#include "platform/files.h"
#include "wave_core/wave_file.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

void CollectionItem_RefreshFileInfo(CollectionItemType& item) {
  const std::string path = CollectionItem_Path(item);
  struct stat info {};
  if (!IsRegularFile(path) || stat(path.c_str(), &info) != 0) {
    item.FileDate.clear();
    item.FileLen = 0;
    item.Bits = 0;
    item.Channels = 0;
    item.SampleRate = 0;
    item.Length = 0;
    item.Missing = 1;
    return;
  }
  item.FileDate = FileDateText(path);
  // The record keeps a 32-bit size: a larger file ends the refresh, keeping its date.
  if (info.st_size > std::numeric_limits<int32_t>::max()) return;
  item.FileLen = static_cast<int32_t>(info.st_size);
  const WaveType header = Wave_ReadFile(path, 1);
  item.Bits = header.Bits;
  item.Channels = header.Channels;
  item.SampleRate = header.SampleRate;
  item.Length = header.Length;
  item.Missing = 0;
}

}  // namespace songloom
