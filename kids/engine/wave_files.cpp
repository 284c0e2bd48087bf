// The children's WAVE files.
#include "kids/engine/wave_files.h"

#include "kids/engine/wave_records.h"
#include "wave_core/wave_file.h"

namespace totloom {

// Passes reading and writing to the wave core, giving the reader the children's empty wave as its
// result for a refused file.
WaveType LoadWaveFile(const std::string& path, bool header_only) {
  return Wave_ReadFile(path, header_only ? 1 : 0,
                       WaveReadRules{.Refused = NewWave(), .WholeFrameRequired = true});
}

bool SaveWaveFile(WaveType& wave, const std::string& path) {
  return Wave_WriteFile(wave, path);
}

}  // namespace totloom
