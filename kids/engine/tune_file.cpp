// Tune files and their cache files.
#include "kids/engine/tune_file.h"

#include <exception>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document_container/document_container.h"
#include "kids/engine/beats.h"
#include "kids/engine/block_items.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/ini_tunes.h"
#include "kids/engine/process_values.h"
#include "kids/engine/song_readers.h"
#include "kids/engine/wave_records.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

namespace {

// Turns a tune into one block of items and reads it back in the same order: name, creator,
// picture, step count, four numbers a step, the names of the steps that are on, a flag with or
// without a beat for each name's first step, and last a flag with or without the rendered cycle.
// Writer and reader must change together, as the reader takes items purely by position. FirstSteps
// runs on both sides over the same names, so the file need not say which steps have a beat entry.
// A cycle kept outside the file goes to the cache, tied to it by the file's stamp.
constexpr char kLoadTitle[] = "Error Loading Tune File";
// On, PitchShift, Duration and Volume.
constexpr int64_t kStepValues = 4;

// For each step that is on, the earlier step that is on with exactly the same beat name (letter
// case counts), or 0 when it is the first of its name; 0 for steps that are off. Index 0 unused.
std::vector<int32_t> FirstSteps(const KidsTuneType& tune) {
  // One element more than there are steps, so that a step's own number is its index.
  std::vector<int32_t> first(static_cast<size_t>(tune.StepCount) + 1, 0);
  std::unordered_map<std::string, int32_t> seen;
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    if (tune.Steps[s].On != 1) continue;
    // try_emplace leaves an existing entry alone, so later steps all point at the first of their
    // name and not at one another. Steps 1 to 4, all on, named Drum, Bell, Drum, Drum give 0, 0,
    // 1, 1.
    const auto [at, added] = seen.try_emplace(tune.Steps[s].Beat.Name, s);
    if (!added) first[static_cast<size_t>(s)] = at->second;
  }
  return first;
}

// The file name without folders and without its last extension.
std::string NameOf(const std::string& path) {
  // Without a folder find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken.
  // "a/My.Tune.QvTun" gives "My.Tune", as only the last extension goes.
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

LongLst ReadWholeBlock(const std::string& bytes, size_t offset) {
  LongLst block;
  document_container::ReadBlock(bytes, offset, block);
  return block;
}

}  // namespace

Outcome TunOpnSavClass::Save_Tune(const std::string& path) {
  return WriteTuneFile(LoadedTune, path);
}

Outcome TunOpnSavClass::WriteTuneFile(const KidsTuneType& tune, const std::string& path) {
  const bool store_wave = tune.TuneWaveReady;
  ItemWriter body;
  body.String(tune.Name);
  body.String(tune.CreatedBy);
  body.Picture(tune.Picture);
  body.Number(tune.StepCount);
  // Steps that are off are written too, so their settings survive saving; only their beat names
  // are left out below.
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    const KidsStepType& step = tune.Steps[s];
    body.Number(step.On);
    body.Number(step.PitchShift);
    body.Number(step.Duration);
    body.Number(step.Volume);
  }
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    if (tune.Steps[s].On == 1) body.String(tune.Steps[s].Beat.Name);
  }
  const std::vector<int32_t> first = FirstSteps(tune);
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    const BeatType& beat = tune.Steps[s].Beat;
    if (tune.Steps[s].On != 1 || first[static_cast<size_t>(s)] != 0) continue;
    // With embedding off, a beat is still stored when the library has no file of its name, since
    // loading by name could not bring it back.
    const bool stored = EmbedSongBeats || LibraryFile(BeatsFolder, beat.Name, ".wav").empty();
    // The flag is written for each first step, stored or not, because the reader takes one there
    // before it decides between ReadStoredBeat and LoadBeat.
    body.Number(stored ? 1 : 0);
    if (!stored) continue;
    body.String(beat.FileStamp);
    body.Wave(beat.Wave);
    body.Picture(beat.Picture);
  }
  // A ready cycle is flagged 0 here while embedding is off; it goes to the cache below instead.
  const bool wave_inside = EmbedSongBeats && store_wave;
  body.Number(wave_inside ? 1 : 0);
  if (wave_inside) body.Wave(tune.TuneWave);

  std::string bytes;
  document_container::WriteFileHeader(bytes, document_container::KidsTuneDocument);
  document_container::WriteBlock(bytes, body.Finish());
  document_container::WriteFileFooter(bytes);
  // The tune file must be in place before the cache is made, because the cache begins with the
  // stamp of the finished file.
  if (Outcome written = WriteFileReplacing(path, bytes); !written) return written;

  if (EmbedSongBeats) return Outcome::Success();
  // The old cycle goes first: a cache stamped within the same second as the new tune file
  // would otherwise pass for the new tune's own.
  const std::string cache = path + "Cache";
  if (!DeleteFileIfExists(cache)) {
    return Outcome::Failure(ErrorDescription(ErrorNumber::PathFileAccessError));
  }
  // With no cycle ready the old cache is already gone, so the next load finds none and leaves
  // TuneWaveReady off.
  if (!store_wave) return Outcome::Success();
  ItemWriter cached;
  cached.String(FileStampText(path));
  cached.Wave(tune.TuneWave);
  std::string cache_bytes;
  document_container::WriteBlock(cache_bytes, cached.Finish());
  return WriteFileReplacing(cache, cache_bytes);
}

bool TunOpnSavClass::Load_Tune(const std::string& path, int32_t level) {
  try {
    if (!FileExists(path)) {
      InitTune(LoadedTune);
      return true;
    }
    // A file without a version entry falls back to "0", the old INI form. Comparing the float
    // exactly is fine, as 0 and 2 have exact values.
    const float version =
        static_cast<float>(Val(document_container::ReadHeaderValue(path, "File Version", "0")));
    // The tune is read aside and then takes LoadedTune's place with whatever was read: the old
    // tune's memory is reused for the next read instead of being handed back first.
    KidsTuneType tune;
    // Levels that stop before the cycle leave this empty wave in the song format in the tune.
    tune.TuneWave = NewWave();
    bool read = false;
    try {
      // ReadTuneV2 shows its own AppError and out-of-memory failures and reports them through its
      // result, so they are not shown a second time below. Those of ReadOldIniTune do reach the
      // outer handlers.
      if (version == 2) read = ReadTuneV2(tune, path, level);
      if (version == 0) {
        ReadOldIniTune(tune, path, level);
        read = true;
      }
    } catch (...) {
      // What was read so far takes LoadedTune's place before the exception goes on to the handlers
      // that show it.
      LoadedTune = std::move(tune);
      throw;
    }
    LoadedTune = std::move(tune);
    return read;
  } catch (const AppError& error) {
    platform::ShowMessage(error.Description, "Error Opening File");
  } catch (const std::bad_alloc&) {
    platform::ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), "Error Opening File");
  }
  return false;
}

// Each level reads a longer stretch of the same item stream and returns early: 1 after the
// picture, 2 after the beat names, 3 after the beats. An item added to the format therefore has to
// be placed with the levels that need it in mind.
bool TunOpnSavClass::ReadTuneV2(KidsTuneType& tune, const std::string& path, int32_t level) {
  try {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::PathFileAccessError);
    const auto data = document_container::FindData(bytes);
    if (!data) {
      platform::ShowMessage("Failed to find Data", kLoadTitle);
      return false;
    }
    const LongLst block = ReadWholeBlock(bytes, *data);
    ItemReader items(block);
    items.String();  // the stored name; the file's own name counts
    tune.Name = NameOf(path);
    tune.CreatedBy = items.String();
    tune.Picture = items.Picture();
    if (level == 1) {
      // Level 1 leaves a tune without steps, with count and array agreeing, so loops over
      // 1..StepCount do nothing.
      tune.StepCount = 0;
      tune.Steps.Redim(0);
      return true;
    }
    const int32_t count = items.Count(kStepValues);
    tune.Steps.Redim(count);
    tune.StepCount = count;
    for (int32_t s = 1; s <= count; ++s) {
      KidsStepType& step = tune.Steps[s] = NewStep();
      step.On = items.Number();
      step.PitchShift = items.Number();
      step.Duration = items.Number();
      step.Volume = items.Number();
    }
    // The names follow the numbers of all steps, so this needs a second pass: which steps have a
    // name is known only from the On values read above.
    for (int32_t s = 1; s <= count; ++s) {
      if (tune.Steps[s].On == 1) tune.Steps[s].Beat.Name = items.String();
    }
    if (level == 2) {
      // Only the names are known at this level, so the beats are marked as not loaded.
      for (int32_t s = 1; s <= count; ++s) tune.Steps[s].Beat.Loaded = false;
      tune.TuneWaveReady = false;
      return true;
    }
    // Has to come after all names are read, since it compares them to find which steps have an
    // entry in the stream.
    const std::vector<int32_t> firsts = FirstSteps(tune);
    for (int32_t s = 1; s <= count; ++s) {
      KidsStepType& step = tune.Steps[s];
      if (step.On != 1) {
        // Steps that are off have no entry, so nothing may be read for them or the items after
        // would be taken wrongly.
        step.Beat.Picture = BlankPic;
        continue;
      }
      if (const int32_t first = firsts[static_cast<size_t>(s)]; first != 0) {
        // The first step of a name has a lower number, so its beat is already filled in when a
        // later step copies it. No item is read here either.
        step.Beat = tune.Steps[first].Beat;
        continue;
      }
      if (items.Number() == 1) {
        step.Beat = ReadStoredBeat(items, step.Beat.Name);
      } else {
        LoadBeat(step.Beat, step.Beat.Name);
      }
    }
    if (level == 3) return true;
    if (items.Number() == 1) {
      tune.TuneWave = items.Wave();
      tune.TuneWaveReady = true;
    } else {
      tune.TuneWaveReady = false;
    }
    // Taken before the cache is looked at, as it decides below whether the cached cycle belongs to
    // this file.
    tune.FileStamp = FileStampText(path);
    const std::string cache = path + "Cache";
    std::string cache_bytes;
    // The cache counts only when the tune file brought no cycle of its own.
    if (!tune.TuneWaveReady && FileExists(cache) && ReadWholeFile(cache, cache_bytes)) {
      const LongLst cached = ReadWholeBlock(cache_bytes, 0);
      ItemReader cache_items(cached);
      // A cache with another stamp was made for a different state of the tune file. It is passed
      // over without a message, and the tune still loads, without a ready cycle.
      if (cache_items.String() == tune.FileStamp) {
        tune.TuneWave = cache_items.Wave();
        tune.TuneWaveReady = true;
      }
    }
    return true;
  } catch (const AppError& error) {
    platform::ShowMessage(error.Description, kLoadTitle);
  } catch (const std::bad_alloc&) {
    platform::ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), kLoadTitle);
  }
  return false;
}

}  // namespace totloom
