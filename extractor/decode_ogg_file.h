// Decoding one Ogg file and writing it as a WAVE file as it is decoded.
#pragma once

#include <string>

#include "extractor/ogg_decoder.h"

namespace decantor {

enum class DecodeResult {
  Written,        // the wave file is in place
  WriterRefused,  // the writer refused the format or failed, and said so
  NotDecoded,     // the source could not be opened; nothing written
  Damaged,        // the source opened, but its stream broke off; nothing written
  FormatChanged,  // a later link of a chained file has another format; nothing written
};

// Decodes src_path to 16-bit samples and writes them to dest_path with a WaveFileWriter, each
// piece as it comes, so memory does not grow with the file's length. The file holds one frame
// of zeros after the decoded frames (a stream that ends at once gives a file of that one
// frame). Whatever stops the decoding leaves an old file at dest_path as it was. A library
// that cannot be loaded shows its error here.
DecodeResult DecodeOggFile(OggDecoder& decoder, const std::string& src_path,
                           const std::string& dest_path);

}  // namespace decantor
