// The skin pictures the build draws: every key of both sets at its size, opaque, the 256-colour
// set in 8-bit indexed files.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>

#include "composer/skin/image_process_frm.h"
#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

// Compares the pictures on disk and in the store with a fixed table of keys and sizes, for both
// colour depths. One table serves both sets, because the smaller set is simply the front part of
// the larger one. Every test loads the process-wide store anew, so none depends on what ran before
// it. The remaining tests check that related pictures can be told apart and that the ball has
// black corners for its shape.
struct PictureSize {
  const char* Key;
  int Width;
  int Height;
};

// Every skin key with its size; the 256-colour set holds the first 37.
const PictureSize kPictures[] = {
    {.Key = "None", .Width = 32, .Height = 32},
    {.Key = "Gray_Small", .Width = 169, .Height = 69},
    {.Key = "Gray_Red", .Width = 433, .Height = 241},
    {.Key = "GrayPinkBack", .Width = 193, .Height = 77},
    {.Key = "LeverHor", .Width = 60, .Height = 60},
    {.Key = "LeverVer", .Width = 60, .Height = 60},
    {.Key = "LeverHorL", .Width = 60, .Height = 60},
    {.Key = "LeverVerL", .Width = 60, .Height = 60},
    {.Key = "Ball_Red", .Width = 20, .Height = 20},
    {.Key = "Ball_Green", .Width = 20, .Height = 20},
    {.Key = "Ball_White", .Width = 20, .Height = 20},
    {.Key = "Txt_Lbl", .Width = 41, .Height = 19},
    {.Key = "UserGuide", .Width = 10, .Height = 10},
    {.Key = "BallPointer_Red", .Width = 20, .Height = 10},
    {.Key = "BallPointer_Back", .Width = 20, .Height = 10},
    {.Key = "SuperLblRed", .Width = 600, .Height = 30},
    {.Key = "Arrow-Right-Up", .Width = 16, .Height = 19},
    {.Key = "Arrow-Right-Dn", .Width = 16, .Height = 19},
    {.Key = "Arrow-Left-Up", .Width = 16, .Height = 19},
    {.Key = "Arrow-Left-Dn", .Width = 16, .Height = 19},
    {.Key = "Arrow-DOWN-Up", .Width = 26, .Height = 11},
    {.Key = "Arrow-DOWN-Dn", .Width = 26, .Height = 11},
    {.Key = "Arrow-UP-Up", .Width = 26, .Height = 11},
    {.Key = "Arrow-UP-Dn", .Width = 26, .Height = 11},
    {.Key = "Button_Up", .Width = 46, .Height = 18},
    {.Key = "Button_Dn", .Width = 46, .Height = 18},
    {.Key = "TrackTypSingle", .Width = 90, .Height = 12},
    {.Key = "TrackTypBar", .Width = 90, .Height = 12},
    {.Key = "TrackTypStep", .Width = 90, .Height = 12},
    {.Key = "Effects_BallGreen", .Width = 16, .Height = 16},
    {.Key = "Effects_BallRed", .Width = 16, .Height = 16},
    {.Key = "Effects_Delete", .Width = 16, .Height = 16},
    {.Key = "Effects_DeleteDn", .Width = 16, .Height = 16},
    {.Key = "Effects_MoveDown", .Width = 16, .Height = 16},
    {.Key = "Effects_MoveDownDn", .Width = 16, .Height = 16},
    {.Key = "Effects_MoveUp", .Width = 16, .Height = 16},
    {.Key = "Effects_MoveUpDn", .Width = 16, .Height = 16},
    {.Key = "SliderPointer_Piano", .Width = 7, .Height = 15},
    {.Key = "SliderPointer_Pan", .Width = 7, .Height = 15},
    {.Key = "SliderPointer_Pan_Gray", .Width = 7, .Height = 15},
    {.Key = "SliderPointer_Vol", .Width = 15, .Height = 7},
    {.Key = "SliderPointer_Vol_Gray", .Width = 15, .Height = 7},
};
// A prefix length, so the order of the table matters: it ends after "Effects_MoveUpDn", and the
// five slider pointers behind it exist only in the larger set. A key for both sets has to go in
// front of them, with this count raised.
constexpr int kColors256Count = 37;

TEST(SkinPictures, EveryKeyOfEachSetHasItsSize) {
  // Ties a colour depth to the folder it must load from, the number of pictures there and the
  // pixel format of the files.
  struct SetCase {
    int32_t Depth;
    const char* Folder;
    int Count;
    QImage::Format FileFormat;
  };
  const SetCase sets[] = {
      {.Depth = 32, .Folder = "16bit", .Count = 42, .FileFormat = QImage::Format_RGB32},
      {.Depth = 8,
       .Folder = "256",
       .Count = kColors256Count,
       .FileFormat = QImage::Format_Indexed8},
  };
  for (const SetCase& set : sets) {
    // Reloading replaces the store for the whole process, so the reference is fetched again for
    // each set.
    ImageProcessFrm& store = LoadTestStore(set.Depth);
    // Checked before the keys, so a surplus picture that the table does not know fails too.
    ASSERT_EQ(store.StorePictureCount, set.Count);
    for (int i = 0; i < set.Count; ++i) {
      const PictureSize& p = kPictures[i];
      SCOPED_TRACE(std::string(set.Folder) + "/" + p.Key);
      EXPECT_EQ(store.VirtualImagelist.Item(p.Key).size(), QSize(p.Width, p.Height));
      // Read straight from disk, because the format to check is that of the file and not of the
      // picture held by the store.
      const QImage file(
          QString::fromStdString(TestSkinFolder() + "/" + set.Folder + "/" + p.Key + ".png"));
      EXPECT_EQ(file.format(), set.FileFormat);
      // Not implied by the format: an indexed image can carry alpha in its colour table.
      EXPECT_FALSE(file.hasAlphaChannel());
    }
  }
}

// Pressed pictures differ from their released ones, and the track kinds differ by glyph.
TEST(SkinPictures, PairsThatMustLookDifferentDo) {
  ImageProcessFrm& store = LoadTestStore();
  // Both pictures of a pair have the same size in the table, so a difference has to come from
  // their pixels.
  const std::pair<const char*, const char*> pairs[] = {
      {"Arrow-Right-Up", "Arrow-Right-Dn"},   {"Button_Up", "Button_Dn"},
      {"Effects_Delete", "Effects_DeleteDn"}, {"TrackTypSingle", "TrackTypBar"},
      {"TrackTypBar", "TrackTypStep"},        {"Ball_Red", "Ball_Green"}};
  for (const auto& [a, b] : pairs) {
    EXPECT_NE(store.VirtualImagelist.Item(a), store.VirtualImagelist.Item(b)) << a << " " << b;
  }
}

// The ball's corners show the host; its middle does not.
TEST(SkinPictures, SeeThroughAreasArePureBlack) {
  const QImage ball = LoadTestStore().VirtualImagelist.Item("Ball_Red");
  // The first and last pixels of a 20 by 20 picture, so two opposite corners are covered. The
  // comparison is exact; a nearly black corner fails.
  EXPECT_EQ(ball.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(ball.pixel(19, 19), qRgb(0, 0, 0));
  EXPECT_NE(ball.pixel(10, 10), qRgb(0, 0, 0));
}

}  // namespace
