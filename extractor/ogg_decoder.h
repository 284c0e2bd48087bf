// The calls of the Ogg decoding library that the extractor makes, in this order: open, format,
// data until the end, close.
#pragma once

#include <cstdint>
#include <string>

namespace decantor {

// The byte count of a data call whose stream went on in a link of another rate or channel count
// than the format reported: its sound cannot be written under the file's header.
inline constexpr int32_t kFormatChanged = -2;

class OggDecoder {
 public:
  virtual ~OggDecoder() = default;
  // -1 when the file is open for decoding; any other value is a failure.
  virtual int32_t OpenOggFile(const std::string& path) = 0;
  // Bits per sample, samples per second and channel count; the fourth value is not used.
  virtual void GetFormat(int32_t& bits, int32_t& sample_rate, int32_t& channels,
                         int32_t& fourth) = 0;
  // Up to wanted bytes of 16-bit samples, channels interleaved, into buffer; bytes_got is the
  // number written, 0 at the end of the stream, kFormatChanged when the format changes within
  // the file, any other negative value when the stream is damaged.
  virtual void GetData(int32_t wanted, int32_t& bytes_got, int16_t* buffer) = 0;
  virtual void CloseFile() = 0;
};

}  // namespace decantor
