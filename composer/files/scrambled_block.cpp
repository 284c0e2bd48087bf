// Document blocks through the list scrambler, always with the built-in key.
#include "composer/files/scrambled_block.h"

#include "document_container/document_container.h"
#include "instrument_codec/enc_dec_class.h"

namespace songloom {

using namespace document_container;
using namespace instrument_codec;

void WriteScrambledBlock(std::string& out, LongLst plain) {
  plain[0] = static_cast<int32_t>(plain.Upper());
  LongLst scrambled;
  EncDecClass().ListClose(plain, "", scrambled);
  scrambled[0] = static_cast<int32_t>(scrambled.Upper());
  WriteBlock(out, scrambled);
}

LongLst ReadScrambledBlock(std::string_view bytes, std::size_t& offset) {
  LongLst block;
  ReadBlock(bytes, offset, block);
  block[0] = 0;  // the unscrambler starts its chain from a 0 in front of the list
  LongLst plain;
  EncDecClass().ListOpen(block, "", plain);
  return plain;
}

}  // namespace songloom
