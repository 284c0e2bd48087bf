// The keys of the skin pictures and their sizes.
#include "composer/skin/skin_keys.h"

#include <iterator>
#include <utility>

namespace songloom {

namespace {

// In the order of the 256-colour set.
constexpr SkinKey kSkinKeys[] = {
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

// Counts the keys from the start of the table through "Effects_MoveUpDn". A key added to or
// removed from that part changes this number too, and it must not exceed the table's length, since
// SkinSetKeys uses it as an end offset.
constexpr int kColors256Count = 37;
// Has to move along when a key is inserted or removed ahead of "Ball_Red"; otherwise SkinSetKeys
// swaps two other entries.
constexpr int kBallRedPosition = 8;  // 0-based; "Ball_Green" follows it

}  // namespace

// The limit is inclusive: 16, 24 and 32 bits select Bits16, while 15 and 8 select Colors256.
SkinSet SkinSetForDepth(int32_t bits_per_pixel) {
  return bits_per_pixel >= 16 ? SkinSet::Bits16 : SkinSet::Colors256;
}

std::string SkinSetFolder(SkinSet set) {
  return set == SkinSet::Bits16 ? "16bit" : "256";
}

// Returns a fresh vector that the caller may change freely. The Key pointers in it refer to string
// literals, so they stay valid after the vector is gone.
std::vector<SkinKey> SkinSetKeys(SkinSet set) {
  if (set == SkinSet::Colors256) {
    // The end is exclusive, so the copy stops at index 36 and leaves out the five SliderPointer
    // keys.
    return {std::begin(kSkinKeys), std::begin(kSkinKeys) + kColors256Count};
  }
  // The 16-bit set lists the green ball before the red one.
  std::vector<SkinKey> keys(std::begin(kSkinKeys), std::end(kSkinKeys));
  // Puts "Ball_Green" at index 8 and "Ball_Red" at 9, each with its own size. The swap works on
  // the copy, so the table keeps the order that the 256-colour set needs.
  std::swap(keys[kBallRedPosition], keys[kBallRedPosition + 1]);
  return keys;
}

}  // namespace songloom
