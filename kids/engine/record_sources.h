// One reading of the sound card's recording sources through the mixer library: the list rows,
// the selected source and its volume.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kids/engine/capture_library.h"

namespace totloom {

// The transfer areas of one reading: the volume table and the name buffer.
inline constexpr int32_t kRecordVolumeSlots = 51;
inline constexpr int32_t kRecordNameBuffer = 3200;

// A list row: a source whose name is not blank, with its own source number.
struct RecordSourceRow {
  std::string Name;  // as the mixer gave it, untrimmed
  int32_t Source = 0;
  int32_t Volume = -1;  // 0..65535; -1 when the mixer gave none
};

struct RecordSourcesReading {
  bool Read = false;  // the mixer answered with at least one source
  std::vector<RecordSourceRow> Rows;
  int32_t Selected = -1;  // the source marked as recording; -1 none
};

// Calls Service21 with a volume table preset to -1 and a name buffer of spaces, and splits the
// names at their NUL characters. A count beyond the transfer areas reads only what they hold.
RecordSourcesReading ReadRecordSources(RecordingMixer& mixer);

}  // namespace totloom
