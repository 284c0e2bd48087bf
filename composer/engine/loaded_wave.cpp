// The song's cache of source waves.
#include "composer/engine/loaded_wave.h"

#include <algorithm>
#include <string>
#include <vector>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/file_date.h"
#include "composer/engine/output_format.h"
#include "composer/engine/random_id.h"
#include "composer/engine/song_walk.h"
#include "platform/files.h"
#include "platform/text.h"
#include "wave_core/wave.h"
#include "wave_core/wave_file.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// Stands for "no file" as a path and as a date.
const std::string kNone = "-";

const CollectionItemType* FindItem(int32_t group_no, int32_t item_no, const SongType& song) {
  const CollectionGroupType* group = nullptr;
  if (group_no == MyRecordingsGroupNo) {
    group = &song.MyRecordings;
  } else if (group_no >= 1 && group_no <= Collection.GroupCount) {
    group = &Collection.Groups[group_no];
  }
  if (group == nullptr || item_no < 1 || item_no > group->ItemCount) return nullptr;
  return &group->Items[item_no];
}

bool FileExists(const std::string& path) {
  return !Trim(path).empty() && IsRegularFile(path);
}

std::string EntryPath(const LoadedWaveType& entry) {
  return entry.Folder + "/" + entry.FileName;
}

// The notes of a copied pattern whose sources a paste uses, by the kind of its track.
template <typename Visit>
void ForCopiedNotes(TuneType& tune, int32_t kind, Visit visit) {
  switch (kind) {
    case TrackKind_SingleFile:
      if (tune.BlockCount >= 1) visit(tune.Blocks[1]);
      break;
    case TrackKind_BarCycle:
      for (int32_t i = 1; i <= tune.BlockCount; ++i) visit(tune.Blocks[i]);
      break;
    case TrackKind_StepCycle:
      for (int32_t i = 1; i <= tune.StepCount; ++i) visit(tune.Steps[i]);
      break;
    default:
      break;
  }
}

// A copied music cycle: a single file uses only its pattern 1.
template <typename Visit>
void ForCopiedCycleNotes(NumberedArray<TuneType>& tunes, int32_t count, int32_t kind, Visit visit) {
  if (kind == TrackKind_SingleFile) count = std::min(count, 1);
  for (int32_t i = 1; i <= count; ++i) ForCopiedNotes(tunes[i], kind, visit);
}

template <typename Visit>
void ForCopyBufferNotes(Visit visit) {
  if (CopiedPatternReady) ForCopiedNotes(CopiedPattern, CopiedPatternKind, visit);
  if (CopiedCycleReady) {
    ForCopiedCycleNotes(CopiedCycle, CopiedCycleCount, CopiedCycleKind, visit);
  }
  // A copied track names cache positions just as a copied cycle does.
  if (CopiedTrackReady) {
    ForCopiedCycleNotes(CopiedTrack.Tunes, CopiedTrack.TuneCount, CopiedTrack.Kind, visit);
  }
}

// Clears the sources that a track's kind does not use.
void ClearUnusedSources(SongType& song) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    TrackType& track = song.Tracks[t];
    if (track.Kind == TrackKind_SingleFile && track.TuneCount > 1) {
      track.TuneCount = 1;
      track.Tunes.RedimPreserve(1);
    }
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      TuneType& tune = track.Tunes[p];
      switch (track.Kind) {
        case TrackKind_StepCycle:
          // A step that is off keeps its source: switched on again, it sounds as the user chose.
          for (int32_t i = 1; i <= tune.BlockCount; ++i) tune.Blocks[i].SourceNo = 0;
          break;
        case TrackKind_BarCycle:
          for (int32_t i = 1; i <= tune.StepCount; ++i) tune.Steps[i].SourceNo = 0;
          break;
        case TrackKind_SingleFile:
          if (tune.BlockCount > 1) {
            tune.BlockCount = 1;
            tune.Blocks.RedimPreserve(1);
          }
          for (int32_t i = 1; i <= tune.StepCount; ++i) tune.Steps[i].SourceNo = 0;
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace

int32_t LoadedWave_FindOrLoad(int32_t group_no, int32_t item_no, SongType& song) {
  const CollectionItemType* item = FindItem(group_no, item_no, song);
  const std::string path = item != nullptr ? CollectionItem_Path(*item) : kNone;
  const bool exists = item != nullptr && FileExists(path);
  const std::string date = exists ? FileDateText(path) : kNone;

  for (int32_t i = 1; i <= song.LoadedWaveCount; ++i) {
    LoadedWaveType& entry = song.LoadedWaves[i];
    if (entry.GroupNo != group_no || entry.ItemNo != item_no) continue;
    if (!EqualNoCase(EntryPath(entry), path)) continue;
    const bool holds_samples = entry.Wave.Length >= 1;
    if (entry.FileDate == date && holds_samples) return i;
    // The file changed, or the clean-up freed the entry's samples: read it again. When the
    // file has gone, the entry stands for the wave only while it still holds its samples;
    // when the file cannot be read, the entry keeps what it holds, so blocks playing it do
    // not fall silent.
    if (!exists) return holds_samples ? i : 0;
    WaveType wave = Wave_ReadFile(path, 0);
    if (wave.Length < 1) return i;
    entry.Wave = std::move(wave);
    entry.FileDate = date;
    entry.ChangeStamp += 1;
    entry.Colour = item->Colour;
    return i;
  }

  if (!exists) return 0;
  LoadedWaveType entry;
  entry.Wave = Wave_ReadFile(path, 0);
  entry.GroupNo = group_no;
  entry.ItemNo = item_no;
  entry.FileDate = date;
  entry.FileName = item->FileName;
  entry.Folder = item->Folder;
  entry.Colour = item->Colour;
  entry.ChangeStamp = Get_RandomId();
  song.LoadedWaveCount += 1;
  song.LoadedWaves.RedimPreserve(song.LoadedWaveCount);
  song.LoadedWaves[song.LoadedWaveCount] = std::move(entry);
  return song.LoadedWaveCount;
}

void LoadedWave_DeleteUnused(bool normalise) {
  SongType& song = Song;
  if (normalise) ClearUnusedSources(song);

  std::vector<bool> used(static_cast<std::size_t>(song.LoadedWaveCount) + 1, false);
  auto mark = [&](NoteType& note) {
    if (note.SourceNo >= 1 && note.SourceNo <= song.LoadedWaveCount) used[note.SourceNo] = true;
  };
  ForEachTune(song, [&](TrackType&, TuneType& tune) { ForEachNote(tune, mark); });
  ForEachBackupNote(mark);
  if (normalise) {
    // The positions are about to change: copied notes fall back to the default wave.
    ForCopyBufferNotes([](NoteType& note) { note.SourceNo = 0; });
  } else {
    ForCopyBufferNotes(mark);
  }

  if (!normalise) {
    for (int32_t i = 1; i <= song.LoadedWaveCount; ++i) {
      if (!used[i]) song.LoadedWaves[i].Wave = Wave_NewEmpty();
    }
    return;
  }

  int32_t kept = 0;
  for (int32_t i = 1; i <= song.LoadedWaveCount; ++i) {
    if (!used[i]) continue;
    kept += 1;
    if (i == kept) continue;
    song.LoadedWaves[kept] = std::move(song.LoadedWaves[i]);
    const auto renumber = [&](NoteType& note) {
      if (note.SourceNo == i) note.SourceNo = kept;
    };
    ForEachTune(song, [&](TrackType&, TuneType& tune) { ForEachNote(tune, renumber); });
    ForEachBackupNote(renumber);
  }
  song.LoadedWaveCount = kept;
  song.LoadedWaves.RedimPreserve(kept);
}

}  // namespace songloom
