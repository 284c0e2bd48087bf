// The song block of a song file: timing and texts, tracks with their patterns, blocks, steps
// and play positions, then the effect sets.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "composer/engine/song.h"
#include "composer/files/block_list.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace wavecore;

// How a song block of an earlier file version differs from the one written now.
struct SongBlockLayout {
  // Bar-cycle and step-cycle patterns store their Mute value (older files: Mute stays 0).
  bool HasMute = true;
  // A single-file track has one pattern whatever count the file gives it.
  bool SingleFileHasOnePattern = false;
  // Reads a block's or step's source where the file stores something other than its SourceNo;
  // empty when the value is the SourceNo.
  std::function<int32_t(BlockReader&)> ReadSource;
};

// The plain list of the song block. A single-file track is written as its first pattern's
// first block only.
LongLst SongToLongLst(const SongType& song);

// Reads the song block into song (its timing, tracks and effect sets), filling in what the
// file does not hold as a new pattern of each kind has it. Raises the run-time error that
// stopped the reading: a list that ends early, a count it cannot hold, a field out of range, a
// timing value of 0 or outside CheckSongTiming's ranges.
void LongLstToSong(SongType& song, const LongLst& list, const SongBlockLayout& layout = {});

// The steps a pattern gets where the file stores none: StepsPerCycle and StepCount
// steps_per_cycle, CurStep 1, every step off with volume 100 and trim height 80.
void GiveDefaultSteps(TuneType& tune, int32_t steps_per_cycle);

// The track's play positions (PlayPosCount of them); element 0 gets volume 100 and side 0.
void ReadPlayPositions(BlockReader& r, TrackType& track);

// The song's timing as the song timing dialog accepts it: CycleTime above 0 and at most 60
// seconds, TicksPerCycle 11 to 2000, StepsPerCycle 2 to 200, Tempo 50 to 200. A song outside
// them was not saved by the composer, and steps or sample positions made from such values
// could not be held: "Invalid file format".
void CheckSongTiming(const SongType& song);

// The values of a pattern that the program only ever gives within a range: a file with one
// outside was not saved by the composer, and values beyond them make waves and tick counts that
// nothing can hold. The widest of the ranges the program can give is held: the song timing
// dialog's and the pattern panel's.
struct ValueRange {
  int32_t Low = 0;
  int32_t High = 0;
};
// Repeats: only above the 25 the pattern panel allows (each repeat places every note once more).
inline constexpr ValueRange kRepeatsRange{.Low = std::numeric_limits<int32_t>::min(), .High = 25};
// A pattern's own TicksPerCycle: the pattern panel's 2 to 1000, a new pattern's song value up to
// 2000.
inline constexpr ValueRange kPatternTicksRange{.Low = 2, .High = 2000};
// A step pattern's StepsPerCycle: the pattern panel's 1 to 100, a new pattern's song value up to
// 200.
inline constexpr ValueRange kPatternStepsRange{.Low = 1, .High = 200};
// The delays of the pattern panel: DelaySteps (StartSteps) and DelayTicks (StartTicks).
inline constexpr ValueRange kDelayStepsRange{.Low = 0, .High = 1000};
inline constexpr ValueRange kDelayTicksRange{.Low = 0, .High = 10000};

// The next value when it lies within range; otherwise "Invalid file format".
int32_t ReadWithin(BlockReader& r, ValueRange range);

}  // namespace songloom
