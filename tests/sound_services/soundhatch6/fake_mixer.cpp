// A mixer back end for tests.
#include "tests/sound_services/soundhatch6/fake_mixer.h"

namespace soundhatch6 {
namespace {

// Acts as the system's mixer on plain data, so mixer code can be tested without a sound card.
// FakeMixerSystem opens a device over one of its cards, the device finds a destination there, and
// the destination view reads and writes the card's own lines. Device and view hold references to
// the card, so a test sees each accepted write in it, and the card must outlive them.
class FakeDestinationView final : public MixerDestination {
 public:
  explicit FakeDestinationView(FakeDestination& data) : data_(data) {}

  int32_t SourceCount() const override { return static_cast<int32_t>(data_.sources.size()); }
  std::string LineName(LineId line) const override { return Line(line).name; }
  std::optional<uint32_t> ReadControl(LineId line, ControlKind kind) const override {
    return kind == ControlKind::Volume ? Line(line).volume : Line(line).mute;
  }
  bool WriteControl(LineId line, ControlKind kind, uint32_t value) override {
    auto& control = kind == ControlKind::Volume ? Line(line).volume : Line(line).mute;
    // A control the line lacks stays absent: the write fails and does not create it.
    if (!control || data_.refuses_writes) return false;
    control = value;
    return true;
  }
  std::optional<std::vector<int32_t>> ReadSelection() const override { return data_.selection; }
  bool WriteSelection(const std::vector<int32_t>& items) override {
    if (!data_.selection || data_.refuses_writes) return false;
    data_.selection = items;
    return true;
  }

 private:
  FakeLine& Line(LineId line) const {
    // at() throws for a source number outside the list.
    return line.source == LineId::kDestination ? data_.line : data_.sources.at(line.source);
  }

  FakeDestination& data_;
};

class FakeDevice final : public MixerDevice {
 public:
  FakeDevice(FakeCard& card, int& closed) : card_(card), closed_(closed) {}
  ~FakeDevice() override { ++closed_; }

  MixerDestination* FindDestination(DestinationKind kind) override {
    auto& data = kind == DestinationKind::Recording ? card_.recording : card_.speakers;
    if (!data) return nullptr;
    // Each successful find rebuilds the single view, so a pointer from an earlier call no longer
    // refers to its old destination.
    view_.emplace(*data);
    return &*view_;
  }

 private:
  FakeCard& card_;
  int& closed_;
  std::optional<FakeDestinationView> view_;
};

}  // namespace

// The selection has one entry per recording source, so 0, 0, 1 selects CD Audio.
FakeCard CardWithMicLineCd() {
  return {
      .recording = FakeDestination{.line = {.name = "Recording Control"},
                                   .sources = {{.name = "Microphone", .volume = 1000},
                                               {.name = "Line In", .volume = 2000},
                                               {.name = "CD Audio", .volume = 3000}},
                                   .selection = std::vector<int32_t>{0, 0, 1}},
      .speakers = FakeDestination{.line = {.name = "Volume Control", .volume = 40000, .mute = 0},
                                  .sources = {{.name = "Wave", .volume = 30000, .mute = 0},
                                              {.name = "CD Audio", .volume = 20000, .mute = 1}}},
  };
}

std::unique_ptr<MixerDevice> FakeMixerSystem::OpenDevice(int32_t index) {
  FakeCard& card = cards.at(index);
  // A card that refuses to open is not counted, so opened and closed match once each device is
  // gone.
  if (!card.opens) return nullptr;
  ++opened;
  return std::make_unique<FakeDevice>(card, closed);
}

}  // namespace soundhatch6
