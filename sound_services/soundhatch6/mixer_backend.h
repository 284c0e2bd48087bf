// The sound card mixers as the mixer-line services see them: devices, one destination of a
// wanted kind per device, its source lines, and their selection, volume and mute controls.
//
// The services never talk to the sound system directly; the library binds them to the ALSA back
// end, and tests bind them to a fake card.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace soundhatch6 {

// The two kinds of destination the services work on.
enum class DestinationKind {
  Recording,  // what the card records from
  Speakers,   // what the card plays
};

enum class ControlKind {
  Volume,  // 0..65535
  Mute,    // 0 or 1
};

// The line that a control belongs to: the destination itself, or one of its sources.
struct LineId {
  static constexpr int32_t kDestination = -1;
  int32_t source = kDestination;  // 0..SourceCount()-1, or kDestination
};

// One destination line of an open device. Valid while its device is open.
class MixerDestination {
 public:
  virtual ~MixerDestination() = default;

  // Number of source lines feeding the destination.
  virtual int32_t SourceCount() const = 0;
  // The line's name as the card gives it.
  virtual std::string LineName(LineId line) const = 0;
  // The control's value, or nothing when the line has no such control or it cannot be read.
  virtual std::optional<uint32_t> ReadControl(LineId line, ControlKind kind) const = 0;
  // Sets the control; false when the line has no such control or the card refuses the value.
  virtual bool WriteControl(LineId line, ControlKind kind, uint32_t value) = 0;
  // The selection items, one per source, in the reverse order of the sources: item j belongs to
  // source SourceCount()-1-j and is 1 when that source is selected. Nothing when the
  // destination has no selection or it cannot be read.
  virtual std::optional<std::vector<int32_t>> ReadSelection() const = 0;
  // Sets every selection item (same order as ReadSelection); false when refused.
  virtual bool WriteSelection(const std::vector<int32_t>& items) = 0;
};

// One open mixer device; closing happens when it is destroyed.
class MixerDevice {
 public:
  virtual ~MixerDevice() = default;
  // The device's first destination of the kind, or null when it has none. Owned by the device.
  virtual MixerDestination* FindDestination(DestinationKind kind) = 0;
};

// The mixer devices of the system, numbered from 0.
class MixerSystem {
 public:
  virtual ~MixerSystem() = default;
  virtual int32_t DeviceCount() = 0;
  // Opens the device; null when it cannot be opened.
  virtual std::unique_ptr<MixerDevice> OpenDevice(int32_t index) = 0;
};

}  // namespace soundhatch6
