// The wave record of the instrument programs: the composer's wave followed by its compressed
// form, and the routines that move samples between the two.
#pragma once

#include <cstdint>

#include "instrument_codec/bit_stream.h"
#include "wave_core/wave.h"

namespace instrument_codec {

using namespace wavecore;

// Field names as the decoder and the instrument maker also know them:
//   StreamsValid  Compressed
//   ParamA        CompressValue1
//   ParamB        CompressValue2
//   LeftStream    CompressedLeft
//   RightStream   CompressedRight
struct InstrumentWaveType : WaveType {
  bool StreamsValid = false;  // the two streams hold the compressed form of the samples
  uint8_t ParamA = 0;         // the compressor's tolerance level, 0..16
  uint8_t ParamB = 0;         // the compressor's delta step, 1..16
  CompactStream LeftStream = CompactStream(0);
  CompactStream RightStream = CompactStream(0);  // element 0 only for a mono wave

  bool operator==(const InstrumentWaveType&) const = default;
};

// The output format of the program the codec works in: the instrument-making component sets it
// from every format its client gives. Defaults 16 bits, 2 channels, 44100 samples per second.
extern int32_t OutBits;
extern int32_t OutChannels;
extern int32_t OutSampleRate;

// An empty wave in the output format above: Length 0, sample arrays of element 0 only, no runs,
// no streams.
InstrumentWaveType NewEmptyWave();

// Compresses Left (and Right for stereo; else RightStream becomes empty) over Length samples
// with tolerance ParamA and step ParamB; 8-bit samples are scaled by 256 first. Sets
// StreamsValid. False when the encoder fails; StreamsValid is then left as it was.
bool Wave_ToStreams(InstrumentWaveType& wave);

// Rebuilds Left (and Right for stereo; else an empty Right) from the streams; for 8-bit waves
// each value becomes round(value / 256), at most 127. A decoded channel holds the stream's own
// sample count, which is at least 16. False for a wave of Length 0, or when a stream does not
// decode (the left one failing, the right one is not tried).
bool Wave_FromStreams(InstrumentWaveType& wave);

}  // namespace instrument_codec
