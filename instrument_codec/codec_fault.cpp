// The codec's process-wide error trap.
#include "instrument_codec/codec_fault.h"

bool ErrorTrapOn = false;
