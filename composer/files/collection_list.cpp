// Collection lists and relative folders.
#include "composer/files/collection_list.h"

#include <algorithm>

#include "composer/files/block_list.h"
#include "platform/app_error.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// Turns a collection's groups and items into a flat list and back, and switches item folders
// between full paths and the "*" form. The list carries no field names, so ReadItem must take the
// fields in exactly the order CollectionToLongLst writes them. Backslashes become slashes on
// reading, and FolderOf splits paths at "/" alone.
std::string WithSlashes(std::string folder) {
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder;
}

// The folder part of a file path, or nothing for a path of one character or without a folder.
bool FolderOf(const std::string& path, std::string& folder) {
  const std::size_t slash = path.rfind('/');
  if (path.size() <= 1 || slash == std::string::npos) return false;
  folder = path.substr(0, slash);
  return true;
}

void ReadItem(BlockReader& reader, CollectionItemType& item) {
  item.FileName = reader.String();
  item.Folder = WithSlashes(reader.String());
  item.FileDate = reader.String();
  item.Colour = reader.Value();
  item.FileLen = reader.Value();
  item.Bits = reader.Value();
  item.Channels = reader.Value();
  item.SampleRate = reader.Value();
  item.Length = reader.Value();
}

}  // namespace

LongLst CollectionToLongLst(const CollectionType& collection) {
  BlockWriter writer;
  writer.Value(collection.GroupCount);
  for (int32_t g = 1; g <= collection.GroupCount; ++g) {
    const CollectionGroupType& group = collection.Groups[g];
    writer.String(group.GroupName);
    writer.Value(group.ItemCount);
    for (int32_t i = 1; i <= group.ItemCount; ++i) {
      const CollectionItemType& item = group.Items[i];
      writer.String(item.FileName);
      writer.String(item.Folder);
      writer.String(item.FileDate);
      writer.Value(item.Colour);
      writer.Value(item.FileLen);
      writer.Value(item.Bits);
      writer.Value(item.Channels);
      writer.Value(item.SampleRate);
      writer.Value(item.Length);
    }
  }
  return writer.Take();
}

bool LongLstToCollection(CollectionType& collection, const LongLst& list) {
  BlockReader reader(list);
  try {
    const int32_t group_count = reader.Count();
    collection.Groups.Redim(group_count);
    // Set only once the array has that many elements, so a read that fails further on leaves a
    // count the array covers.
    collection.GroupCount = group_count;
    for (int32_t g = 1; g <= group_count; ++g) {
      CollectionGroupType& group = collection.Groups[g];
      group.GroupName = reader.String();
      const int32_t item_count = reader.Count();
      group.Items.Redim(item_count);
      group.ItemCount = item_count;
      for (int32_t i = 1; i <= item_count; ++i) ReadItem(reader, group.Items[i]);
    }
  } catch (const AppError&) {
    return false;
  }
  return true;
}

void MakeCollectionPathsRelative(CollectionType& collection, const std::string& file_path) {
  std::string base;
  if (!FolderOf(file_path, base)) return;
  base = LowerCase(base);
  for (int32_t g = 1; g <= collection.GroupCount; ++g) {
    CollectionGroupType& group = collection.Groups[g];
    for (int32_t i = 1; i <= group.ItemCount; ++i) {
      std::string& folder = group.Items[i].Folder;
      if (folder.size() > base.size() && LowerCase(folder.substr(0, base.size())) == base) {
        folder = "*" + folder.substr(base.size());
      }
    }
  }
}

// FilePath must already name the collection's file; without a folder in it the "*" forms stay as
// they are.
void MakeCollectionPathsAbsolute(CollectionType& collection) {
  std::string base;
  if (!FolderOf(collection.FilePath, base)) return;
  for (int32_t g = 1; g <= collection.GroupCount; ++g) {
    CollectionGroupType& group = collection.Groups[g];
    for (int32_t i = 1; i <= group.ItemCount; ++i) {
      std::string& folder = group.Items[i].Folder;
      // A lone "*" is left alone, since the relative form has at least one character after it.
      if (folder.size() > 1 && folder.front() == '*') folder = base + folder.substr(1);
    }
  }
}

}  // namespace songloom
