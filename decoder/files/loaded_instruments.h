// The table of the instruments of the current instrument file, from which the batch run and the
// component client work.
#pragma once

#include <cstdint>
#include <string>

#include "wave_core/long_lst.h"

namespace spindrel {

using namespace wavecore;

struct LoadedInstrument {
  // The stored list exactly as the file's block held it after its two header texts were
  // stripped: still scrambled with the file's password.
  LongLst List = LongLst(0);
  std::string Name;  // the wave file is named after it
  int32_t Id = 0;    // 1..1001, given at loading
};

struct LoadedInstrumentsType {
  NumberedArray<LoadedInstrument> Instruments = NumberedArray<LoadedInstrument>(0);  // 1..count
  int16_t InstrumentCount = 0;
  int16_t CurrentInstrument = 0;  // the instrument being made
  std::string Description;        // the file's description; empty when nothing was kept
  std::string Password;           // the work list's password for the file
};

// Process-wide. Replaced as a whole by a load that read every block of its file.
extern LoadedInstrumentsType LoadedInstruments;

}  // namespace spindrel
