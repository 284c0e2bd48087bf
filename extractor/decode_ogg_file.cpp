// The decoding loop: 4096-byte chunks handed to the WAVE writer as they come.
#include "extractor/decode_ogg_file.h"

#include <array>

#include "extractor/write_wave_file.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace decantor {

using namespace platform;
using namespace wavecore;

namespace {

constexpr int32_t kChunkBytes = 4096;

// What decoding one chunk gave: frames to write, the end, or why decoding stopped.
enum class Chunk { Frames, End, Damaged, FormatChanged };

Chunk NextChunk(OggDecoder& decoder, std::array<int16_t, kChunkBytes / 2>& buffer, int32_t channels,
                int32_t& frames) {
  int32_t bytes_got = 0;
  decoder.GetData(kChunkBytes, bytes_got, buffer.data());
  if (bytes_got == 0) return Chunk::End;
  if (bytes_got == kFormatChanged) return Chunk::FormatChanged;
  if (bytes_got < 0 || bytes_got > kChunkBytes) return Chunk::Damaged;
  // Frames are counted from the bytes rounded to the nearest whole frame, halves to even.
  frames = static_cast<int32_t>(RoundEven(bytes_got / (channels == 2 ? 4.0 : 2.0)));
  return Chunk::Frames;
}

DecodeResult Decode(OggDecoder& decoder, const std::string& dest_path) {
  int32_t bits = 0;
  int32_t rate = 0;
  int32_t channels = 0;
  int32_t fourth = 0;
  decoder.GetFormat(bits, rate, channels, fourth);
  WaveFileWriter writer;
  if (!writer.Open(bits, channels, rate, dest_path)) return DecodeResult::WriterRefused;

  // Any channel count other than 2 is taken one sample a frame, as the writer takes it.
  const int32_t stride = channels == 2 ? 2 : 1;
  std::array<int16_t, kChunkBytes / 2> buffer{};
  for (;;) {
    int32_t frames = 0;
    switch (NextChunk(decoder, buffer, stride, frames)) {
      case Chunk::Frames:
        if (!writer.Append(buffer.data(), frames)) return DecodeResult::WriterRefused;
        continue;
      case Chunk::End: {
        const std::array<Sample, 2> silence{};
        if (!writer.Append(silence.data(), 1) || !writer.Finish()) {
          return DecodeResult::WriterRefused;
        }
        return DecodeResult::Written;
      }
      case Chunk::Damaged:
        return DecodeResult::Damaged;
      case Chunk::FormatChanged:
        return DecodeResult::FormatChanged;
    }
  }
}

}  // namespace

DecodeResult DecodeOggFile(OggDecoder& decoder, const std::string& src_path,
                           const std::string& dest_path) {
  try {
    if (decoder.OpenOggFile(src_path) != -1) return DecodeResult::NotDecoded;
    const DecodeResult result = Decode(decoder, dest_path);
    decoder.CloseFile();
    return result;
  } catch (const AppError& error) {
    ShowMessage(error.Description, "");
    return DecodeResult::NotDecoded;
  }
}

}  // namespace decantor
