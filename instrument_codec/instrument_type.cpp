// The program-wide work instrument.
#include "instrument_codec/instrument_type.h"

InstrumentType WorkInstrument;
