// Decoding one Ogg file into a wave record and writing it as a WAVE file.
#pragma once

#include <string>

#include "extractor/ogg_decoder.h"

namespace decantor {

enum class DecodeResult {
  Written,        // the wave file is in place
  WriterRefused,  // decoded, but the writer refused the wave or failed, and said so
  NotDecoded,     // the source could not be opened or its stream broke off; nothing written
};

// Decodes src_path to 16-bit samples and writes them to dest_path with WriteWaveFile. The
// wave holds one frame of zeros after the decoded frames (a stream that ends at once gives a
// file of that one frame). A library that cannot be loaded shows its error here.
DecodeResult DecodeOggFile(OggDecoder& decoder, const std::string& src_path,
                           const std::string& dest_path);

}  // namespace decantor
