// Resolving the source references of song files of versions 1 and 2.
#include "composer/files/old_source_reference.h"

#include "composer/engine/collection_item.h"
#include "composer/engine/loaded_wave.h"
#include "composer/files/collection_list.h"
#include "composer/files/old_wave_list.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

CollectionType LongLstToReferenceCollection(const LongLst& list) {
  CollectionType collection;
  if (!LongLstToCollection(collection, list)) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return collection;
}

int32_t SourceOfReference(SongType& song, const CollectionType& collection, int32_t group_no,
                          int32_t item_no) {
  if (group_no == MyRecordingsGroupNo) {
    return LoadedWave_FindOrLoad(MyRecordingsGroupNo, item_no, song);
  }
  if (group_no < 1 || group_no > collection.GroupCount) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  const CollectionGroupType& group = collection.Groups[group_no];
  if (item_no < 1 || item_no > group.ItemCount) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return FindWaveFileOld(song, CollectionItem_Path(group.Items[item_no]));
}

int32_t FindWaveFileOld(SongType& song, const std::string& path) {
  CollectionGroupType& recordings = song.MyRecordings;
  // A recording's wave lives in the entry of group -1 and its item, as for any reference to it.
  for (int32_t i = 1; i <= recordings.ItemCount; ++i) {
    if (EqualNoCase(path, CollectionItem_Path(recordings.Items[i]))) {
      return LoadedWave_FindOrLoad(MyRecordingsGroupNo, i, song);
    }
  }
  if (Trim(path).empty() || !IsRegularFile(path)) return 0;

  // path is an item's folder, "/" and name: the new item takes it apart again.
  const std::size_t slash = path.rfind('/');
  CollectionItemType item;
  item.Colour = kOldRecordingColour;
  item.FileName = path.substr(slash + 1);
  item.Folder = path.substr(0, slash);
  CollectionItem_RefreshFileInfo(item);
  recordings.ItemCount += 1;
  recordings.Items.RedimPreserve(recordings.ItemCount);
  recordings.Items[recordings.ItemCount] = std::move(item);
  return LoadedWave_FindOrLoad(MyRecordingsGroupNo, recordings.ItemCount, song);
}

}  // namespace songloom
