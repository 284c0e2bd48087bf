// The codec's process-wide error trap.
#include "instrument_codec/codec_fault.h"

namespace instrument_codec {

bool ErrorTrapOn = false;

}  // namespace instrument_codec
