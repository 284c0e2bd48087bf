// The table of the instruments of the current instrument file.
#include "decoder/files/loaded_instruments.h"

namespace spindrel {

LoadedInstrumentsType LoadedInstruments;

}  // namespace spindrel
