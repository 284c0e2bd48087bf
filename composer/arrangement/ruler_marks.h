// The marks of the arrangement window's time ruler: where each round time stands and what it
// reads, worked out from the view without drawing anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace songloom {

struct RulerMark {
  float X = 0;  // pixels from the ruler's left edge; the text starts 3 pixels to its right
  std::string Text;
};

// What the ruler shows for a view Width pixels wide from FirstTick at PixelsPerTick, for a song
// of TempoTickTime and Tempo. Marks stand on the ruler's step (the smallest step of RulerSteps
// greater than the span over one label per 65 pixels); when none falls in view, or the view is
// under 65 pixels, the ruler holds one text, the view's start time, and SingleLabel is set.
struct RulerMarks {
  float Step = 0;
  std::vector<RulerMark> Marks;
  bool SingleLabel = false;
  std::string StartText;
};

RulerMarks RulerMarks_For(int32_t Width, int32_t FirstTick, int32_t PixelsPerTick,
                          float TempoTickTime, int32_t Tempo);

}  // namespace songloom
