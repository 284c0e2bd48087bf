// Selecting the song's play range with the mouse on the output waveform: a click of the left
// button sets the start, of the right button the end, and a drag spans the range.
#pragma once

#include <cstdint>

namespace songloom {

// The drag in progress and the click runs counted across releases.
struct RangeDragState {
  bool WaveDragging = false;
  int32_t WaveDragStartX = 0;  // pixel where the button went down
  int32_t WaveDragButton = 0;  // 1 left, 2 right
  int32_t LeftClickRun = 0;    // consecutive clicks of one button
  int32_t RightClickRun = 0;
  int32_t RangeHintCount = 0;  // times the range hint was shown
};

// What a release did: the selection changed (the song is changed and the output picture out of
// date), and the hint on the two ways of selecting is due.
struct RangeRelease {
  bool Changed = false;
  bool ShowHint = false;
};

// The button came up at pixel X over tick MouseTick; StartTick is the tick under
// WaveDragStartX. At most one pixel from where it went down is a click, else a drag. SongEnd is
// the end of the song's last whole cycle. No selection tick is left below 0: the mixing server
// cannot place play positions before the song's start.
RangeRelease RangeSelection_Release(RangeDragState& Drag, int32_t X, int32_t MouseTick,
                                    int32_t StartTick, int32_t TicksPerCycle, int32_t SongEnd,
                                    int32_t& SelStartTick, int32_t& SelEndTick);

// The hint a fifth click of one button in a row brings, at most twice a run of the program.
inline constexpr char kRangeHint[] =
    "You can click and drag to select, or you can use Left button\r\nto select start and Right "
    "button to select End.";

}  // namespace songloom
