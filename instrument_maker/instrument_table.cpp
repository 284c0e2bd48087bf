// The component's instrument table.
#include "instrument_maker/instrument_table.h"

namespace warpwheel {

NumberedArray<InstrumentType> InstrumentTable(0);
int16_t InstrumentTableCount = 0;

void InstrumentTable_Empty() {
  InstrumentTable.Redim(0);
  InstrumentTableCount = 0;
}

}  // namespace warpwheel
