// The program-wide work instrument.
#include "instrument_codec/instrument_type.h"

namespace instrument_codec {

InstrumentType WorkInstrument;

}  // namespace instrument_codec
