// Where the collection window starts as the chooser of a note's source wave.
#include "composer/cycle_editor/note_source.h"

namespace songloom {

namespace {

// An item number that does not fit the group becomes 0, so CurItem ends up either a real item or
// none: with ItemCount 5, item 5 stays 5 and item 6 gives 0.
int32_t ItemIn(const CollectionGroupType& group, int32_t item_no) {
  return item_no >= 1 && item_no <= group.ItemCount ? item_no : 0;
}

}  // namespace

SourcePreset NoteSource_Preset(int32_t SourceNo, SongType& song, CollectionType& collection) {
  SourcePreset preset;
  if (SourceNo >= 1 && SourceNo <= song.LoadedWaveCount) {
    preset.GroupNo = song.LoadedWaves[SourceNo].GroupNo;
    preset.ItemNo = song.LoadedWaves[SourceNo].ItemNo;
  }
  if (preset.GroupNo == 0) preset.GroupNo = 1;

  // Tested before the range check, because the recordings' -1 lies outside 1..GroupCount and would
  // otherwise clear CurrentGroup.
  if (preset.GroupNo == MyRecordingsGroupNo) {
    song.MyRecordings.CurItem = ItemIn(song.MyRecordings, preset.ItemNo);
  } else if (preset.GroupNo >= 1 && preset.GroupNo <= collection.GroupCount) {
    collection.CurrentGroup = preset.GroupNo;
    CollectionGroupType& group = collection.Groups[preset.GroupNo];
    group.CurItem = ItemIn(group, preset.ItemNo);
  } else {
    collection.CurrentGroup = 0;
  }
  // The returned item is the cache entry's own number, even where CurItem was set to 0.
  return preset;
}

}  // namespace songloom
