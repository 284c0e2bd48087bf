// The sample-array compressor: one channel of signed 16-bit samples to a lossy bit stream and
// back.
//
// Stream layout, bit fields most significant bit first:
//   version 8 (always 1) | N 32 (samples) | start 9 (StartTable index of sample 1)
//   then segments until N samples are described, each opening with a 2-bit op:
//     1 delta run: count C 7, step-1 4, C indices 5 each (StepTable): keys S samples apart,
//                  with smooth curves filled in between
//     2 ramp:      length 7 (LengthTable), rise 8 (RiseTable): a straight line
//     3 arc:       length 7, rise 8, shape 7 (peak at shape/127 of the length), peak 8
//                  (RiseTable): a line with a sine-shaped bump
//     0 nothing
// The byte count is round(bits / 8 + 1), so the last byte may be a spare 0.
#pragma once

#include <cstdint>
#include <vector>

#include "instrument_codec/bit_stream.h"
#include "wave_core/wave.h"

namespace instrument_codec {

using namespace wavecore;

// One entry of a per-sample settings list: from sample Start on (until the next entry's start)
// the setting is Value.
struct CompactSetting {
  int32_t Start = 1;
  int32_t Value = 0;
};

// Settings A (tolerance level 0..16) and B (delta step 1..16) as the wave routines pass them.
inline std::vector<CompactSetting> CompactSettingFromStart(int32_t value) {
  return {CompactSetting{.Start = 1, .Value = value}};
}

// Encodes samples 1..count into a new stream; a channel shorter than 16 samples is padded with
// zeros to 16. Entries of a settings list are taken in order of Start (of equal starts the
// first listed wins); samples before the first start get 0. Lets waiting events run every 1000
// samples and at the end.
// A fault (a setting outside its range, samples missing) with the error trap on shows its
// description and gives false with an empty stream; with the trap off it is thrown.
bool Stream_Encode(const SampleArray& samples, int32_t count, CompactStream& stream,
                   const std::vector<CompactSetting>& settings_a,
                   const std::vector<CompactSetting>& settings_b);

// Decodes a stream into samples 1..N. A version other than 1 gives false and no samples (only
// element 0). A damaged stream (ending early, an index outside its table, an N of more samples
// than its bits can describe, segments reaching past N + 32) is a fault: with the error trap on
// its description is shown and the result is false with no samples; with the trap off it is
// thrown. Nothing is read or written outside the stream and the samples.
bool Stream_Decode(const CompactStream& stream, SampleArray& samples);

}  // namespace instrument_codec
