// Small routines of the decoder's common module: how long an instrument sounds, and one sine
// cycle drawn into a graph shape.
#pragma once

#include <cstdint>

#include "instrument_codec/instrument_type.h"

namespace spindrel {

using namespace instrument_codec;

// Sets InstrumentLength to the latest StartTime + Duration of the sources whose Active is 1;
// 0 when none is active.
void ComputeInstrumentLength(InstrumentType& instrument);

// Heights 1..upper become one sine cycle: floor(sin(i * 6.28318530717958 / upper) * 99) + 100.
// Element 0 is left alone; an array with no element past 0 is left as it is.
void FillGraphSine(NumberedArray<uint8_t>& heights);

}  // namespace spindrel
