// The shared tables and steps of the cycle-drawn generators.
#include "instrument_maker/cycle_tables.h"

#include <algorithm>
#include <cmath>

#include "instrument_maker/frequency_scale.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

// Supplies the steps by which generators build sound from single drawn cycles. CycleTablesOf turns
// the pitch and volume curves into a period and a level for each of 201 curve columns, and
// CycleColumn finds the column for a sample position. AddCycle mixes a cycle into the buffers
// SilentSamples prepared and moves the position on. TrackPeaks has to run after the last AddCycle,
// because overlapping cycles keep changing the sums. CycleTablesOf also writes to its Source,
// copying element 1 of both curves into element 0.
CycleTables CycleTablesOf(SoundSourceType& Source, int32_t Bits, int32_t SampleRate,
                          int32_t MaxAmp) {
  double multiplier = 1.0;
  const FrequencyScale scale = BuildFrequencyScale(Source.FrequencyRange, multiplier);
  Source.PitchCurve[0] = Source.PitchCurve[1];
  Source.VolumeCurve[0] = Source.VolumeCurve[1];
  const double full_scale = std::pow(2.0, Bits) / 2 - 1;
  CycleTables tables;
  for (int k = 0; k <= 200; ++k) {
    const uint8_t pitch = Source.PitchCurve[k];
    tables.BasePeriod[k] = CLng(static_cast<double>(SampleRate) / scale.Step(pitch));
    // Dividing by MaxAmp undoes the amplitude a cycle is drawn at. With 16 bits, volume 50, level
    // 1 and MaxAmp 1000, a cycle peak of 1000 comes out near 16383.
    tables.ColumnLevel[k] = full_scale * Source.VolumeCurve[k] / 100 * scale.Level(pitch) / MaxAmp;
  }
  return tables;
}

int32_t CycleLength(int32_t samples) {
  if (samples < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // At least one sample, because AddCycle does not move the position for a length of 0.
  return std::max(samples, 1);
}

int32_t CycleColumn(int32_t Position, float ColumnLength) {
  const double point = std::floor(Position / static_cast<double>(ColumnLength)) + 1;
  // With a ColumnLength of 100, positions 0 to 99 give column 1 and those from 19900 on give 200.
  // A ColumnLength of 0 also gives 200, tested before the infinite or NaN quotient could be cast.
  return ColumnLength > 0 && point < 200 ? static_cast<int32_t>(point) : 200;
}

void AddCycle(GeneratorSamples& Out, const int32_t* Cycle, int32_t Length, int32_t& Position,
              double Level, const SourceGains& Gains) {
  const bool stereo = !Out.Right.empty();
  const std::size_t end = static_cast<std::size_t>(Position) + Length + 1;
  if (Out.Left.size() < end) {
    // The vector's room grows geometrically, so overhanging cycles cost few copies.
    Out.Left.resize(end);
    if (stereo) Out.Right.resize(end);
  }
  // Taken only after the resize, which may move the storage.
  int32_t* left = Out.Left.data();
  int32_t* right = stereo ? Out.Right.data() : nullptr;
  // Cycles count from 1, as the buffers do: Position 100 and Length 50 fill 101 to 150 and leave
  // Position at 150. The old value is added before rounding, so each mix is rounded once.
  for (int32_t m = 1; m <= Length; ++m) {
    ++Position;
    if (stereo) {
      left[Position] = RoundLong(Cycle[m] * Gains.Left * Level + left[Position]);
      right[Position] = RoundLong(Cycle[m] * Gains.Right * Level + right[Position]);
    } else {
      left[Position] = RoundLong(Cycle[m] * Gains.Mono * Level + left[Position]);
    }
  }
}

GeneratorSamples SilentSamples(int32_t Total, int32_t Channels) {
  GeneratorSamples out;
  out.Left.assign(static_cast<std::size_t>(Total) + 1, 0);
  // An empty Right is what marks the samples as mono for AddCycle.
  if (Channels == 2) out.Right.assign(out.Left.size(), 0);
  return out;
}

void TrackPeaks(GeneratorSamples& Out) {
  for (const int32_t v : Out.Left) Out.Track(v);
  for (const int32_t v : Out.Right) Out.Track(v);
}

}  // namespace warpwheel
