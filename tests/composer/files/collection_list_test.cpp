// Collection lists and the relative form of folders.
#include <gtest/gtest.h>

#include "composer/files/collection_list.h"

using namespace songloom;

namespace {

// Checks that a collection survives the way into a flat LongLst and back, that cut or damaged
// lists are refused, and that folders can be made relative to the collection's file and absolute
// again. CollectionWithFolders builds the sample, one group with an item per folder and a second
// group without items, and FoldersOf takes the folders out again for comparison. Groups and Items
// count from 1, so folders[0] ends up in Items[1].
CollectionType CollectionWithFolders(const std::vector<std::string>& folders) {
  CollectionType collection;
  collection.Groups.Redim(2);
  collection.GroupCount = 2;
  collection.Groups[1].GroupName = "Drums";
  collection.Groups[1].Items.Redim(static_cast<int64_t>(folders.size()));
  collection.Groups[1].ItemCount = static_cast<int32_t>(folders.size());
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Missing and RandomId are not 0 here, so that the round trip can show they were left out of
    // the list: they read back as 0.
    collection.Groups[1].Items[static_cast<int64_t>(i) + 1] = {
        .FileName = "w" + std::to_string(i) + ".wav",
        .Length = 10,
        .Bits = 16,
        .Channels = 1,
        .SampleRate = 44100,
        .Folder = folders[i],
        .FileDate = "d",
        .FileLen = 64,
        .Missing = 1,
        .Colour = 7,
        .RandomId = 99};
  }
  collection.Groups[2].GroupName = "Empty";
  return collection;
}

std::vector<std::string> FoldersOf(const CollectionType& collection) {
  std::vector<std::string> folders;
  for (int32_t i = 1; i <= collection.Groups[1].ItemCount; ++i) {
    folders.push_back(collection.Groups[1].Items[i].Folder);
  }
  return folders;
}

TEST(CollectionList, RoundTripLeavesOutWhatIsNotStored) {
  const CollectionType collection = CollectionWithFolders({"/music/drums", "/other"});
  const LongLst list = CollectionToLongLst(collection);
  CollectionType read;
  ASSERT_TRUE(LongLstToCollection(read, list));
  ASSERT_EQ(read.GroupCount, 2);
  EXPECT_EQ(read.Groups[2].GroupName, "Empty");
  EXPECT_EQ(read.Groups[2].ItemCount, 0);
  const CollectionItemType& item = read.Groups[1].Items[2];
  EXPECT_EQ(item.Folder, "/other");
  EXPECT_EQ(item.FileLen, 64);
  EXPECT_EQ(item.Missing, 0);
  EXPECT_EQ(item.RandomId, 0);
}

TEST(CollectionList, NoGroupsIsTheSingleValueZero) {
  EXPECT_EQ(CollectionToLongLst(CollectionType{}), (LongLst{1, 0}));
}

TEST(CollectionList, ShortOrDamagedListsStopReading) {
  const LongLst whole = CollectionToLongLst(CollectionWithFolders({"/a", "/b"}));
  // Stops one short of the whole list, so even a list that lacks just its last value has to be
  // refused.
  for (int64_t last = 0; last < whole.Upper(); ++last) {
    LongLst cut = whole;
    cut.RedimPreserve(last);
    CollectionType read;
    EXPECT_FALSE(LongLstToCollection(read, cut)) << last;
  }
  CollectionType read = CollectionWithFolders({"/kept"});
  EXPECT_FALSE(LongLstToCollection(read, LongLst(0)));  // an unscramble that failed
  EXPECT_EQ(read.Groups[1].Items[1].Folder, "/kept");
  // The one-value list of the test for no groups, but with a count of 2147483647 and nothing
  // behind it.
  EXPECT_FALSE(LongLstToCollection(read, LongLst{1, 0x7FFFFFFF}));
}

TEST(CollectionList, WindowsFoldersAreReadWithSlashes) {
  const LongLst list = CollectionToLongLst(CollectionWithFolders({"C:\\Music\\Drums"}));
  CollectionType read;
  ASSERT_TRUE(LongLstToCollection(read, list));
  EXPECT_EQ(read.Groups[1].Items[1].Folder, "C:/Music/Drums");
}

TEST(CollectionList, RelativeFoldersUnderTheFilesFolder) {
  CollectionType collection =
      CollectionWithFolders({"/music/drums", "/music", "/other", "/MUSIC/x", "/musicbox"});
  MakeCollectionPathsRelative(collection, "/music/set.QvCol");
  EXPECT_EQ(FoldersOf(collection),
            (std::vector<std::string>{"*/drums", "/music", "/other", "*/x", "*box"}));

  // Opened from another place, relative folders follow the file.
  collection.FilePath = "/copy/set.QvCol";
  // The star gives way to the folder of the new FilePath; "/music" was never made relative and so
  // keeps pointing to the old place.
  MakeCollectionPathsAbsolute(collection);
  EXPECT_EQ(FoldersOf(collection),
            (std::vector<std::string>{"/copy/drums", "/music", "/other", "/copy/x", "/copybox"}));
}

TEST(CollectionList, PathsWithoutAFolderChangeNothing) {
  CollectionType collection = CollectionWithFolders({"*/drums", "/a/b"});
  MakeCollectionPathsRelative(collection, "set.QvCol");
  collection.FilePath = "set.QvCol";
  MakeCollectionPathsAbsolute(collection);
  EXPECT_EQ(FoldersOf(collection), (std::vector<std::string>{"*/drums", "/a/b"}));
}

}  // namespace
