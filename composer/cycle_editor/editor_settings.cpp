// The music-cycle editor's stored window size and zoom box place.
#include "composer/cycle_editor/editor_settings.h"

#include <cmath>
#include <vector>

#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

std::string DefaultWindowSizeText(int32_t Kind) {
  if (Kind == 0) return "6800,7200";
  if (Kind == 1) return "8500,15000";
  return "8500,10000";
}

TwoNumbers ReadTwoNumbers(const std::string& Text) {
  const std::vector<std::string> parts = Split(Text, ',');
  // The -1 defaults are negative, so the size functions below turn them into 6000 and 8000.
  if (parts.size() != 2) return {};
  // Cutting toward zero means "-0.5" does not count as negative: as a height it ends at 4000, not
  // 6000.
  return {.First = std::trunc(Val(parts[0])), .Second = std::trunc(Val(parts[1]))};
}

int32_t WindowHeightTwips(double Stored, int32_t ScreenHeightTwips) {
  double height = Stored;
  if (height < 0) height = 6000;
  const double most = ScreenHeightTwips * 0.95;
  if (height > most) height = RoundEven(most);
  // The least height is applied last and wins over the screen: on a screen 4000 high, a stored
  // 5000 is cut to 3800 and then raised to 4000.
  if (height < 4000) height = 4000;
  return static_cast<int32_t>(height);
}

int32_t WindowWidthTwips(double Stored, int32_t ScreenWidthTwips) {
  double width = Stored;
  if (width < 0) width = 8000;
  // Unlike the height, the width may fill the whole screen.
  if (width > ScreenWidthTwips) width = ScreenWidthTwips;
  if (width < 3000) width = 3000;
  return static_cast<int32_t>(width);
}

std::string TwoNumbersText(int32_t First, int32_t Second) {
  // Written without a space, in the form ReadTwoNumbers splits again.
  return std::to_string(First) + "," + std::to_string(Second);
}

}  // namespace songloom
