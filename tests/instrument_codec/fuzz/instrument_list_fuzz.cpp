// Fuzz entry: any bytes as a list of little-endian 32-bit values, read as an instrument of
// both versions, opened as a scrambled list and taken apart as an envelope.
#include <cstring>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/enc_dec_class.h"
#include "instrument_codec/instrument_list_layout.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace instrument_codec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  // The codec runs inside the instrument maker, whose error trap is on.
  ErrorTrapOn = true;
  LongLst list(static_cast<int64_t>(size / 4));
  if (size >= 4) std::memcpy(list.data() + 1, data, size / 4 * 4);
  EncDecClass codec;

  // The readers refuse a wrong version at once; give them the right one to reach the layout.
  for (const int32_t version : {kListVersion21, kListVersion20}) {
    LongLst copy = list;
    if (copy.Upper() >= 1) copy[1] = version;
    version == kListVersion21 ? codec.ConvertLongLstToInst(copy)
                              : codec.ConvertLongLstToInstV2(copy);
  }

  // Mostly a refusal; the envelope below opens with the right key and so resets the count.
  LongLst scrambled = list;
  LongLst opened;
  codec.ListOpen(scrambled, "", opened);

  LongLst envelope;
  codec.ListClose(list, "", envelope);
  std::string pass;
  std::string remark;
  LongLst reply;
  try {
    codec.MiscHeaderReadnStrip(envelope, pass, remark, reply);
  } catch (const AppError&) {
    // An envelope holding an empty list is an error to the caller by contract.
  }
  return 0;
}
