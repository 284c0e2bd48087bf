// The instrument collection: groups of wave files that blocks and steps take their sources from.
//
// Groups and items are numbered from 1 beside their counts; element 0 is a spare.
#pragma once

#include <cstdint>
#include <string>

#include "platform/numbered_array.h"

namespace songloom {

using namespace platform;

// One wave file of the collection and the facts last read from it.
struct CollectionItemType {
  std::string FileName;    // name without folder
  int32_t Length = 0;      // samples per channel
  int32_t Bits = 0;        // 8 or 16
  int32_t Channels = 0;    // 1 or 2
  int32_t SampleRate = 0;  // samples per second
  std::string Folder;      // folder of the file, without a trailing separator
  std::string FileDate;    // the file's modification time as text (FileDateText)
  int32_t FileLen = 0;     // bytes
  uint8_t Missing = 0;     // 0 present, 1 file not found, 2 file changed on disk
  int32_t Colour = 0;      // red + 256 x green + 65536 x blue
  int32_t RandomId = 0;    // identity of the item, a random id
  // Kept for the collection window; not stored in files and set by nothing yet.
  int16_t InUse = 0;

  bool operator==(const CollectionItemType&) const = default;
};

struct CollectionGroupType {
  std::string GroupName;
  NumberedArray<CollectionItemType> Items = NumberedArray<CollectionItemType>(0);
  int32_t ItemCount = 0;
  int32_t CurItem = 0;  // the item selected in the collection window, 0 none; not stored in files

  bool operator==(const CollectionGroupType&) const = default;
};

struct CollectionType {
  NumberedArray<CollectionGroupType> Groups = NumberedArray<CollectionGroupType>(0);
  int32_t GroupCount = 0;
  int32_t CurrentGroup = 0;  // the group the collection window shows; not stored in files
  std::string FilePath;      // the collection file last loaded or saved

  bool operator==(const CollectionType&) const = default;
};

// The program's one instrument collection.
extern CollectionType Collection;

// The path of an item's file: its folder, "/", its name.
std::string CollectionItem_Path(const CollectionItemType& item);

}  // namespace songloom
