// The generator document: a set of instruments with the file's description and password.
#pragma once

#include <cstdint>
#include <string>

#include "instrument_codec/instrument_type.h"

namespace spindrel {

using namespace instrument_codec;

// A music cycle of an old music file. Old files' cycles are not taken over: the list is always
// emptied after a load.
struct CycleType {};

struct MusicType {
  NumberedArray<InstrumentType> Instruments = NumberedArray<InstrumentType>(0);  // 1..count
  int16_t InstrumentCount = 0;
  std::string Description;
  std::string Password;  // empty: none

  // Set only by the reader of old music files.
  int16_t CurrentInstrument = 0;
  NumberedArray<CycleType> Cycles = NumberedArray<CycleType>(0);
  int16_t CycleCount = 0;
  int16_t CurrentCycle = 0;
  float TotalDuration = 0;  // seconds
  float TickTime = 0;       // seconds
  int32_t TotalTicks = 0;
  int32_t MasterBeatTicks = 0;
  int32_t MasterBeatCount = 0;
  std::string Folder;  // the file's folder
  std::string MiscNm, MiscID, MiscSD, MiscCn, MiscTi, MiscDt, MiscVr, MiscMs, MiscLy;
  uint8_t MiscSo = 0;
  int32_t MusicId = 0;
};

// Process-wide. Music is the current document; TransferMusic is where loads leave their
// result and what Save_MusicUser and Save_Generator write.
extern MusicType Music;
extern MusicType TransferMusic;

}  // namespace spindrel
