// The children's wave records on the wave core.
#include "kids/engine/wave_records.h"

#include <algorithm>

#include "kids/engine/process_values.h"
#include "wave_core/sample_range.h"
#include "wave_core/wave_convert.h"

namespace totloom {

// Gives the wave core's conversions the song format wherever a format is implied, and cuts parts
// out of waves by copying.
WaveType NewWave() {
  return Wave_NewEmpty(SongFormat());
}

WaveType ConvertWaveFormat(const WaveType& wave, int32_t& sample_rate, int32_t& bits) {
  return Wave_ConvertFormat(wave, sample_rate, bits, SongFormat());
}

int64_t SongFormLength(const WaveType& wave) {
  return Wave_ConvertedLength(wave.Length, wave.SampleRate, SongSampleRate);
}

WaveType SetWaveChannels(const WaveType& wave, int32_t channels) {
  return Wave_SetChannels(wave, channels, SongFormat());
}

void CopyWavePart(const WaveType& source, WaveType& destination, int32_t first, int32_t last) {
  // Counted in 64 bits so that extreme bounds cannot overflow before they are checked. 5..9 gives
  // 5 samples, and 5..4 gives 0, which is allowed.
  const int64_t length = int64_t{last} - first + 1;
  if (first < 1 || length < 0 || last > source.Length) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  RequireSamples(source);
  WaveType part;
  part.Bits = source.Bits;
  part.Channels = source.Channels;
  part.SampleRate = source.SampleRate;
  part.Length = static_cast<int32_t>(length);
  auto copy = [&](const SampleArray& from, SampleArray& to) {
    to.Redim(length);
    // Samples start at element 1, so both sides skip element 0.
    std::copy_n(from.data() + first, length, to.data() + 1);
  };
  copy(source.Left, part.Left);
  if (source.Channels == 2) {
    copy(source.Right, part.Right);
  } else {
    part.Right.Redim(0);
  }
  // The part is built aside, so destination may be the source itself and stays unchanged when
  // something above throws.
  destination = std::move(part);
}

}  // namespace totloom
