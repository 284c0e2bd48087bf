// Opening and saving song files.
#include "kids/engine/song_file.h"

#include <new>
#include <optional>
#include <string_view>

#include "document_container/document_container.h"
#include "kids/engine/block_items.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/process_values.h"
#include "kids/engine/song_readers.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/text.h"

namespace totloom {

namespace {

// Moves a song between a file and CurSong. Loading picks a reader by the version in the file's
// header, lets it fill a local song from the file's block, and replaces CurSong only once that
// song has tracks; a TrackCount of 0 is how a failed read is told apart. Saving purges the beat
// list first, then lays the song out as one sequence of items in memory and hands the finished
// bytes to the replacing write.
constexpr char kFailedLoading[] = "Failed Loading";
constexpr char kReaderTitle[] = "Error Loading File";

struct SongVersion {
  float FileVersion;  // "File Version" read as a 32-bit float
  SongReader Read;
};

constexpr SongVersion kSongVersions[] = {
    {.FileVersion = 2.0f, .Read = ReadSongV20},
    {.FileVersion = 1.1f, .Read = ReadSongV11},
    {.FileVersion = 1.0f, .Read = ReadSongV10},
};

SongReader ReaderOf(float version) {
  for (const SongVersion& known : kSongVersions) {
    if (known.FileVersion == version) return known.Read;
  }
  return nullptr;
}

// Fills the song from the file's block with the reader. A failure is shown titled "Error
// Loading File", leaves the song without tracks and is returned.
Outcome ReadSongFile(SongReader read, KidsSongType& song, const std::string& path) {
  std::string reason;
  try {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::PathFileAccessError);
    std::optional<std::size_t> data = document_container::FindData(bytes);
    if (!data) {
      reason = "Failed to find Data";
    } else {
      LongLst block;
      document_container::ReadBlock(bytes, *data, block);
      // Frees the file's bytes before the reader builds the song, so the two are not held in
      // memory together.
      bytes = std::string();
      read(song, block);
      CheckSongValues(song);
      return Outcome::Success();
    }
  } catch (const AppError& error) {
    reason = error.Description;
  } catch (const std::bad_alloc&) {
    reason = ErrorDescription(ErrorNumber::OutOfMemory);
  }
  platform::ShowMessage(reason, kReaderTitle);
  // The reader may have set the count before it failed; 0 makes Load_Song reject the half-filled
  // song.
  song.TrackCount = 0;
  return Outcome::Failure(reason);
}

}  // namespace

Outcome OpenSaveClass::Load_Song(const std::string& path) {
  try {
    const auto version =
        static_cast<float>(Val(document_container::ReadHeaderValue(path, "File Version", "0")));
    KidsSongType song;
    song.CellCount = 0;
    song.Tempo = 0;
    Outcome read = Outcome::Failure(kFailedLoading);
    if (const SongReader reader = ReaderOf(version)) read = ReadSongFile(reader, song, path);
    if (song.TrackCount != 0) {
      song.SongWaveReady = false;
      CurSong = std::move(song);
      return Outcome::Success();
    }
    platform::ShowMessage(kFailedLoading, kProgramTitle);
    // A read can succeed and still give no tracks; that Success must not reach the caller, so it
    // becomes a failure here.
    return read ? Outcome::Failure(kFailedLoading) : read;
  } catch (const AppError& error) {
    platform::ShowMessage(error.Description, "Error Opening File");
    return Outcome::Failure(error.Description);
  } catch (const std::bad_alloc&) {
    const std::string reason = ErrorDescription(ErrorNumber::OutOfMemory);
    platform::ShowMessage(reason, "Error Opening File");
    return Outcome::Failure(reason);
  }
}

Outcome OpenSaveClass::Save_Song(const std::string& path) {
  // Runs first because it can change BeatCount and the steps' BeatNo, and both go into the file.
  PurgeSongBeats(CurSong);
  return WriteSongFile(CurSong, path);
}

Outcome OpenSaveClass::WriteSongFile(const KidsSongType& song, const std::string& path) {
  std::string bytes;
  try {
    ItemWriter body;
    body.Number(song.TrackCount);
    body.Number(song.BeatCount);
    body.Number(song.CellCount);
    body.Number(song.Tempo);
    body.String(song.Title);
    body.String(song.CreatedBy);
    for (int32_t b = 1; b <= song.BeatCount; ++b) {
      const BeatType& beat = song.Beats[b];
      body.String(beat.Name);
      // A beat goes in whole when embedding is on or the library has no file of its name;
      // otherwise a 0 follows the name and the next beat starts.
      const bool stored = EmbedSongBeats || LibraryFile(BeatsFolder, beat.Name, ".wav").empty();
      body.Number(stored ? 1 : 0);
      if (!stored) continue;
      body.String(beat.FileStamp);
      body.Wave(beat.Wave);
      body.Picture(beat.Picture);
    }
    for (int32_t t = 1; t <= song.TrackCount; ++t) {
      const KidsTrackType& track = song.Tracks[t];
      body.Number(track.Kind);
      for (int32_t c = 1; c <= song.CellCount; ++c) body.Number(track.Cells[c]);
      if (track.Kind == kAudioTrack) body.Wave(track.Audio);
      if (track.Kind != kMusicTrack) continue;
      const KidsTuneType& tune = track.Tune;
      // An unnamed tune counts as no tune: a lone 0 ends the track, and its steps are not written.
      if (tune.Name.empty()) {
        body.Number(0);
        continue;
      }
      body.Number(1);
      body.String(tune.Name);
      body.Number(1);  // the tune is stored here
      body.String(tune.FileStamp);
      body.String(tune.CreatedBy);
      body.Picture(tune.Picture);
      body.Number(tune.StepCount);
      for (int32_t s = 1; s <= tune.StepCount; ++s) {
        const KidsStepType& step = tune.Steps[s];
        body.Number(step.On);
        body.Number(step.PitchShift);
        body.Number(step.Duration);
        body.Number(step.Volume);
        body.Number(step.BeatNo);
      }
      body.Number(0);  // reserved
    }
    document_container::WriteFileHeader(bytes, document_container::KidsSongDocument);
    document_container::WriteBlock(bytes, body.Finish());
    document_container::WriteFileFooter(bytes);
  } catch (const AppError& error) {
    return Outcome::Failure(error.Description);
  } catch (const std::bad_alloc&) {
    return Outcome::Failure(ErrorDescription(ErrorNumber::OutOfMemory));
  }
  // Reached only with the whole file built in memory, so a failure above leaves the file at path
  // untouched.
  return WriteFileReplacing(path, bytes);
}

}  // namespace totloom
