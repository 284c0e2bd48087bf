// The mixer-line services on any mixer back end.
#include "sound_services/soundhatch6/mixer_lines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace soundhatch6 {
namespace {

// Runs `work` on the first destination of the kind, searching the devices in order. The first
// device that cannot be opened ends the search. Every device is closed again before returning.
template <typename Work>
int32_t WithDestination(MixerSystem& system, DestinationKind kind, Work work) {
  const int32_t devices = system.DeviceCount();
  for (int32_t index = 0; index < devices; ++index) {
    std::unique_ptr<MixerDevice> device = system.OpenDevice(index);
    if (!device) return 0;
    if (MixerDestination* destination = device->FindDestination(kind)) {
      return work(*destination);
    }
  }
  return 0;
}

// Appends a line's name and its zero byte, cut to the room one name may take.
char* AppendName(char* out, const std::string& name) {
  const std::size_t length = std::min<std::size_t>(name.size(), kMaxNameBytes - 1);
  std::memcpy(out, name.data(), length);
  out[length] = '\0';
  return out + length + 1;
}

// Stores the control's value when the line has the control; leaves `out` as it was otherwise.
void ReadInto(const MixerDestination& destination, LineId line, ControlKind kind, int32_t& out) {
  if (const auto value = destination.ReadControl(line, kind)) out = static_cast<int32_t>(*value);
}

int32_t RecordingSourceCount(const MixerDestination& destination) {
  return std::min(destination.SourceCount(), kMaxLines);
}

// Sources feeding the speakers that are reported; the master line takes one of the lines.
int32_t SpeakerSourceCount(const MixerDestination& destination) {
  return std::min(destination.SourceCount(), kMaxLines - 1);
}

}  // namespace

int32_t ListRecordingSources(MixerSystem& system, int32_t* count, int32_t* selected,
                             int32_t* volumes, char* names) {
  return WithDestination(system, DestinationKind::Recording, [&](MixerDestination& destination) {
    const int32_t all = destination.SourceCount();
    const int32_t sources = RecordingSourceCount(destination);
    *count = sources;
    *selected = -1;
    const auto items = destination.ReadSelection();
    if (!items || static_cast<int32_t>(items->size()) != all) return 0;
    for (int32_t j = 0; j < all; ++j) {
      const int32_t source = all - 1 - j;
      if ((*items)[j] == 1 && source < sources) *selected = source;
    }
    char* out = names;
    for (int32_t l = 0; l < sources; ++l) {
      out = AppendName(out, destination.LineName(LineId{l}));
      ReadInto(destination, LineId{l}, ControlKind::Volume, volumes[l]);
    }
    return 1;
  });
}

int32_t SelectRecordingSource(MixerSystem& system, int32_t source) {
  return WithDestination(system, DestinationKind::Recording, [&](MixerDestination& destination) {
    const int32_t all = destination.SourceCount();
    const int32_t sources = RecordingSourceCount(destination);
    if (sources < 1) return 0;
    const int32_t chosen = std::clamp(source, 0, sources - 1);
    std::vector<int32_t> items(all, 0);
    items[all - 1 - chosen] = 1;
    return destination.WriteSelection(items) ? 1 : 0;
  });
}

int32_t SetRecordingVolume(MixerSystem& system, int32_t source, int32_t volume) {
  return WithDestination(system, DestinationKind::Recording, [&](MixerDestination& destination) {
    const int32_t sources = RecordingSourceCount(destination);
    if (sources < 1) return 0;
    const LineId line{std::clamp(source, 0, sources - 1)};
    if (!destination.ReadControl(line, ControlKind::Volume)) return 0;
    const uint32_t value = std::min<uint32_t>(static_cast<uint32_t>(volume), 65535);
    destination.WriteControl(line, ControlKind::Volume, value);
    return 1;
  });
}

int32_t ListPlaybackLines(MixerSystem& system, int32_t* count, int32_t* mutes, int32_t* volumes,
                          char* names) {
  return WithDestination(system, DestinationKind::Speakers, [&](MixerDestination& destination) {
    const int32_t lines = SpeakerSourceCount(destination) + 1;
    *count = lines;
    char* out = names;
    for (int32_t i = 0; i < lines; ++i) {
      const LineId line{i - 1};  // line 0 is the destination itself
      out = AppendName(out, destination.LineName(line));
      ReadInto(destination, line, ControlKind::Mute, mutes[i]);
      ReadInto(destination, line, ControlKind::Volume, volumes[i]);
    }
    return 1;
  });
}

int32_t SetPlaybackLine(MixerSystem& system, int32_t line, int32_t volume, int32_t mute) {
  return WithDestination(system, DestinationKind::Speakers, [&](MixerDestination& destination) {
    if (line < 0 || line > SpeakerSourceCount(destination)) return 0;
    const LineId id{line - 1};
    // A control the line lacks is skipped, so a refused write is not a failure of the call.
    if (mute != -1) destination.WriteControl(id, ControlKind::Mute, static_cast<uint32_t>(mute));
    if (volume != -1) {
      destination.WriteControl(id, ControlKind::Volume, static_cast<uint32_t>(volume));
    }
    return 1;
  });
}

}  // namespace soundhatch6
