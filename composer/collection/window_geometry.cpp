// The collection window's stored geometry.
#include "composer/collection/window_geometry.h"

#include <vector>

#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// The two numbers of a "a,b" text; "-1,-1" when it has not exactly two parts.
std::vector<double> TwoNumbers(const std::string& stored) {
  std::vector<std::string> parts = Split(stored, ',');
  // Both parts are replaced together, so a lone "5000" is not taken as a height. The -1 values are
  // out of range for both readers below and lead to their defaults.
  if (parts.size() != 2) parts = {"-1", "-1"};
  return {Val(parts[0]), Val(parts[1])};
}

int32_t SizeTwips(double value, int32_t screen_twips) {
  constexpr double kLeast = 4000;
  // On a screen of 15000, both 3000 and 16000 become 13500. On one of 4200, 3000 becomes 3780,
  // which the next line lifts to 4000.
  if (value > screen_twips || value < kLeast) value = RoundEven(0.9 * screen_twips);
  return CLng(value < kLeast ? kLeast : value);
}

}  // namespace

int32_t WindowState_Read(const std::string& stored) {
  return Val(stored) == 2 ? 2 : 0;
}

WindowSizeTwips WindowSize_Read(const std::string& stored, int32_t screen_height_twips,
                                int32_t screen_width_twips) {
  const std::vector<double> size = TwoNumbers(stored);
  return {.Height = SizeTwips(size[0], screen_height_twips),
          .Width = SizeTwips(size[1], screen_width_twips)};
}

BoxPosPixels BoxPos_Read(const std::string& stored, int32_t inner_width, int32_t inner_height) {
  const std::vector<double> pos = TwoNumbers(stored);
  double width = pos[0];
  // With an inner width of 1000, 850 becomes 200, 60 becomes 100 and 800 stays.
  if (width > 0.8 * inner_width || width < 0) width = 200;
  if (width < 100) width = 100;
  double height = pos[1];
  if (height > 0.9 * inner_height || height < 0) height = RoundEven(0.75 * inner_height);
  // Comes last, so the least height also holds for the default: an inner height of 160 gives 120,
  // then 150.
  if (height < 150) height = 150;
  return {.TreeWidth = CLng(width), .TreeHeight = CLng(height)};
}

}  // namespace songloom
