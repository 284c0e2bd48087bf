// The RIFF WAVE image of the last played wave, as the players read it, and how it is built.
//
// Image layout (little-endian): "RIFF", data size + 36, "WAVE", "fmt ", 16, 1 (PCM), channels,
// samples per second, bytes per second, block align, bits; "data", data size, then the frames:
// the wave's frames (an 8-bit sample as one byte, sample + 128; a 16-bit sample as two bytes,
// low byte first; left before right), followed by silence frames (bytes of 128 for 8 bits, of 0
// for 16 bits).
#pragma once

#include <cstdint>
#include <span>

#include "platform/numbered_array.h"
#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace playback {

using namespace platform;
using namespace wavecore;

using ImageBytes = NumberedArray<uint8_t>;

inline constexpr int32_t kWaveHeaderBytes = 44;

// Process-wide. The image's bytes are at positions 1 to its size, so its first PCM byte is at
// position 45; before the first image it holds one element at position 0 and no image.
extern ImageBytes PlayImage;
extern int32_t PlayImageBits;      // 8 or 16
extern int32_t PlayImageChannels;  // 1 or 2
extern int32_t PlayImageRate;      // samples per second
extern int32_t PlayImageFrames;    // the wave's frames plus the silence frames

// True once PlayImage holds an image.
bool PlayImage_Held();
// The image's PCM bytes: PlayImageFrames x PlayImageChannels x PlayImageBits / 8. Throws
// "Subscript out of range" when PlayImage holds fewer (nothing played yet).
int32_t PlayImage_DataBytes();

// Frames of silence after a wave: with `loop`, loop_delay_ms / 1000 x rate, else rate x 0.05;
// to the nearest whole number (halves to even), a negative count giving 0.
int32_t PlayImage_SilenceFrames(int32_t rate, bool loop, int32_t loop_delay_ms);

// The image of samples 1 to `frames` of `left` (and of `right` for two channels) followed by
// `silence` silence frames, in one allocation of its final size. Throws AppError "Overflow" for
// an 8-bit sample outside -128..127 or an image too large, and "Subscript out of range" for a
// sample array that ends before position `frames`; nothing outside the arrays is read.
ImageBytes PlayImage_Build(int32_t bits, int32_t channels, int32_t rate, int32_t frames,
                           int32_t silence, const SampleArray& left, const SampleArray& right);
// The same from the samples themselves: element 0 of each span is sample 1.
ImageBytes PlayImage_Build(int32_t bits, int32_t channels, int32_t rate, int32_t frames,
                           int32_t silence, std::span<const Sample> left,
                           std::span<const Sample> right);

// The last-played list of an image: positions 0 to Int(size / 4), the image's bytes four to a
// value, the first in the lowest-order byte, zero bytes after the image's end. Without an image
// (fewer than 45 bytes), the single value 0 at position 0.
LongLst PlayImage_ToLongLst(const ImageBytes& image);

}  // namespace playback
