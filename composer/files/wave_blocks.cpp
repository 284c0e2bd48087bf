// Writing and reading the source-wave block.
#include "composer/files/wave_blocks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "composer/engine/file_date.h"
#include "composer/engine/output_format.h"
#include "composer/files/block_list.h"
#include "composer/files/collection_list.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// The item an entry names, or nullptr.
const CollectionItemType* ItemOf(const SongType& song, const LoadedWaveType& entry) {
  // Stays null for a group number that is neither the own recordings nor within 1 to GroupCount.
  // The result points into song or the shared Collection, so it holds only while those lists stay
  // unchanged.
  const CollectionGroupType* group = nullptr;
  if (entry.GroupNo == MyRecordingsGroupNo) {
    group = &song.MyRecordings;
  } else if (entry.GroupNo >= 1 && entry.GroupNo <= Collection.GroupCount) {
    group = &Collection.Groups[entry.GroupNo];
  }
  if (!group || entry.ItemNo < 1 || entry.ItemNo > group->ItemCount) return nullptr;
  return &group->Items[entry.ItemNo];
}

}  // namespace

void LongLstToMyRecordings(SongType& song, const LongLst& list) {
  CollectionType recordings;
  // Decoding goes into a local collection, so a list that is refused leaves the song's recordings
  // as they were. The group count is checked before group 1 is moved out.
  if (!LongLstToCollection(recordings, list) || recordings.GroupCount < 1) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  song.MyRecordings = std::move(recordings.Groups[1]);
}

LongLst LoadedWavesToLongLst(const SongType& song, bool with_samples) {
  // The packed waves first, so the list is sized once for all of them.
  std::vector<LongLst> packed(with_samples ? static_cast<std::size_t>(song.LoadedWaveCount) : 0);
  // Starts at 1 for the leading LoadedWaveCount value.
  int64_t values = 1;
  for (std::size_t n = 0; n < packed.size(); ++n) {
    const WaveType& wave = song.LoadedWaves[static_cast<int64_t>(n) + 1].Wave;
    if (wave.Compacted) {
      Wave_ToLongLst(wave, packed[n]);
    } else {
      // The song is const and its wave stays uncompacted; only this copy is compacted for the
      // file.
      WaveType compacted = wave;
      Wave_Compact(compacted);
      Wave_ToLongLst(compacted, packed[n]);
    }
    values += static_cast<int64_t>(packed[n].Size());
  }
  BlockWriter w;
  // The 64 per entry allows for the fields beside the packed wave: 3 entries whose packed waves
  // total 1000 values reserve 1 + 1000 + 192 = 1193.
  w.Reserve(values + 64 * static_cast<int64_t>(song.LoadedWaveCount));
  w.Value(song.LoadedWaveCount);
  for (int32_t n = 1; n <= song.LoadedWaveCount; ++n) {
    const LoadedWaveType& entry = song.LoadedWaves[n];
    w.Value(entry.Colour);
    w.Value(entry.GroupNo);
    w.Value(entry.ItemNo);
    w.String(entry.FileDate);
    w.String(entry.FileName);
    w.String(entry.Folder);
    w.Value(with_samples ? 1 : 0);
    // packed counts from 0 while entries count from 1.
    if (with_samples) w.List(packed[static_cast<std::size_t>(n) - 1]);
  }
  return w.Take();
}

void LongLstToLoadedWaves(SongType& song, const LongLst& list) {
  BlockReader r(list);
  // The song's source waves, held together to the render budget as they are read.
  RenderBudget budget;
  const int32_t count = r.Count();
  song.LoadedWaves.Redim(count);
  song.LoadedWaveCount = count;
  for (int32_t n = 1; n <= count; ++n) {
    LoadedWaveType& entry = song.LoadedWaves[n];
    entry.Colour = r.Value();
    entry.GroupNo = r.Value();
    entry.ItemNo = r.Value();
    entry.FileDate = r.String();
    entry.FileName = r.String();
    entry.Folder = r.String();
    // Folders stored with backslashes are brought to the forward-slash form.
    std::replace(entry.Folder.begin(), entry.Folder.end(), '\\', '/');
    if (r.Value() == 1) {
      entry.Wave = r.StoredWave(budget);
      // Replaces the date just read, since these samples come from the song file and not from a
      // dated wave file.
      entry.FileDate = "na";
    } else {
      // Needs GroupNo and ItemNo, which are set above.
      FindWaveFile(song, entry);
    }
    entry.ChangeStamp = 0;
  }
}

void FindWaveFile(const SongType& song, LoadedWaveType& entry) {
  const CollectionItemType* item = ItemOf(song, entry);
  if (item) {
    const std::string path = CollectionItem_Path(*item);
    if (!item->FileName.empty() && IsRegularFile(path)) {
      entry.Wave = Wave_ReadFile(path, 0);
      entry.FileDate = FileDateText(path);
      // The folder follows the item, while FileName keeps what the entry already held. When no
      // file is found, the entry's date and folder also stay as they were.
      entry.Folder = item->Folder;
      return;
    }
  }
  entry.Wave = Wave_NewEmpty();
}

}  // namespace songloom
