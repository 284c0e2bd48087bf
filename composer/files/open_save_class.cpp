// The five file operations, version dispatch and the save sequence.
#include "composer/files/open_save_class.h"

#include <new>
#include <utility>

#include "composer/engine/loaded_wave.h"
#include "composer/engine/random_id.h"
#include "composer/files/collection_list.h"
#include "composer/files/scrambled_block.h"
#include "composer/files/song_block.h"
#include "composer/files/song_merge.h"
#include "composer/files/song_readers.h"
#include "composer/files/wave_blocks.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/text.h"

namespace songloom {

using namespace document_container;
using namespace platform;

namespace {

constexpr const char* kCrLf = "\r\n";

// The setting counts as on only when its text reads as exactly 1; a missing key takes the default
// "0" and is off, and so is a stored 2.
bool SettingOn(const char* key) {
  return Val(ReadAppIni("", key, "0")) == 1;
}

// When the default "0" comes back, Load_Collection runs no reader and LoadMerge_Song refuses the
// file as older.
double FileVersionOf(const std::string& path) {
  return Val(ReadHeaderValue(path, "File Version", "0"));
}

// The shown text is also the failure's reason, so a caller can show and leave in one return; the
// title goes to the message only.
Outcome Refuse(const std::string& text, const std::string& title) {
  ShowMessage(text, title);
  return Outcome::Failure(text);
}

void RenewIds(CollectionGroupType& group) {
  for (int32_t i = 1; i <= group.ItemCount; ++i) group.Items[i].RandomId = Get_RandomId();
}

}  // namespace

// The view is kept by reference and must outlive this object. Both flags are fixed from the
// settings here, so a later change of the settings reaches only objects made after it.
OpenSaveClass::OpenSaveClass(ProgressView& progress)
    : DontSaveWaveInside(SettingOn("DontSaveWaveInside")),
      CollectionSaveRelativePath(SettingOn("CollectionSaveRelativePath")),
      progress_(progress) {}

Outcome OpenSaveClass::Load_Collection(const std::string& path) {
  ProgressShown shown(progress_, "Opening Collection file " + path, " Checking Version");
  Outcome read = Outcome::Failure("Failed Loading Collection");
  try {
    const double version = FileVersionOf(path);
    if (version > 4) {
      return Refuse(std::string("This File is a later version") + kCrLf +
                        "Get the latest version software to use this file",
                    "Failed to Load Collection File");
    }
    CollectionType loaded;
    // The versions are compared exactly: 2.5 passes the check for later versions but matches none
    // of these, so the failure set up above stands and nothing is read.
    if (version == 1 || version == 2 || version == 3 || version == 4) {
      read = ReadCollectionData(loaded, path);
    }
    // A collection without groups is treated as a failed load even when the read itself succeeded.
    if (read && loaded.GroupCount != 0) {
      for (int32_t g = 1; g <= loaded.GroupCount; ++g) RenewIds(loaded.Groups[g]);
      // The open collection's current group has to be copied before the move, which would
      // overwrite it.
      loaded.CurrentGroup = Collection.CurrentGroup;
      Collection = std::move(loaded);
      return Outcome::Success();
    }
  } catch (const AppError& error) {
    // ReadCollectionData turns its own errors into an outcome, so these handlers cover what is
    // thrown around it: the version check, the new ids and the move.
    return Refuse(error.Description, "Error Opening Collection File");
  } catch (const std::bad_alloc&) {
    return Refuse(ErrorDescription(ErrorNumber::OutOfMemory), "Error Opening Collection File");
  }
  // The collection in memory is kept: a damaged or empty file takes nothing away.
  if (read) read = Outcome::Failure("Failed Loading Collection");
  // Reached for a version without a reader, a failed read and an empty collection. A failed read
  // keeps its own, more exact reason in the returned outcome.
  ShowMessage("Failed Loading Collection", "");
  return read;
}

// Fills a collection that the caller has just made: the whole file is read into memory, its data
// block unscrambled and the plain list turned into groups. Whatever a failed read left behind is
// dropped with the caller's local collection.
Outcome OpenSaveClass::ReadCollectionData(CollectionType& collection, const std::string& path) {
  progress_.SetInfo("Loading Collection file " + path);
  progress_.SetStatus(" Opening file");
  try {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::FileNotFound);
    std::optional<std::size_t> offset = FindData(bytes);
    if (!offset) return Refuse("Filed to find Data", "Error Loading Collection File");
    progress_.SetStatus(" Reading Data");
    const LongLst list = ReadScrambledBlock(bytes, *offset);
    if (!LongLstToCollection(collection, list)) {
      // No message is shown here, unlike the other failures of this method; Load_Collection shows
      // its general one.
      return Outcome::Failure("Failed Loading Collection");
    }
    // The path has to be set first, because the call below is given nothing but the collection to
    // work from.
    collection.FilePath = path;
    MakeCollectionPathsAbsolute(collection);
    return Outcome::Success();
  } catch (const AppError& error) {
    return Refuse(error.Description, "Error Loading Collection File");
  } catch (const std::bad_alloc&) {
    return Refuse(ErrorDescription(ErrorNumber::OutOfMemory), "Error Loading Collection File");
  }
}

// The bytes are complete before the target is touched, so an exception while building them reaches
// the caller with the old file still in place.
Outcome OpenSaveClass::Save_Collection(const std::string& path) {
  return WriteFileReplacing(path, CollectionFileBytes(Collection, path, CollectionSaveRelativePath),
                            OldFile::ToTrash);
}

std::string CollectionFileBytes(const CollectionType& collection, const std::string& path,
                                bool relative_folders) {
  // Folders are made relative in a copy, so the collection in memory keeps its own.
  CollectionType stored = collection;
  if (relative_folders) MakeCollectionPathsRelative(stored, path);
  std::string out;
  WriteFileHeader(out, CollectionDocument);
  WriteScrambledBlock(out, CollectionToLongLst(stored));
  WriteFileFooter(out);
  return out;
}

Outcome OpenSaveClass::Load_Song(const std::string& path) {
  ProgressShown shown(progress_, "Opening Composer file " + path, " Checking Version");
  SongType loaded;
  Outcome read = Outcome::Failure("Failed Loading");
  try {
    const double version = FileVersionOf(path);
    if (version > 4) {
      return Refuse(std::string("This file is a newer version") + kCrLf +
                        "Please get the latest version software to use this file",
                    "Failed to Load Composer File");
    }
    // A version without a reader gives an empty SongReader; the song then stays without tracks and
    // ends in the general failure below.
    if (const SongReader reader = SongReaderFor(version)) read = reader(loaded, path, progress_);
  } catch (const AppError& error) {
    return Refuse(error.Description, "Error Opening File");
  } catch (const std::bad_alloc&) {
    return Refuse(ErrorDescription(ErrorNumber::OutOfMemory), "Error Opening File");
  }
  // A song without tracks counts as not loaded, even if its reader reported success; a reader's
  // own failure reason is passed on.
  if (loaded.TrackCount == 0) {
    ShowMessage("Failed Loading", "");
    return read ? Outcome::Failure("Failed Loading") : read;
  }
  GiveFreshStamps(loaded);
  Song = std::move(loaded);
  return Outcome::Success();
}

Outcome OpenSaveClass::LoadMerge_Song(const std::string& path) {
  ProgressShown shown(progress_, "Opening Composer file " + path, " Checking Version");
  SongType read;
  Outcome outcome = Outcome::Failure("Failed Loading");
  try {
    const double version = FileVersionOf(path);
    if (version > 4) {
      return Refuse(std::string("This file is a newer version") + kCrLf +
                        "Get the latest version software to use this file",
                    "Failed to Load Composer File");
    }
    // Older files hold their waves in other forms: they are opened and saved first.
    if (version != 4) {
      // Newer files have already left above, so this takes everything below 4, including the 0 of
      // a file that gives no version.
      return Refuse(std::string("This file is a older version") + kCrLf +
                        "Open this file and save it and then do merging",
                    "Failed to Load Composer File");
    }
    outcome = ReadSongV4(read, path, progress_);
    if (read.TrackCount == 0) {
      ShowMessage("Failed Loading", "");
      return outcome ? Outcome::Failure("Failed Loading") : outcome;
    }
    // Stamps are renewed before the append, so only the added tracks, patterns and recordings get
    // new ones and those of the open song stay valid.
    GiveFreshStamps(read);
    Song_AppendSong(Song, std::move(read));
    return Outcome::Success();
  } catch (const AppError& error) {
    return Refuse(error.Description, "Error Opening File");
  } catch (const std::bad_alloc&) {
    return Refuse(ErrorDescription(ErrorNumber::OutOfMemory), "Error Opening File");
  }
}

// The loops run from 1 to the stored counts, so the counts must already match the arrays; elements
// at position 0 are not touched.
void GiveFreshStamps(SongType& song) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    TrackType& track = song.Tracks[t];
    track.ChangeStamp2 = Get_RandomId();
    track.ChangeStamp = Get_RandomId();
    track.CurTune = 1;
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      TuneType& tune = track.Tunes[p];
      tune.ChangeStamp = Get_RandomId();
      tune.CurBlock = 1;
      tune.CurStep = 1;
      for (int32_t b = 1; b <= tune.BlockCount; ++b) tune.Blocks[b].ChangeStamp = Get_RandomId();
      for (int32_t s = 1; s <= tune.StepCount; ++s) tune.Steps[s].ChangeStamp = Get_RandomId();
    }
  }
  RenewIds(song.MyRecordings);
}

Outcome OpenSaveClass::Save_Song(const std::string& path) {
  // Has to come before the writing, since SongFileBytes stores the waves as the song holds them at
  // that moment.
  LoadedWave_DeleteUnused(true);
  return WriteSongFile(Song, path);
}

Outcome OpenSaveClass::WriteSongFile(const SongType& song, const std::string& path) {
  ProgressShown shown(progress_, "Saving Composer file " + path, " Opening file");
  // The setting is the reverse of the argument: DontSaveWaveInside on means with_samples false.
  const std::string bytes = SongFileBytes(song, !DontSaveWaveInside, &progress_);
  progress_.SetStatus(" Closing file");
  // The check only chooses the status text; WriteFileReplacing does the moving, through
  // OldFile::ToTrash.
  if (IsRegularFile(path)) progress_.SetStatus(" Sending old file to Recycle Bin");
  Outcome written = WriteFileReplacing(path, bytes, OldFile::ToTrash);
  progress_.SetStatus(" ");
  return written;
}

std::string SongFileBytes(const SongType& song, bool with_samples, ProgressView* progress) {
  auto status = [&](const char* text) {
    if (progress) progress->SetStatus(text);
  };
  std::string out;
  status(" Writing Header");
  WriteFileHeader(out, SongDocument);
  status(" Writing Data");
  // The own recordings are wrapped as a collection of one group, so they are stored through the
  // same list form as a collection file.
  CollectionType recordings;
  recordings.Groups.Redim(1);
  recordings.Groups[1] = song.MyRecordings;
  recordings.GroupCount = 1;
  // The array order is the order in the file: recordings, cached waves, song.
  LongLst blocks[] = {CollectionToLongLst(recordings), LoadedWavesToLongLst(song, with_samples),
                      SongToLongLst(song)};
  // Space for the whole file is taken once: each list counts its elements and one more value, so a
  // list of size 1000 adds 4004 bytes. It is only an estimate, as the string still grows if more
  // is needed. It must be made before the loop below, which moves the lists away.
  std::size_t size = out.size() + 16;
  for (const LongLst& block : blocks) size += (block.Size() + 1) * sizeof(int32_t);
  out.reserve(size);
  for (LongLst& block : blocks) WriteScrambledBlock(out, std::move(block));
  status(" Writing Footer");
  WriteFileFooter(out);
  return out;
}

}  // namespace songloom
