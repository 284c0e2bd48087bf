// The song's time grid as the song timing dialog edits it: the five working values, the nine
// labels derived from them, the check of a typed value and the commit into the song.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

struct SongTimingValues {
  float CycleTime = 3.0f;       // seconds per cycle, above 0 and at most 60
  int32_t TicksPerCycle = 200;  // 11 to 2000
  int32_t StepsPerCycle = 16;   // 2 to 200
  float Duration = 200.0f;      // seconds, above 0 and at most 3600
  int32_t Tempo = 100;          // percent, 50 to 200
};

// The song's five values.
SongTimingValues SongTimingOfSong();

// The nine label texts, in the dialog's order.
struct SongTimingLabels {
  std::string TickTime;            // "0.0###"
  std::string StepsPerMinute;      // one decimal, shortest text, then "/min."
  std::string StepDuration;        // ticks, one decimal, shortest text
  std::string StepDurationSec;     // one decimal, "0.00#"
  std::string TotalTicks;          // whole number
  std::string TotalCycles;         // "0.00"
  std::string DurationMmss;        // time text
  std::string ActualDuration;      // with the tempo, "0.00"
  std::string ActualDurationMmss;  // time text
};
SongTimingLabels TimingLabels(const SongTimingValues& values);

// The five boxes.
enum class TimingBox { CycleTime, TicksPerCycle, StepsPerCycle, Duration, Tempo };

// A value as its box shows it: the shortest decimal text, no leading zero before the point.
std::string TimingBoxText(TimingBox box, const SongTimingValues& values);

enum class TimingCheck {
  Refused,    // out of range: the box shows the working value again
  Changed,    // a new working value
  Unchanged,  // the same value as before
};

// The box check: the leading number of the text (rounded halves to even in the whole-number
// boxes) within the box's range, and the total ticks it gives (duration / tick time, rounded)
// within 1 to 2,147,483,647; a whole number too large for 32 bits is refused too.
TimingCheck CheckTimingBox(TimingBox box, const std::string& text, SongTimingValues& values);

// OK with a change: stops playback; writes the values and the four derived from them into the
// song; redraws the arrangement window's grid, shows the tempo on its slider and redraws the
// music-cycle editor; places every pattern again (pattern stamps + 1) and renders every track;
// sends the format; marks the song changed. Block and step waves stay as they are.
void ApplySongTiming(const SongTimingValues& values);

}  // namespace songloom
