// Reading the recording sources.
#include "kids/engine/record_sources.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace totloom {

// Asks the mixer once for its sources and turns the answer into list rows. The packed names are
// walked in step with the source numbers, which also pick each row's volume; a refused call or a
// count of zero returns the default reading.
RecordSourcesReading ReadRecordSources(RecordingMixer& mixer) {
  std::array<int32_t, kRecordVolumeSlots> volumes;
  volumes.fill(-1);
  // One more byte than the buffer: the mixer's last name always ends within it.
  std::string names(size_t(kRecordNameBuffer) + 1, ' ');
  names.back() = '\0';
  int32_t count = 0;
  int32_t selected = -1;
  RecordSourcesReading reading;
  if (mixer.Service21(count, selected, volumes.data(), names.data()) != 1 || count <= 0) {
    return reading;
  }
  reading.Read = true;
  reading.Selected = selected;
  const int32_t shown = std::min(count, kRecordVolumeSlots);
  size_t from = 0;
  for (int32_t source = 0; source < shown && from < size_t(kRecordNameBuffer); ++source) {
    size_t end = names.find('\0', from);
    if (end > size_t(kRecordNameBuffer)) end = size_t(kRecordNameBuffer);
    std::string name = names.substr(from, end - from);
    from = end + 1;
    // By now from has moved on, and source still counts, so the names "Mic", "" and "Line" give
    // rows with sources 0 and 2.
    if (platform::Trim(name).empty()) continue;
    reading.Rows.push_back(
        {.Name = std::move(name), .Source = source, .Volume = volumes[size_t(source)]});
  }
  return reading;
}

}  // namespace totloom
