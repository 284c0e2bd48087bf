// What the generators that draw their sound one pitch cycle at a time share: the period and
// level of a cycle at each time point, the cycle's length rule, the move to the next cycle's
// time point and the adding of a cycle into the 32-bit samples.
#pragma once

#include <array>
#include <cstdint>

#include "instrument_maker/generator.h"

namespace warpwheel {

struct CycleTables {
  std::array<int32_t, 201> BasePeriod{};  // samples in one cycle at each time point
  std::array<double, 201> ColumnLevel{};  // level of a cycle drawn at MaxAmp, at each point
};

// The tables of Source at the output bits and rate, for cycles drawn at MaxAmp. Builds the
// source's frequency scale (correcting FrequencyRange in the record) and sets PitchCurve(0) and
// VolumeCurve(0) from element 1.
CycleTables CycleTablesOf(SoundSourceType& Source, int32_t Bits, int32_t SampleRate,
                          int32_t MaxAmp);

// A cycle's length in samples: one of 0 samples counts as 1, so that every cycle moves the sound
// on; a negative one is "Subscript out of range".
int32_t CycleLength(int32_t samples);

// The time point of the cycle that starts after Position samples: floor(Position /
// ColumnLength) + 1, at most 200 (also when ColumnLength is 0).
int32_t CycleColumn(int32_t Position, float ColumnLength);

// Adds samples 1..Length of Cycle, times the gains and Level, into Out after Position, which
// moves on by Length; the channels grow to take a cycle that runs past their end.
void AddCycle(GeneratorSamples& Out, const int32_t* Cycle, int32_t Length, int32_t& Position,
              double Level, const SourceGains& Gains);

// Element i of an array the records count from 1: element 0 is a spare that must never stand in
// for a missing one, so index 0 is "Subscript out of range" like any index past the end.
template <typename T>
const T& CountedFromOne(const NumberedArray<T>& Array, int64_t i) {
  if (i < 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return Array[i];
}

// Samples 0..Total of silence in each output channel.
GeneratorSamples SilentSamples(int32_t Total, int32_t Channels);

// Finds Largest and Smallest over every sample of both channels.
void TrackPeaks(GeneratorSamples& Out);

}  // namespace warpwheel
