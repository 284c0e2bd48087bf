// The output waveform's range selection.
#include "composer/arrangement/range_selection.h"

#include <cstdlib>
#include <utility>

namespace songloom {

namespace {

// Turns a button release on the waveform into a new start and end tick. A short movement sets one
// end and adds to that button's click run; a longer one sets both ends and clears the runs. Both
// paths then meet in the clamp at zero and the hint check, which reads the runs kept in the drag
// state between releases.
constexpr int32_t kClickRunForHint = 5;
constexpr int32_t kMostHints = 2;

}  // namespace

RangeRelease RangeSelection_Release(RangeDragState& Drag, int32_t X, int32_t MouseTick,
                                    int32_t StartTick, int32_t TicksPerCycle, int32_t SongEnd,
                                    int32_t& SelStartTick, int32_t& SelEndTick) {
  RangeRelease result;
  Drag.WaveDragging = false;
  // Widening to 64 bits keeps the subtraction from overflowing, whatever the two pixel values are.
  if (std::abs(int64_t{Drag.WaveDragStartX} - X) <= 1) {
    if (Drag.WaveDragButton == 1) {
      if (SelStartTick != MouseTick) {
        SelStartTick = MouseTick;
        // A start set past the old end pushes the end one cycle on. With 100 ticks per cycle, an
        // end of 300 and a click at 450, the range becomes 450 to 550, cut at SongEnd.
        if (SelEndTick < SelStartTick) {
          SelEndTick = SelStartTick + TicksPerCycle;
          if (SelEndTick > SongEnd) SelEndTick = SongEnd;
        }
        result.Changed = true;
      }
      Drag.LeftClickRun += 1;
      Drag.RightClickRun = 0;
    } else if (Drag.WaveDragButton == 2) {
      if (SelEndTick != MouseTick) {
        SelEndTick = MouseTick;
        if (SelStartTick > SelEndTick) {
          SelStartTick = SelEndTick - TicksPerCycle;
          if (SelStartTick < 0) SelStartTick = 0;
        }
        result.Changed = true;
      }
      Drag.RightClickRun += 1;
      Drag.LeftClickRun = 0;
    }
  } else {
    SelStartTick = MouseTick;
    SelEndTick = StartTick;
    if (SelEndTick < SelStartTick) {
      std::swap(SelStartTick, SelEndTick);
      if (SelEndTick > SongEnd) SelEndTick = SongEnd;
    }
    // A drag that begins and ends on tick 200 would leave an empty range; with 100 ticks per cycle
    // it becomes 100 to 200.
    if (SelStartTick >= SelEndTick) {
      SelStartTick = SelEndTick - TicksPerCycle;
      if (SelStartTick < 0) SelStartTick = 0;
    }
    result.Changed = true;
    Drag.LeftClickRun = 0;
    Drag.RightClickRun = 0;
  }
  if (SelStartTick < 0) SelStartTick = 0;
  if (SelEndTick < 0) SelEndTick = 0;
  if ((Drag.LeftClickRun >= kClickRunForHint || Drag.RightClickRun >= kClickRunForHint) &&
      Drag.RangeHintCount < kMostHints) {
    result.ShowHint = true;
    Drag.LeftClickRun = 0;
    Drag.RightClickRun = 0;
    Drag.RangeHintCount += 1;
  }
  return result;
}

}  // namespace songloom
