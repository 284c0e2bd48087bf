// The zoom steps.
#include "composer/arrangement/zoom_level.h"

#include <algorithm>

namespace songloom {

// Takes the step from the starting level, so 20 zooms out to 17 but 17 zooms in to 19.
int32_t ZoomLevel_Next(int32_t Level, int32_t Direction) {
  const int32_t step = Level < 10 ? 1 : Level < 20 ? 2 : 3;
  if (Direction == kZoomIn) return std::min(Level + step, 25);
  if (Direction == kZoomOut) return std::max(Level - step, 1);
  return Level;
}

}  // namespace songloom
