// The song's time grid: labels, box checks and the commit.
#include "composer/shell/song_timing.h"

#include <cmath>
#include <limits>

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/engine/track_length.h"
#include "composer/shell/child_windows.h"
#include "composer/shell/shell_routines.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/time_text.h"

namespace songloom {

namespace {

// A number rounded to one decimal, halves to the even digit.
double RoundOneDecimal(double value) {
  return RoundEven(value * 10) / 10;
}

std::string Shortest(double value) {
  return ShortestFloatText(static_cast<float>(value));
}

float TickTimeOf(const SongTimingValues& values) {
  return values.CycleTime / static_cast<float>(values.TicksPerCycle);
}

// Duration / tick time rounded, as the song holds it; NaN when it is not a number.
double TotalTicksOf(const SongTimingValues& values) {
  return RoundEven(static_cast<double>(values.Duration) / TickTimeOf(values));
}

struct BoxRange {
  double Low;
  double High;
  bool LowIncluded;
  bool Whole;
};

BoxRange RangeOf(TimingBox box) {
  switch (box) {
    case TimingBox::CycleTime:
      return {.Low = 0, .High = 60, .LowIncluded = false, .Whole = false};
    case TimingBox::TicksPerCycle:
      return {.Low = 11, .High = 2000, .LowIncluded = true, .Whole = true};
    case TimingBox::StepsPerCycle:
      return {.Low = 2, .High = 200, .LowIncluded = true, .Whole = true};
    case TimingBox::Duration:
      return {.Low = 0, .High = 3600, .LowIncluded = false, .Whole = false};
    case TimingBox::Tempo:
      break;
  }
  return {.Low = 50, .High = 200, .LowIncluded = true, .Whole = true};
}

// Stores the number in its box's working value; false when it equals the old one.
bool Store(TimingBox box, double number, SongTimingValues& values) {
  const auto store = [](auto& field, auto value) {
    if (field == value) return false;
    field = value;
    return true;
  };
  switch (box) {
    case TimingBox::CycleTime:
      return store(values.CycleTime, static_cast<float>(number));
    case TimingBox::TicksPerCycle:
      return store(values.TicksPerCycle, static_cast<int32_t>(number));
    case TimingBox::StepsPerCycle:
      return store(values.StepsPerCycle, static_cast<int32_t>(number));
    case TimingBox::Duration:
      return store(values.Duration, static_cast<float>(number));
    case TimingBox::Tempo:
      break;
  }
  return store(values.Tempo, static_cast<int32_t>(number));
}

}  // namespace

SongTimingValues SongTimingOfSong() {
  return {.CycleTime = Song.CycleTime,
          .TicksPerCycle = Song.TicksPerCycle,
          .StepsPerCycle = Song.StepsPerCycle,
          .Duration = Song.Duration,
          .Tempo = Song.Tempo};
}

SongTimingLabels TimingLabels(const SongTimingValues& values) {
  const float tick_time = TickTimeOf(values);
  const double total_ticks = TotalTicksOf(values);
  const float tempo_tick_time = tick_time * (100.0f / static_cast<float>(values.Tempo));
  const float actual = tempo_tick_time * static_cast<float>(total_ticks);
  const double cycle = values.CycleTime;
  return {
      .TickTime = FormatNumber(tick_time, "0.0###"),
      .StepsPerMinute = Shortest(RoundOneDecimal(60 / (cycle / values.StepsPerCycle))) + "/min.",
      .StepDuration = Shortest(RoundOneDecimal((cycle / tick_time) / values.StepsPerCycle)),
      .StepDurationSec = FormatNumber(RoundOneDecimal(cycle / values.StepsPerCycle), "0.00#"),
      .TotalTicks = Shortest(total_ticks),
      .TotalCycles = FormatNumber(values.Duration / values.CycleTime, "0.00"),
      .DurationMmss = SecondsToTimeText(values.Duration),
      .ActualDuration = FormatNumber(actual, "0.00"),
      .ActualDurationMmss = SecondsToTimeText(actual),
  };
}

std::string TimingBoxText(TimingBox box, const SongTimingValues& values) {
  switch (box) {
    case TimingBox::CycleTime:
      return ShortestFloatText(values.CycleTime);
    case TimingBox::TicksPerCycle:
      return std::to_string(values.TicksPerCycle);
    case TimingBox::StepsPerCycle:
      return std::to_string(values.StepsPerCycle);
    case TimingBox::Duration:
      return ShortestFloatText(values.Duration);
    case TimingBox::Tempo:
      break;
  }
  return std::to_string(values.Tempo);
}

TimingCheck CheckTimingBox(TimingBox box, const std::string& text, SongTimingValues& values) {
  const BoxRange range = RangeOf(box);
  double number = Val(text);
  if (range.Whole) number = RoundEven(number);
  const bool above_low = range.LowIncluded ? number >= range.Low : number > range.Low;
  if (!above_low || !(number <= range.High)) return TimingCheck::Refused;
  SongTimingValues tried = values;
  const bool changed = Store(box, number, tried);
  // A grid whose total ticks round to 0 or do not fit 32 bits is refused like any other value.
  const double total_ticks = TotalTicksOf(tried);
  if (!(total_ticks >= 1 && total_ticks <= std::numeric_limits<int32_t>::max())) {
    return TimingCheck::Refused;
  }
  if (!changed) return TimingCheck::Unchanged;
  values = tried;
  return TimingCheck::Changed;
}

void ApplySongTiming(const SongTimingValues& values) {
  StopPlaying();
  Song.CycleTime = values.CycleTime;
  Song.TicksPerCycle = values.TicksPerCycle;
  Song.StepsPerCycle = values.StepsPerCycle;
  Song.Duration = values.Duration;
  Song.Tempo = values.Tempo;
  Song_DeriveTiming(Song);
  // The song holds the new grid from here on, whatever the rendering below meets.
  SongChanged = true;
  // A single file's block lasts as many ticks as the new grid and tempo make of its wave.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Track_CalcLength(Song.Tracks[t]);
  const ChildWindows& windows = Children();
  if (windows.Arrangement) {
    windows.Arrangement->Track_GraphRefresh(0, 0);
    // The tempo slider shows the new tempo; showing it is no tempo change of its own.
    windows.Arrangement->DisplayTempo();
  }
  if (windows.CycleEditor) windows.CycleEditor->FillUpForm();
  // Every pattern is marked for the new timing before any track goes to the mixing server: a
  // server lost part way leaves no track to be rendered on the old timing for the next one.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    TrackType& track = Song.Tracks[t];
    for (int32_t p = 1; p <= track.TuneCount; ++p) track.Tunes[p].ChangeStamp += 1;
  }
  SongRender render(Song);
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    LocalMixer_Use().SourceWavChanged(t, false, render);
  }
  LocalMixer_Use().FormatChanged();
}

}  // namespace songloom
