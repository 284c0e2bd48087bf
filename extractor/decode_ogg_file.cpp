// The decoding loop: 4096-byte chunks appended to the wave's channels, sized once when the
// stream's length is known.
#include "extractor/decode_ogg_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "extractor/write_wave_file.h"
#include "platform/app_error.h"
#include "platform/large_pages.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "wave_core/wave.h"

namespace decantor {

using namespace platform;
using namespace wavecore;

namespace {

constexpr int32_t kChunkBytes = 4096;

// Room for the whole stream at once when its length is known, so that the chunks fill the
// arrays without moving them, on large pages so that the filling costs few page faults. A
// length beyond what a WAVE file can hold is not believed: such a wave cannot be written.
void ReserveFrames(WaveType& wave, OggDecoder& decoder) {
  constexpr int32_t kMostFrames = (std::numeric_limits<int32_t>::max() - 36) / 4;
  int32_t frames = 0;
  decoder.GetLength(frames);
  if (frames <= 0 || frames > kMostFrames) return;
  const int64_t upper = int64_t{frames} + 1;
  const auto bytes = static_cast<std::size_t>(upper + 1) * sizeof(Sample);
  wave.Left.Reserve(upper);
  AdviseLargePages(wave.Left.data(), bytes);
  if (wave.Channels == 2) {
    wave.Right.Reserve(upper);
    AdviseLargePages(wave.Right.data(), bytes);
  }
}

// Appends one chunk of interleaved samples; p is the number of frames stored so far.
void AppendChunk(WaveType& wave, int32_t& p, const int16_t* buffer, int32_t bytes_got) {
  const bool stereo = wave.Channels == 2;
  const auto f = static_cast<int32_t>(RoundEven(bytes_got / (stereo ? 4.0 : 2.0)));
  wave.Length = p + 1 + f;
  wave.Left.RedimPreserve(wave.Length);
  Sample* left = wave.Left.data() + p;
  if (stereo) {
    wave.Right.RedimPreserve(wave.Length);
    Sample* right = wave.Right.data() + p;
    for (int32_t m = 1; m <= f; ++m) {
      left[m] = buffer[2 * m - 2];
      right[m] = buffer[2 * m - 1];
    }
  } else {
    std::copy(buffer, buffer + f, left + 1);
  }
  p += f;
}

}  // namespace

DecodeResult DecodeOggFile(OggDecoder& decoder, const std::string& src_path,
                           const std::string& dest_path) {
  try {
    if (decoder.OpenOggFile(src_path) != -1) return DecodeResult::NotDecoded;
    WaveType wave;
    int32_t fourth = 0;
    decoder.GetFormat(wave.Bits, wave.SampleRate, wave.Channels, fourth);
    wave.Length = 1;
    wave.Left.Redim(1);
    wave.Right.Redim(1);
    ReserveFrames(wave, decoder);

    std::array<int16_t, kChunkBytes / 2> buffer{};
    int32_t p = 0;
    for (;;) {
      int32_t bytes_got = 0;
      decoder.GetData(kChunkBytes, bytes_got, buffer.data());
      if (bytes_got == 0) break;
      if (bytes_got < 0 || bytes_got > kChunkBytes) {
        decoder.CloseFile();
        return DecodeResult::NotDecoded;
      }
      AppendChunk(wave, p, buffer.data(), bytes_got);
    }
    decoder.CloseFile();
    return WriteWaveFile(wave, dest_path) ? DecodeResult::Written : DecodeResult::WriterRefused;
  } catch (const AppError& error) {
    ShowMessage(error.Description, "");
    return DecodeResult::NotDecoded;
  }
}

}  // namespace decantor
