// Fuzz entry: any bytes as a compressed sample stream.
#include <algorithm>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/compact_stream.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace instrument_codec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  // The codec runs inside the instrument maker, whose error trap is on.
  ErrorTrapOn = true;
  CompactStream stream(static_cast<int64_t>(size));
  std::copy(data, data + size, stream.data() + 1);
  SampleArray samples;
  if (!Stream_Decode(stream, samples) && samples.Upper() != 0) __builtin_trap();
  return 0;
}
