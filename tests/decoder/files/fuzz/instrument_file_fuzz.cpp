// Fuzz entry: any bytes as an instrument file, loaded as the decoder's batch run loads it; every
// instrument kept is then opened and read as the instrument maker reads it.
#include <string_view>

#include "decoder/files/loaded_instruments.h"
#include "decoder/files/open_save_class.h"
#include "instrument_codec/codec_fault.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/app_error.h"
#include "platform/progress_view.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace instrument_codec;
using namespace platform;
using namespace spindrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LoadedInstruments = LoadedInstrumentsType{};
  platform::NoProgressView progress;
  try {
    OpenSaveClass(progress).Load_User(WriteFuzzInput(bytes, "Fuzz.qvins"));
  } catch (const AppError&) {
    // A damaged file reaches the batch run as a run-time failure by contract.
    return 0;
  }
  // The instrument maker's error trap is on while it reads the lists.
  ErrorTrapOn = true;
  EncDecClass codec;
  for (int16_t k = 1; k <= LoadedInstruments.InstrumentCount; ++k) {
    LongLst stored = LoadedInstruments.Instruments[k].List;
    LongLst list;
    codec.ListOpen(stored, "", list);
    codec.ConvertLongLstToInst(list);
  }
  ErrorTrapOn = false;
  return 0;
}
