// A mixer back end for tests: cards made of plain records that the services read and change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sound_services/soundhatch6/mixer_backend.h"

namespace soundhatch6 {

struct FakeLine {
  std::string name;
  std::optional<uint32_t> volume;  // nothing: the line has no volume control
  std::optional<uint32_t> mute;    // nothing: the line has no mute control
};

struct FakeDestination {
  FakeLine line;  // the destination line itself
  std::vector<FakeLine> sources;
  // Item j belongs to source sources.size()-1-j; nothing: the selection cannot be read.
  std::optional<std::vector<int32_t>> selection;
  bool refuses_writes = false;  // every write is refused and changes nothing
};

struct FakeCard {
  bool opens = true;
  std::optional<FakeDestination> recording;
  std::optional<FakeDestination> speakers;
};

// A card whose recording destination has a microphone, a line input and a CD input (in this
// source order) with the microphone selected, and whose speakers have two sources.
FakeCard CardWithMicLineCd();

class FakeMixerSystem final : public MixerSystem {
 public:
  explicit FakeMixerSystem(std::vector<FakeCard> cards) : cards(std::move(cards)) {}

  int32_t DeviceCount() override { return static_cast<int32_t>(cards.size()); }
  std::unique_ptr<MixerDevice> OpenDevice(int32_t index) override;

  std::vector<FakeCard> cards;
  int opened = 0;  // devices opened so far
  int closed = 0;  // devices closed so far
};

}  // namespace soundhatch6
