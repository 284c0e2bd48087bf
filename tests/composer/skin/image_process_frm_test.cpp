// The skin picture store: keys, sized copies, the skin and the set chosen.
#include "composer/skin/image_process_frm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <set>

#include "composer/skin/skin_keys.h"
#include "platform/app_error.h"
#include "platform/ini_file.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;
using namespace platform;

namespace {

// Checks the store that hands out skin pictures by key. A request names a picture and a size; the
// store answers with the key of an entry in its list, first adding a stretched copy under a key
// such as "Txt_LblX120Y19" when that size is new. Requests it can't meet show a message and fall
// back to the key "None". The tests load a store at a given colour depth, which decides the set of
// pictures it starts with, and then watch the list's count and keys to see what was added or
// removed.
struct RequestCase {
  const char* Name;
  int32_t Width;
  int32_t Height;
  const char* Key;        // returned
  // The name is passed by reference and may be rewritten: an empty or blank one becomes "None",
  // while an unknown one keeps its text even though the returned key is "None".
  const char* NameAfter;  // the caller's variable afterwards
  int32_t Added;          // entries added to the list
  const char* Message;    // title of the one message shown, or nullptr
};

// Txt_Lbl is stored at 41x19, so asking for 41x19, 0x0 or 41x0 returns the plain key and adds
// nothing. 0x30 and -5x19 each get a key and an entry of their own. Names are case-sensitive:
// "txt_lbl" is not found.
const RequestCase kRequests[] = {
    {.Name = "", .Width = 0, .Height = 0, .Key = "None", .NameAfter = "None", .Added = 0},
    {.Name = "   ",
     .Width = 20,
     .Height = 20,
     .Key = "NoneX20Y20",
     .NameAfter = "None",
     .Added = 1},
    {.Name = "Txt_Lbl",
     .Width = 120,
     .Height = 19,
     .Key = "Txt_LblX120Y19",
     .NameAfter = "Txt_Lbl",
     .Added = 1},
    {.Name = "Txt_Lbl",
     .Width = 41,
     .Height = 19,
     .Key = "Txt_Lbl",
     .NameAfter = "Txt_Lbl",
     .Added = 0},
    {.Name = "Txt_Lbl",
     .Width = 0,
     .Height = 0,
     .Key = "Txt_Lbl",
     .NameAfter = "Txt_Lbl",
     .Added = 0},
    {.Name = "Txt_Lbl",
     .Width = 41,
     .Height = 0,
     .Key = "Txt_Lbl",
     .NameAfter = "Txt_Lbl",
     .Added = 0},
    {.Name = "Txt_Lbl",
     .Width = 0,
     .Height = 30,
     .Key = "Txt_LblX0Y30",
     .NameAfter = "Txt_Lbl",
     .Added = 1},
    {.Name = "Txt_Lbl",
     .Width = -5,
     .Height = 19,
     .Key = "Txt_LblX-5Y19",
     .NameAfter = "Txt_Lbl",
     .Added = 1},
    {.Name = "No_Such_Key",
     .Width = 10,
     .Height = 10,
     .Key = "None",
     .NameAfter = "No_Such_Key",
     .Added = 0,
     .Message = "Error Getting Picture name"},
    {.Name = "txt_lbl",
     .Width = 10,
     .Height = 10,
     .Key = "None",
     .NameAfter = "txt_lbl",
     .Added = 0,
     .Message = "Error Getting Picture name"},
    // Too large to allocate: the request gives up after its message and adds no empty entry.
    {.Name = "Txt_Lbl",
     .Width = 200000,
     .Height = 200000,
     .Key = "None",
     .NameAfter = "Txt_Lbl",
     .Added = 0,
     .Message = "Error loading Picture"},
};

TEST(ImageProcessFrm, RequestsGiveTheirKeysAndAddOnlyNewSizes) {
  for (const RequestCase& c : kRequests) {
    SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Width) + "x" +
                 std::to_string(c.Height));
    ImageProcessFrm& store = LoadTestStore();
    // Counted after the load, so Added measures this request alone.
    const int32_t before = store.VirtualImagelist.Count();
    RecordingMessageSink sink;
    std::string name = c.Name;
    EXPECT_EQ(store.Get_PicturName(name, c.Width, c.Height), c.Key);
    EXPECT_EQ(name, c.NameAfter);
    EXPECT_EQ(store.VirtualImagelist.Count(), before + c.Added);
    // Holds for failed requests too: "None" is itself an entry, so the returned key can be looked
    // up in every case.
    EXPECT_TRUE(store.VirtualImagelist.Contains(c.Key));
    if (c.Message) {
      ASSERT_EQ(sink.Messages.size(), 1u);
      EXPECT_EQ(sink.Messages[0].Title, c.Message);
      // The message text carries the requested name on a line of its own, after the reason.
      EXPECT_NE(sink.Messages[0].Text.find("\n" + std::string(c.Name)), std::string::npos)
          << sink.Messages[0].Text;
    } else {
      EXPECT_TRUE(sink.Messages.empty());
    }
  }
}

TEST(ImageProcessFrm, ASizedCopyIsMadeOnceAndHasItsSize) {
  ImageProcessFrm& store = LoadTestStore();
  std::string name = "Txt_Lbl";
  const std::string key = store.Get_PicturName(name, 120, 19);
  // QImage's cacheKey identifies the image's contents. If the second request had built the copy
  // again, the key would differ even with equal pixels and an unchanged count.
  const qint64 made = store.VirtualImagelist.Item(key).cacheKey();
  const int32_t count = store.VirtualImagelist.Count();
  EXPECT_EQ(store.Get_PicturName(name, 120, 19), key);
  EXPECT_EQ(store.VirtualImagelist.Count(), count);
  EXPECT_EQ(store.VirtualImagelist.Item(key).cacheKey(), made);
  EXPECT_EQ(store.VirtualImagelist.Item(key).size(), QSize(120, 19));
  // Positions in the list start at 1, so Key(count) is the last entry: new copies go to the end.
  EXPECT_EQ(store.VirtualImagelist.Key(count), key);

  // One side 0: its own key, holding the stored picture as it is.
  EXPECT_EQ(store.VirtualImagelist.Item(store.Get_PicturName(name, 0, 30)).size(), QSize(41, 19));
}

TEST(ImageProcessFrm, OnlySizedCopiesAreRemoved) {
  ImageProcessFrm& store = LoadTestStore();
  std::string name = "Ball_Red";
  const std::string key = store.Get_PicturName(name, 40, 40);
  const int32_t count = store.VirtualImagelist.Count();
  // Neither call may change the list: the first names a stored picture, the second a size that was
  // never requested. Only the key of the 40x40 copy removes something, and the picture it was made
  // from stays.
  store.RemovePicturName("Ball_Red");
  store.RemovePicturName("Ball_RedX41Y40");
  EXPECT_EQ(store.VirtualImagelist.Count(), count);
  store.RemovePicturName(key);
  EXPECT_EQ(store.VirtualImagelist.Count(), count - 1);
  EXPECT_FALSE(store.VirtualImagelist.Contains(key));
  EXPECT_TRUE(store.VirtualImagelist.Contains("Ball_Red"));
}

TEST(ImageProcessFrm, EverySkinSettingChoosesTheOneDeliveredSkin) {
  for (const char* setting : {"0", "1", "5", "-2", "x", "1e30"}) {
    SCOPED_TRACE(setting);
    // The setting is written before the load so that the store meets it while loading.
    // Out-of-range, negative and non-numeric values must all end at skin 0.
    WriteAppIni("", "Current Skin", setting);
    ImageProcessFrm& store = LoadTestStore(16);
    EXPECT_EQ(store.SkinIndex(), 0);
    EXPECT_EQ(store.StorePictureCount, 42);
  }
  // Removes the settings file so the last value does not carry over into later tests.
  std::remove(AppIniPath().c_str());
}

TEST(ImageProcessFrm, TheColourDepthChoosesTheSet) {
  struct DepthCase {
    int32_t Depth;
    int32_t Pictures;
    const char* NinthKey;
  };
  // The switch lies between 15 and 16: up to 15 the set has 37 pictures, from 16 it has 42. The
  // ninth key tells the sets apart by order as well as by size.
  const DepthCase cases[] = {
      {.Depth = 8, .Pictures = 37, .NinthKey = "Ball_Red"},
      {.Depth = 15, .Pictures = 37, .NinthKey = "Ball_Red"},
      {.Depth = 16, .Pictures = 42, .NinthKey = "Ball_Green"},
      {.Depth = 32, .Pictures = 42, .NinthKey = "Ball_Green"},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.Depth);
    ImageProcessFrm& store = LoadTestStore(c.Depth);
    EXPECT_EQ(store.StorePictureCount, c.Pictures);
    EXPECT_EQ(store.VirtualImagelist.Count(), c.Pictures);
    EXPECT_EQ(store.VirtualImagelist.Key(9), c.NinthKey);
  }
}

TEST(ImageProcessFrm, OnAFewColoursTheSliderThumbsAreNone) {
  ImageProcessFrm& store = LoadTestStore(8);
  RecordingMessageSink sink;
  std::string name = "SliderPointer_Vol";
  // The 8-bit set has no entry of this name, so the request ends in a message and "None".
  EXPECT_EQ(store.Get_PicturName(name, 15, 7), "None");
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Title, "Error Getting Picture name");
  EXPECT_EQ(sink.Messages[0].Text, "Element not found\nSliderPointer_Vol");
}

TEST(ImageProcessFrm, AMissingPictureFileFailsTheLoad) {
  // Unlike a failed request, which shows a message and carries on, a failed load throws.
  EXPECT_THROW(ImageProcessFrm::Load(32, "/nonexistent-skin-folder"), AppError);
}

TEST(ImageProcessFrm, AStretchCopiesPixelsWithoutBlending) {
  ImageProcessFrm& store = LoadTestStore();
  QImage two(8, 6, QImage::Format_RGB32);
  two.fill(qRgb(200, 30, 30));
  for (int y = 0; y < 6; ++y) {
    // Each row starts one pixel further along than the one before, in turn, which gives a
    // checkerboard where every pixel has neighbours of the other colour.
    for (int x = y % 2; x < 8; x += 2) two.setPixel(x, y, qRgb(20, 40, 220));
  }
  store.VirtualImagelist.Add("TwoColours", two);
  std::string name = "TwoColours";
  // 77x23 is no whole multiple of 8x6, so a smoothing stretch would have to mix neighbouring
  // pixels.
  const QImage stretched = store.VirtualImagelist.Item(store.Get_PicturName(name, 77, 23));
  ASSERT_EQ(stretched.size(), QSize(77, 23));
  std::set<QRgb> colours;
  for (int y = 0; y < stretched.height(); ++y) {
    for (int x = 0; x < stretched.width(); ++x) colours.insert(stretched.pixel(x, y));
  }
  // Equality of the sets rules out a blended third colour and also the loss of either original.
  EXPECT_EQ(colours, (std::set<QRgb>{qRgb(200, 30, 30), qRgb(20, 40, 220)}));
}

}  // namespace
