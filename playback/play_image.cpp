// Building the in-memory WAVE image and handing it out as a list of 32-bit values.
#include "playback/play_image.h"

#include <cmath>
#include <cstring>

#include "platform/app_error.h"
#include "platform/numbers.h"

namespace playback {

using namespace platform;

// Builds a WAVE image in memory and turns a finished one into 32-bit values. PlayImage and the
// four format variables describe the same image, and PlayImage_DataBytes combines them, so they
// must be replaced together. PlayImage_Build only returns its result; storing it and setting the
// variables is left to the caller.
ImageBytes PlayImage(0);
int32_t PlayImageBits = 16;
int32_t PlayImageChannels = 2;
int32_t PlayImageRate = 44100;
int32_t PlayImageFrames = 0;

namespace {

// An image smaller than this holds no frame at all.
constexpr int64_t kSmallestImage = kWaveHeaderBytes + 1;

void PutText(uint8_t* at, const char* text) {
  std::memcpy(at, text, 4);
}
void PutU16(uint8_t* at, uint32_t value) {
  // Low byte first: 44100, hex AC44, is stored as 44 AC.
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void PutU32(uint8_t* at, uint32_t value) {
  PutU16(at, value);
  PutU16(at + 2, value >> 16);
}

}  // namespace

bool PlayImage_Held() {
  return PlayImage.Upper() >= kSmallestImage;
}

int32_t PlayImage_DataBytes() {
  const int64_t bytes = int64_t{PlayImageFrames} * PlayImageChannels * PlayImageBits / 8;
  // Before the first image Upper() is 0, so even 0 bytes exceed the limit of -44 and the call
  // throws.
  if (bytes < 0 || bytes > PlayImage.Upper() - kWaveHeaderBytes) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  return static_cast<int32_t>(bytes);
}

int32_t PlayImage_SilenceFrames(int32_t rate, bool loop, int32_t loop_delay_ms) {
  // At 44100 a single play gets 2205 frames and a loop delay of 250 ms gets 11025; at 22050 a
  // single play's 1102.5 rounds to 1102.
  const double frames = loop ? loop_delay_ms / 1000.0 * rate : rate * 0.05;
  return std::max(CLng(frames), 0);
}

namespace {

// Samples 1 onward of a sample array.
std::span<const Sample> FromSampleOne(const SampleArray& samples) {
  if (samples.Upper() < 1) return {};
  return {samples.data() + 1, static_cast<std::size_t>(samples.Upper())};
}

}  // namespace

ImageBytes PlayImage_Build(int32_t bits, int32_t channels, int32_t rate, int32_t frames,
                           int32_t silence, const SampleArray& left, const SampleArray& right) {
  return PlayImage_Build(bits, channels, rate, frames, silence, FromSampleOne(left),
                         FromSampleOne(right));
}

ImageBytes PlayImage_Build(int32_t bits, int32_t channels, int32_t rate, int32_t frames,
                           int32_t silence, std::span<const Sample> left,
                           std::span<const Sample> right) {
  // Clamped before the cast, as a negative count would wrap to a huge size; the next test then
  // rejects it.
  const auto count = static_cast<std::size_t>(std::max(frames, 0));
  if (frames < 0 || left.size() < count || (channels == 2 && right.size() < count)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  const int32_t block = bits / 8 * channels;
  // Summed in 64 bits so that Narrow sees the true size. For 16-bit stereo, 44100 frames plus 2205
  // of silence make 185220 bytes.
  const int32_t data_bytes = Narrow<int32_t>(int64_t{block} * (int64_t{frames} + silence));
  const int32_t size = Narrow<int32_t>(int64_t{data_bytes} + kWaveHeaderBytes);
  ImageBytes image(size);
  uint8_t* out = image.data() + 1;
  PutText(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 on top of the data.
  PutU32(out + 4, static_cast<uint32_t>(data_bytes) + 36);
  PutText(out + 8, "WAVE");
  PutText(out + 12, "fmt ");
  PutU32(out + 16, 16);
  PutU16(out + 20, 1);
  PutU16(out + 22, static_cast<uint32_t>(channels));
  PutU32(out + 24, static_cast<uint32_t>(rate));
  PutU32(out + 28, static_cast<uint32_t>(rate) * static_cast<uint32_t>(block));
  PutU16(out + 32, static_cast<uint32_t>(block));
  PutU16(out + 34, static_cast<uint32_t>(bits));
  PutText(out + 36, "data");
  PutU32(out + 40, static_cast<uint32_t>(data_bytes));

  uint8_t* frame = out + kWaveHeaderBytes;
  const Sample* l = left.data();
  // A null right channel is skipped in the loops below, which makes the same code serve mono.
  const Sample* r = channels == 2 ? right.data() : nullptr;
  if (bits == 8) {
    for (int32_t i = 0; i < frames; ++i) {
      for (const Sample* channel : {l, r}) {
        if (!channel) continue;
        const Sample s = channel[i];
        // Eight-bit WAVE samples are unsigned: -128 becomes 0, 0 becomes 128 and 127 becomes 255.
        if (s < -128 || s > 127) throw AppError(ErrorNumber::Overflow);
        *frame++ = static_cast<uint8_t>(s + 128);
      }
    }
    std::memset(frame, 128, static_cast<std::size_t>(silence) * static_cast<std::size_t>(block));
  } else {
    // Silence is not written for 16 bits, so this path relies on a new ImageBytes starting out
    // zeroed.
    for (int32_t i = 0; i < frames; ++i) {
      for (const Sample* channel : {l, r}) {
        if (!channel) continue;
        PutU16(frame, static_cast<uint16_t>(channel[i]));
        frame += 2;
      }
    }
  }
  return image;
}

LongLst PlayImage_ToLongLst(const ImageBytes& image) {
  if (image.Upper() < kSmallestImage) return LongLst{0};
  const int64_t size = image.Upper();
  // The upper bound is inclusive: 46 bytes give positions 0 to 11, 48 bytes of room, so the copy
  // fits with any remainder.
  LongLst list(size / 4);
  std::memcpy(list.data(), image.data() + 1, static_cast<std::size_t>(size));
  return list;
}

}  // namespace playback
