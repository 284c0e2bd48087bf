// The instrument collection the composer starts with.
#include "composer/engine/default_collection.h"

#include <array>
#include <cstdint>

#include "composer/engine/collection.h"
#include "composer/engine/random_id.h"
#include "platform/files.h"

namespace songloom {

using namespace platform;

namespace {

// Fills Collection at start-up from a file or, when that yields no groups, from a built-in table.
// LoadDefaultCollection tries the loader first; BuildDefaultGroups then sizes the groups and items
// and fills in names, folder and colours. The table is one flat list addressed by group and item
// number, both from 1. Random ids come last, so they reach the items of either source.
struct DefaultItem {
  const char* FileName;
  int32_t Red;
  int32_t Green;
  int32_t Blue;
};

constexpr int32_t kGroupCount = 3;
// The table's size follows from these counts; if a count grows without new rows, the added rows
// hold a null FileName, which cannot become a string.
constexpr int32_t kItemsPerGroup = 3;

// Group by group, three items each.
constexpr std::array<DefaultItem, kGroupCount * kItemsPerGroup> kDefaultItems{{
    {.FileName = "Drum1.Wav", .Red = 255, .Green = 0, .Blue = 0},
    {.FileName = "Drum2.Wav", .Red = 255, .Green = 128, .Blue = 128},
    {.FileName = "Drum3.Wav", .Red = 192, .Green = 0, .Blue = 0},
    {.FileName = "Chick.Wav", .Red = 0, .Green = 0, .Blue = 255},
    {.FileName = "Dog.Wav", .Red = 0, .Green = 192, .Blue = 192},
    {.FileName = "Buff.Wav", .Red = 0, .Green = 0, .Blue = 128},
    {.FileName = "Bell.Wav", .Red = 0, .Green = 255, .Blue = 0},
    {.FileName = "Earth.Wav", .Red = 128, .Green = 255, .Blue = 128},
    {.FileName = "Boil.Wav", .Red = 0, .Green = 100, .Blue = 0},
}};

void BuildDefaultGroups(const std::string& file_path) {
  const std::string folder = ProgramFolder() + "/Samples/Collection";
  Collection.FilePath = file_path;
  Collection.GroupCount = kGroupCount;
  Collection.Groups.Redim(kGroupCount);
  for (int32_t g = 1; g <= kGroupCount; ++g) {
    CollectionGroupType& group = Collection.Groups[g];
    group.GroupName = "Group" + std::to_string(g);
    group.ItemCount = kItemsPerGroup;
    group.Items.Redim(kItemsPerGroup);
    for (int32_t i = 1; i <= kItemsPerGroup; ++i) {
      // Group 2, item 3 gives (2 - 1) * 3 + (3 - 1) = 5, the sixth row, Buff.Wav.
      const DefaultItem& source = kDefaultItems[(g - 1) * kItemsPerGroup + (i - 1)];
      CollectionItemType& item = group.Items[i];
      item.FileName = source.FileName;
      item.Folder = folder;
      item.Colour = DefaultItem_Colour(g, i);
    }
  }
}

}  // namespace

int32_t DefaultItem_Colour(int32_t GroupNo, int32_t ItemNo) {
  if (GroupNo < 1 || GroupNo > kGroupCount || ItemNo < 1 || ItemNo > kItemsPerGroup) return 0;
  const DefaultItem& source = kDefaultItems[(GroupNo - 1) * kItemsPerGroup + (ItemNo - 1)];
  // Drum2.Wav gives 255 + 256 * 128 + 65536 * 128 = 8421631.
  return source.Red + 256 * source.Green + 65536 * source.Blue;
}

void LoadDefaultCollection(const CollectionLoader& load_collection) {
  const std::string file_path = ProgramFolder() + "/Default.QvCol";
  if (IsRegularFile(file_path)) load_collection(file_path);
  // Tests the result rather than the file, so a file that could not be read also ends in the
  // default groups.
  if (Collection.GroupCount < 1) BuildDefaultGroups(file_path);
  for (int32_t g = 1; g <= Collection.GroupCount; ++g) {
    CollectionGroupType& group = Collection.Groups[g];
    for (int32_t i = 1; i <= group.ItemCount; ++i) group.Items[i].RandomId = Get_RandomId();
  }
}

}  // namespace songloom
