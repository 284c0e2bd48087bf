// Reading the wave list of song files of versions 1 and 2.
#include "composer/files/old_wave_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "composer/engine/collection_item.h"
#include "composer/files/block_list.h"
#include "composer/files/wave_blocks.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "wave_core/wave_file.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// The part of a path after its last "/" or "\".
std::string LeafName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

enum class NameState { Free, Taken, Refused };

// Anything at all of that name (a file, a folder, a link) keeps the name taken. A name that the
// file system refuses outright (too long, a folder that cannot be searched) is no use either:
// the next number would be refused the same way; `error` then says why.
NameState NameStateOf(const std::string& path, int& error) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return NameState::Taken;
  error = errno;
  return error == ENOENT ? NameState::Free : NameState::Refused;
}

bool SameContent(const std::string& a, const std::string& b) {
  std::string bytes_a;
  std::string bytes_b;
  return IsRegularFile(a) && IsRegularFile(b) && ReadWholeFile(a, bytes_a) &&
         ReadWholeFile(b, bytes_b) && bytes_a == bytes_b;
}

// Writes an embedded wave into folder under the song's name, "_" and its stored name, and gives
// the name it has there (the file may be missing when it could not be written).
std::string WriteBesideSong(WaveType& wave, const std::string& folder, const std::string& song_path,
                            const std::string& stored_name) {
  const std::string song_name = LeafName(song_path);
  const std::string stem = song_name.substr(0, song_name.rfind('.'));
  const std::string leaf = LeafName(stored_name);
  const std::size_t dot = leaf.rfind('.');
  const std::string leaf_stem = dot == std::string::npos ? leaf : leaf.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : leaf.substr(dot);
  auto candidate = [&](int n) {
    return stem + "_" + leaf_stem + (n > 1 ? "_" + std::to_string(n) : std::string()) + extension;
  };

  std::vector<std::string> taken;
  int n = 1;
  NameState state;
  int error = 0;
  while ((state = NameStateOf(folder + "/" + candidate(n), error)) == NameState::Taken) {
    taken.push_back(candidate(n++));
  }
  const std::string name = candidate(n);
  const std::string path = folder + "/" + name;
  if (state == NameState::Refused) {
    ShowMessage(FileError(error).Description + "\r\n" + path, "Wav file Write error");
    return name;
  }
  if (!Wave_WriteFile(wave, path)) return name;
  // The same wave written out by an earlier opening of the song is taken again.
  for (const std::string& earlier : taken) {
    if (SameContent(folder + "/" + earlier, path)) {
      std::remove(path.c_str());
      return earlier;
    }
  }
  return name;
}

}  // namespace

void LongLstToLoadedWavesOld(SongType& song, const LongLst& list, const std::string& song_path) {
  BlockReader r(list);
  // The song's source waves, held together to the render budget as they are read.
  RenderBudget budget;
  const int32_t count = r.Count();
  NumberedArray<LoadedWaveType> waves(count);
  for (int32_t i = 1; i <= count; ++i) {
    LoadedWaveType& entry = waves[i];
    entry.Colour = r.Value();
    entry.FileName = r.String();
    entry.Folder = r.String();
    std::replace(entry.Folder.begin(), entry.Folder.end(), '\\', '/');
    entry.Wave = r.StoredWave(budget);
  }

  CollectionGroupType& recordings = song.MyRecordings;
  recordings.Items.Redim(count);
  recordings.ItemCount = count;
  for (int32_t i = 1; i <= count; ++i) {
    LoadedWaveType& entry = waves[i];
    CollectionItemType& item = recordings.Items[i];
    item.FileName = entry.FileName;
    if (!Trim(entry.Folder).empty() && IsRegularFile(entry.Folder + "/" + entry.FileName)) {
      item.Folder = entry.Folder;
    } else {
      item.Folder = FolderOf(song_path);
      item.FileName = WriteBesideSong(entry.Wave, item.Folder, song_path, entry.FileName);
    }
    CollectionItem_RefreshFileInfo(item);
    item.Colour = kOldRecordingColour;
  }
  song.LoadedWaves = std::move(waves);
  song.LoadedWaveCount = count;
}

}  // namespace songloom
