// The track grid's arithmetic: cells 3 pixels wide from LeftCellNo, rows 46 pixels apart from
// y 20, a run's cycle length, and the time scale of the top strip.
#pragma once

#include <cstdint>
#include <vector>

#include "kids/engine/song_model.h"

namespace totloom {

inline constexpr int kCellWidth = 3;
inline constexpr int kRowPitch = 46;
inline constexpr int kFirstRowTop = 20;
inline constexpr int kTopStripHeight = 17;

// The top of a track's row for the first track shown.
inline int RowTop(int32_t track_no, int32_t top_track_no) {
  return kFirstRowTop + kRowPitch * (track_no - top_track_no);
}

// The cells of one cycle of a track's runs: its tune's steps, or its audio's duration in cells;
// at least 1. An audio without a sample rate, or a song without a tempo, counts 1.
int32_t CycleLength(const KidsTrackType& track, int32_t tempo, int32_t cell_count);

// A time label of the top strip: whole seconds at a left edge in pixels.
struct TimeLabel {
  int32_t Seconds;
  int32_t X;
};
// Every 5 seconds whose label starts in the grid (x above -5, not beyond the width); none for
// a tempo below 1.
std::vector<TimeLabel> TimeLabels(int32_t tempo, int32_t cell_count, int32_t left_cell_no,
                                  int32_t grid_width);

}  // namespace totloom
