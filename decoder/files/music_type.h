// The generator document: a set of instruments with the file's description and password.
#pragma once

#include <cstdint>
#include <string>

#include "instrument_codec/instrument_type.h"

namespace spindrel {

using namespace instrument_codec;

struct MusicType {
  NumberedArray<InstrumentType> Instruments = NumberedArray<InstrumentType>(0);  // 1..count
  int16_t InstrumentCount = 0;
  std::string Description;
  std::string Password;  // empty: none
};

// Process-wide. Music is the current document; TransferMusic is where loads leave their
// result and what Save_MusicUser and Save_Generator write.
extern MusicType Music;
extern MusicType TransferMusic;

}  // namespace spindrel
