// Block list writer and checked reader.
#include "composer/files/block_list.h"

#include <bit>
#include <cstring>

#include "composer/engine/output_format.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

namespace songloom {

using namespace document_container;
using namespace platform;
using namespace wavecore;

int32_t BlockReader::Value() {
  return list_[++at_];
}

float BlockReader::Float() {
  return std::bit_cast<float>(Value());
}

uint8_t BlockReader::Byte() {
  return Narrow<uint8_t>(Value());
}

int16_t BlockReader::Int16() {
  return Narrow<int16_t>(Value());
}

std::string BlockReader::String() {
  int64_t at = at_ + 1;
  std::string text = TakePackedString(list_, at);
  at_ = at - 1;
  return text;
}

int32_t BlockReader::Count() {
  const int32_t count = Value();
  if (count < 0 || count > list_.Upper() - at_) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return count;
}

WaveType BlockReader::StoredWave(RenderBudget& budget) {
  const int32_t last = list_[at_ + 1];
  if (last < 0 || last > list_.Upper() - at_ - 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
  const int32_t* packed = list_.data() + at_ + 1;
  at_ += static_cast<int64_t>(last) + 1;
  WaveType wave = Wave_FromValues(packed, last);
  const bool promised = last >= 4 && packed[4] > 0;
  if (wave.Compacted) {
    // A compacted wave's silences take no room in the file: its whole length is believed only
    // as far as the wave could be written out again as a WAVE file in its own format, and its
    // samples as memory holds them (16 bits each) in one too.
    const WaveType as_held{.Bits = 16,
                           .Channels = wave.Channels,
                           .SampleRate = wave.SampleRate,
                           .Length = wave.Length};
    if (!Wave_FitsWaveFile(wave) || !Wave_FitsWaveFile(as_held)) {
      throw AppError(ErrorNumber::InvalidFileFormat);
    }
    // Beside the song's other waves, before its silences take their room.
    budget.Take(wave.Length, wave.Channels, 16);
    Wave_Expand(wave);
  } else {
    budget.Take(wave);
  }
  if (promised && wave.Length < 1) throw AppError(ErrorNumber::InvalidFileFormat);
  return wave;
}

}  // namespace songloom
