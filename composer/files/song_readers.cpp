// The table of song file readers by version, and the frame they share.
#include "composer/files/song_readers.h"

#include <new>
#include <optional>

#include "composer/files/scrambled_block.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"

namespace songloom {

using namespace document_container;
using namespace platform;

namespace {

// Picks a reader by file version and runs it inside a frame that turns run-time errors into a
// message and an Outcome. SongReaderFor only looks the function up; the chosen reader then calls
// ReadSongFile with its own block-reading function. That function pulls the blocks in file order
// through a callback, and failures caught in the frame end in Stop.
struct SongReaderEntry {
  double Version;
  SongReader Read;
};

constexpr SongReaderEntry kSongReaders[] = {
    {.Version = 4, .Read = ReadSongV4},
    {.Version = 1, .Read = ReadSongV1},
    {.Version = 2, .Read = ReadSongV2},
    {.Version = 3, .Read = ReadSongV3},
};

Outcome Stop(SongType& song, const std::string& text) {
  song.TrackCount = 0;
  ShowMessage(text, "Error Loading File");
  return Outcome::Failure(text);
}

}  // namespace

SongReader SongReaderFor(double version) {
  for (const SongReaderEntry& entry : kSongReaders) {
    // The match is exact, so a version of 3.5 finds nothing and gives nullptr.
    if (entry.Version == version) return entry.Read;
  }
  return nullptr;
}

Outcome ReadSongFile(SongType& song, const std::string& path, ProgressView& progress,
                     SongBlocksReader read_blocks) {
  progress.SetInfo("Loading file " + path);
  progress.SetStatus(" Opening file");
  try {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::FileNotFound);
    std::optional<std::size_t> offset = FindData(bytes);
    if (!offset) return Stop(song, "Filed to find Data");
    progress.SetStatus(" Reading Data");
    // The callback refers to this call's bytes and offset, so it must not be kept beyond
    // read_blocks.
    read_blocks(song, path, [&] { return ReadScrambledBlock(bytes, *offset); });
    return Outcome::Success();
  } catch (const AppError& error) {
    return Stop(song, error.Description);
  } catch (const std::bad_alloc&) {
    return Stop(song, ErrorDescription(ErrorNumber::OutOfMemory));
  }
}

}  // namespace songloom
