// The tempo slider's arithmetic: the pointer's place in its free range R beside the bar's left
// edge L, the percentage 50 to 200, the tempo (320 is 100 %) and the song's seconds.
#pragma once

#include <cstdint>
#include <string>

namespace totloom {

struct TempoReading {
  int32_t Percent = 0;
  int32_t Tempo = 0;
  int32_t Seconds = 0;
};

// From the pointer's left edge.
TempoReading ReadTempoPointer(double pointer_left, double bar_left, double free_range);

// The pointer's fractional left edge, the percentage and the seconds of a stored tempo (the
// seconds from the tempo itself; a tempo of 0 shows 0).
struct TempoPointerPlace {
  double Left = 0;
  int32_t Percent = 0;
  int32_t Seconds = 0;
};
TempoPointerPlace PlaceTempoPointer(int32_t tempo, double bar_left, double free_range);

// The labels' texts: "125%" and "96 sec".
std::string PercentText(int32_t percent);
std::string SecondsText(int32_t seconds);

}  // namespace totloom
