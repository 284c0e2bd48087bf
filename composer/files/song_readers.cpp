// The table of song file readers by version.
#include "composer/files/song_readers.h"

#include "composer/files/open_save_class.h"

namespace {

struct SongReaderEntry {
  double Version;
  SongReader Read;
};

constexpr SongReaderEntry kSongReaders[] = {
    {.Version = 4, .Read = ReadSongV4},
};

}  // namespace

SongReader SongReaderFor(double version) {
  for (const SongReaderEntry& entry : kSongReaders) {
    if (entry.Version == version) return entry.Read;
  }
  return nullptr;
}
