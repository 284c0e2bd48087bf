// The component's table of the instruments its client handed over, decoded.
#pragma once

#include <cstdint>

#include "instrument_codec/instrument_type.h"

namespace warpwheel {

using namespace instrument_codec;

// Process-wide: entries 1..InstrumentTableCount as last decoded (element 0 spare); entries never
// asked for hold no sound sources. The count follows the client's last instrument-data reply.
extern NumberedArray<InstrumentType> InstrumentTable;
extern int16_t InstrumentTableCount;

// Empties the table (a reset of the whole song).
void InstrumentTable_Empty();

}  // namespace warpwheel
