// The nine short sounds of the default instrument collection, synthesised from scratch.
#pragma once

#include <string>
#include <vector>

#include "wave_core/wave.h"

namespace support {

using namespace wavecore;

struct CollectionSound {
  std::string FileName;  // as the default collection names it
  WaveType Wave;         // 16-bit mono 44100 Hz, under two seconds
};

// Drum1, Drum2, Drum3, Chick, Dog, Buff, Bell, Earth, Boil, in the collection's order. The
// same sounds every time: the noise comes from a fixed seed.
std::vector<CollectionSound> CollectionSounds();

// The two bass waves the composer's start-up looks for in "Beats/Bass": "Fennick Bass.wav" and
// "AcidBass.wav".
std::vector<CollectionSound> BassSounds();

}  // namespace support
