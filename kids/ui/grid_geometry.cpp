// The track grid's arithmetic.
#include "kids/ui/grid_geometry.h"

#include <algorithm>

#include "platform/numbers.h"

namespace totloom {

using namespace platform;

// Converts between time and cells: CycleLength turns an audio's seconds into a cell count, and
// TimeLabels turns seconds into pixel positions on the strip, with no state kept between calls.
int32_t CycleLength(const KidsTrackType& track, int32_t tempo, int32_t cell_count) {
  if (track.Kind != kAudioTrack) return std::max(track.Tune.StepCount, 1);
  if (track.Audio.SampleRate <= 0 || tempo <= 0) return 1;
  const double seconds = double(track.Audio.Length) / track.Audio.SampleRate;
  // A cycle longer than the song shows no second mark either way.
  const double cells = std::min(seconds / (60.0 / tempo), double(cell_count) + 1);
  return std::max(CLng(cells), 1);
}

std::vector<TimeLabel> TimeLabels(int32_t tempo, int32_t cell_count, int32_t left_cell_no,
                                  int32_t grid_width) {
  std::vector<TimeLabel> labels;
  if (tempo < 1) return labels;
  const double cell_time = 60.0 / tempo;
  const double song_seconds = cell_time * cell_count;
  const int64_t last = int64_t(RoundEven(song_seconds + 5));
  for (int64_t s = 0; s <= last; s += 5) {
    // Second 0 stands at the left edge of cell 1: at tempo 120 with left_cell_no 1, second 5 is 10
    // cells on, at x 30.
    const double x = (double(s) / cell_time - left_cell_no + 1) * kCellWidth;
    if (x > -5 && x <= grid_width) labels.push_back({.Seconds = int32_t(s), .X = CLng(x)});
  }
  return labels;
}

}  // namespace totloom
