// A test-only encoder of the old music files' wave codec: streams built segment by segment, and
// whole channels encoded as runs of the nearest steps.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder/files/old_wave_codec.h"

using namespace spindrel;

// A stream built operation by operation, each argument byte as the stream holds it.
class OldStreamWriter {
 public:
  explicit OldStreamWriter(uint8_t start_code);
  OldStreamWriter& Ramp(uint8_t b1, uint8_t b2);
  OldStreamWriter& Arc(uint8_t b1, uint8_t b2, uint8_t shape_b1, uint8_t shape_b2);
  // One run: operation 100 + r when that is not 127 and r is 1..155, else 127 and r.
  OldStreamWriter& Run(const std::vector<uint8_t>& steps);
  // A byte that is no operation (0, 1, 4..100).
  OldStreamWriter& Skip(uint8_t op);
  // Elements 1..n; element 0 is 0.
  ByteStream Stream() const;

 private:
  std::vector<uint8_t> bytes_;
};

struct EncodedChannel {
  ByteStream Stream;
  SampleArray Decoded;  // what the decoder makes of the stream, 0..count
};

// The start code nearest the first sample, then runs of the steps that bring each decoded sample
// nearest its own: the encoder follows what the decoder makes, so errors never add up.
EncodedChannel EncodeOldChannel(const SampleArray& samples, int32_t count, int32_t bits);
