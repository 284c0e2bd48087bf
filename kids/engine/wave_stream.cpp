// Packing and unpacking the children's wave streams, with the wave core's sample blocks.
#include "kids/engine/wave_stream.h"

#include "kids/engine/wave_records.h"
#include "wave_core/wave_pack.h"

namespace totloom {

namespace {

// Lays a wave out as 32-bit values: the index of the last value, bits, channels, sample rate and
// length in 0 to 4, then from here the left block and, for stereo, the right. PackWave and
// UnpackWave both rely on this layout.
constexpr int64_t kFirstBlock = 5;

}  // namespace

void PackWave(const WaveType& wave, LongLst& stream) {
  const bool stereo = wave.Channels == 2;
  const int64_t samples = wave.Length > 0 ? wave.Length : 0;
  const int64_t block = PackedBlockValues(samples);
  // This is an index, not a count: blocks of 10 values give 14 for mono and 24 for stereo.
  const int64_t last = kFirstBlock - 1 + block + (stereo ? block : 0);
  stream.Redim(last);
  stream[0] = static_cast<int32_t>(last);
  stream[1] = wave.Bits;
  stream[2] = wave.Channels;
  stream[3] = wave.SampleRate;
  stream[4] = wave.Length;
  PackBlock(wave.Left, samples, stream, kFirstBlock);
  if (stereo) PackBlock(wave.Right, samples, stream, kFirstBlock + block);
}

WaveType UnpackWave(std::span<const int32_t> stream) {
  const auto damaged = [] { return AppError(ErrorNumber::SubscriptOutOfRange); };
  if (stream.empty()) throw damaged();
  // Checked before the size, as an empty wave's stream may be this single 0.
  if (stream[0] == 0) return NewWave();
  if (stream.size() < kFirstBlock) throw damaged();
  WaveType wave;
  wave.Bits = stream[1];
  wave.Channels = stream[2];
  wave.SampleRate = stream[3];
  wave.Length = stream[4];
  if (wave.Length < 0 || (wave.Channels != 1 && wave.Channels != 2)) throw damaged();
  int64_t at = kFirstBlock;
  // UnpackBlock moves at past the left block, which is where the right one is read from.
  if (!UnpackBlock(stream, wave.Length, at, wave.Left)) throw damaged();
  if (wave.Channels == 1) {
    wave.Right.Redim(0);
  } else if (!UnpackBlock(stream, wave.Length, at, wave.Right)) {
    throw damaged();
  }
  return wave;
}

}  // namespace totloom
