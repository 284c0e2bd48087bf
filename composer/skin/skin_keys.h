// The keys of the skin pictures and the size of each, in the built-in order of the two sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace songloom {

struct SkinKey {
  const char* Key;
  int32_t Width;  // pixels
  int32_t Height;
};

// The set for screens with fewer than 16 bits per pixel holds the first 37 keys; the slider
// thumbs exist only in the set for 16 bits or more.
enum class SkinSet { Colors256, Bits16 };

SkinSet SkinSetForDepth(int32_t bits_per_pixel);
// The set's folder name under the skin folder: "256" or "16bit".
std::string SkinSetFolder(SkinSet set);
// The set's pictures in their built-in order.
std::vector<SkinKey> SkinSetKeys(SkinSet set);

}  // namespace songloom
