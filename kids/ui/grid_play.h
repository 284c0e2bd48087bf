// Where the play markers stand for a play position: plain arithmetic the timer's tick uses.
#pragma once

#include <cstdint>

namespace totloom {

struct PlayMarkerPlace {
  bool AllShown = false;    // PlayPosImg(0), over the grid's height
  bool TrackShown = false;  // PlayPosImg(1), on the played track's row
  int32_t Left = 0;
  int32_t TrackTop = 0;
};

// The played cell, round(position / rate / (60 / tempo) + start cell), as a left edge from
// LeftCellNo; one track's marker only while its row is shown. Nothing shows for a position
// that no cell can hold (a damaged rate or tempo).
PlayMarkerPlace PlaceGridPlayMarker(int32_t position, int32_t sample_rate, int32_t tempo,
                                    int32_t start_cell, int32_t play_track_no, int32_t left_cell_no,
                                    int32_t top_track_no, int32_t shown_row_count);

}  // namespace totloom
