// The wave codec of old music files: a start value, then ramps, arcs and runs of small steps,
// one byte stream per channel. Not the compressor of the newer files.
//
//   stream: start code, then segments, each introduced by an operation byte
//     2            ramp: an index pair (count, target step)
//     3            arc: two index pairs (count, target step) and (shape, amplitude step)
//     127          run: a length byte r, then r step bytes
//     101..255     run of (operation - 100) step bytes
//     0, 1, 4..100 skipped
//   index pair b1, b2: (b1, b2) when b1 < 128, else (b1 - 127, b2 + 255)
#pragma once

#include <cstdint>

#include "instrument_codec/instrument_wave.h"

namespace spindrel {

using namespace instrument_codec;

using ByteStream = NumberedArray<uint8_t>;  // elements 1..upper; element 0 not used

// The three value tables, filled once: StepTable 0..510, RunTable 0..254, StartTable 0..127.
struct DecodeTables {
  NumberedArray<int32_t> StepTable = NumberedArray<int32_t>(510);
  NumberedArray<int32_t> RunTable = NumberedArray<int32_t>(254);
  NumberedArray<int32_t> StartTable = NumberedArray<int32_t>(127);
};
const DecodeTables& InitDecodeTables();

// T(code) for a code below 128, else -T(code - 127); code 255 is "Subscript out of range".
int32_t DecodeStartValue(uint8_t code);

// A quarter-sine bump of height amp laid over the straight line from 0 to d, peaking at
// round(shape / 127 x n): elements 1..n. n = 0 is "Division by zero"; a peak beyond n
// "Subscript out of range".
NumberedArray<int32_t> MakeArc(int32_t n, int32_t d, int32_t shape, int32_t amp);

// samples := elements 0..count decoded from the stream, clamped to the bits' range; samples past
// the last one written stay 0. A stream yielding more than count samples, a start code or run
// step of 255, and a stream ending inside an operation (or holding the start code alone) raise
// "Subscript out of range" before anything outside the arrays is touched.
void DecodeChannel(const ByteStream& stream, SampleArray& samples, int32_t count, int32_t bits);

// Decodes the left stream into Left and, for a stereo wave, the right one into Right, over the
// wave's Length; a mono wave's Right becomes the single element 0. The wave's own compressed
// streams are not touched: StreamsValid stays as it was.
void DecompressWave(InstrumentWaveType& wave, const ByteStream& left, const ByteStream& right);

}  // namespace spindrel
