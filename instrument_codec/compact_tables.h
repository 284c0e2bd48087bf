// The value tables of the sample-array compressor, shared by its encoder and decoder.
//
// Every table is a positive half followed by its negated copy, so an index picks the sign too.
// The tables are built once per process on first use and never change afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace instrument_codec {

struct CompactTablesType {
  // The first sample: 0..255 ascending to 65536, 256..511 their negatives.
  std::array<int32_t, 512> StartTable;
  // Samples covered by one ramp or arc: 1..828.
  std::array<int32_t, 128> LengthTable;
  // Rise of a ramp or arc, and an arc's bump: 0..126 ascending to 60768, 127..254 negatives.
  std::array<int32_t, 255> RiseTable;
  // Rise between two keys of a delta run: 0..15 ascending from 15, 16..31 negatives.
  std::array<int32_t, 32> StepTable;
  // Allowed deviation of a ramp or arc from the samples, by tolerance level 0..16.
  std::array<int32_t, 17> ToleranceTable;
};

const CompactTablesType& CompactTables();

// Nearest-entry choice: the index whose value stands for value. Scans the positive half from 0
// upward while the next entry is strictly closer to |value|; a negative value takes the entry
// of the negative half that holds the negated choice.
int NearestStartIndex(int64_t value);
int NearestRiseIndex(int64_t value);
int NearestStepIndex(int64_t value);

// The arc of n samples (values 1..n; element 0 is 0) that rises by rise overall and carries a
// sine-shaped bump of height peak whose top lies at shape/127 of its length. out is resized to
// n + 1 values.
void ArcValues(int32_t n, int32_t rise, int32_t shape, int32_t peak, std::vector<int32_t>& out);

}  // namespace instrument_codec
