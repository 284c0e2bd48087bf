// The mixer back end on ALSA's simple-mixer interface.
#include "sound_services/soundhatch6/alsa_mixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace soundhatch6 {
namespace {

// Wraps ALSA simple-mixer elements as mixer devices and destinations. AlsaMixerSystem numbers the
// cards and opens one as an AlsaDevice, which sorts the card's elements into a speaker or a
// recording destination when first asked for it. The destinations hold raw element pointers that
// belong to the mixer handle, so they are usable only until the device closes it. Source numbers
// are positions in the list built at that moment, and controls and selection both rely on that
// order.
constexpr uint32_t kFullVolume = 65535;

// Which side of an element a line uses.
enum class Side { Playback, Capture };

// One line of a destination: an element of the card, or an enumerated source without one.
struct AlsaLine {
  std::string name;
  snd_mixer_elem_t* elem = nullptr;  // null when the line has no controls of its own
};

// An empty range gives 0, which also avoids dividing by zero. With a range of 0..87, element value
// 44 becomes 44 * 65535 / 87, rounded to 33144; the clamp covers an element value outside its
// reported range.
uint32_t ToMixerVolume(long value, long min, long max) {
  if (max <= min) return 0;
  const double scaled = double(value - min) * kFullVolume / double(max - min);
  return static_cast<uint32_t>(std::clamp(std::nearbyint(scaled), 0.0, double(kFullVolume)));
}

// The inverse of ToMixerVolume, limited by the element's steps: with a range of 0..87, 32768 gives
// 43.5007, rounded to 44, which reads back as 33144. A caller must not expect to read exactly what
// it wrote.
long ToElementVolume(uint32_t value, long min, long max) {
  const double share = double(std::min(value, kFullVolume)) / kFullVolume;
  return min + static_cast<long>(std::nearbyint(share * double(max - min)));
}

// The front left channel stands for the whole element, while WriteVolume sets all channels alike.
// Reading a volume and writing it back therefore evens out any left-right balance.
std::optional<uint32_t> ReadVolume(snd_mixer_elem_t* elem, Side side) {
  long min = 0, max = 0, value = 0;
  if (side == Side::Playback) {
    if (!snd_mixer_selem_has_playback_volume(elem) ||
        snd_mixer_selem_get_playback_volume_range(elem, &min, &max) < 0 ||
        snd_mixer_selem_get_playback_volume(elem, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0) {
      return std::nullopt;
    }
  } else if (!snd_mixer_selem_has_capture_volume(elem) ||
             snd_mixer_selem_get_capture_volume_range(elem, &min, &max) < 0 ||
             snd_mixer_selem_get_capture_volume(elem, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0) {
    return std::nullopt;
  }
  return ToMixerVolume(value, min, max);
}

bool WriteVolume(snd_mixer_elem_t* elem, Side side, uint32_t value) {
  long min = 0, max = 0;
  if (side == Side::Playback) {
    return snd_mixer_selem_has_playback_volume(elem) &&
           snd_mixer_selem_get_playback_volume_range(elem, &min, &max) >= 0 &&
           snd_mixer_selem_set_playback_volume_all(elem, ToElementVolume(value, min, max)) >= 0;
  }
  return snd_mixer_selem_has_capture_volume(elem) &&
         snd_mixer_selem_get_capture_volume_range(elem, &min, &max) >= 0 &&
         snd_mixer_selem_set_capture_volume_all(elem, ToElementVolume(value, min, max)) >= 0;
}

std::string ElementName(snd_mixer_elem_t* elem) {
  return snd_mixer_selem_get_name(elem);
}

// An element with a switch but no volume still counts as a line; it can be muted, and ReadVolume
// gives nothing for it.
bool IsPlaybackLine(snd_mixer_elem_t* elem) {
  return !snd_mixer_selem_is_enumerated(elem) &&
         (snd_mixer_selem_has_playback_volume(elem) || snd_mixer_selem_has_playback_switch(elem));
}

// The speakers: the "Master" element and the other playback elements as its sources.
class AlsaSpeakers final : public MixerDestination {
 public:
  AlsaSpeakers(snd_mixer_elem_t* master, std::vector<AlsaLine> sources)
      : master_(master), sources_(std::move(sources)) {}

  int32_t SourceCount() const override { return static_cast<int32_t>(sources_.size()); }
  std::string LineName(LineId line) const override {
    return line.source == LineId::kDestination ? std::string("Master") : Line(line).name;
  }
  std::optional<uint32_t> ReadControl(LineId line, ControlKind kind) const override {
    snd_mixer_elem_t* elem = Element(line);
    if (!elem) return std::nullopt;
    if (kind == ControlKind::Volume) return ReadVolume(elem, Side::Playback);
    int on = 0;
    if (!snd_mixer_selem_has_playback_switch(elem) ||
        snd_mixer_selem_get_playback_switch(elem, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0) {
      return std::nullopt;
    }
    // The switch lets sound through when on, so mute is its opposite: switch 1 reads as mute 0.
    // WriteControl inverts it again, and any value other than 0 mutes.
    return on ? 0u : 1u;
  }
  bool WriteControl(LineId line, ControlKind kind, uint32_t value) override {
    snd_mixer_elem_t* elem = Element(line);
    if (!elem) return false;
    if (kind == ControlKind::Volume) return WriteVolume(elem, Side::Playback, value);
    return snd_mixer_selem_has_playback_switch(elem) &&
           snd_mixer_selem_set_playback_switch_all(elem, value == 0 ? 1 : 0) >= 0;
  }
  std::optional<std::vector<int32_t>> ReadSelection() const override { return std::nullopt; }
  bool WriteSelection(const std::vector<int32_t>&) override { return false; }

 private:
  // The checked access throws for a source number out of range. kDestination is -1 and would throw
  // too, so it has to be sorted out before this is called.
  const AlsaLine& Line(LineId line) const { return sources_.at(line.source); }
  snd_mixer_elem_t* Element(LineId line) const {
    return line.source == LineId::kDestination ? master_ : Line(line).elem;
  }

  snd_mixer_elem_t* master_;  // null when the card has no master element
  std::vector<AlsaLine> sources_;
};

// The capture side. With a source chooser (`chooser_`), the sources are its items; without one,
// each source's capture switch is its selection item.
class AlsaRecording final : public MixerDestination {
 public:
  AlsaRecording(snd_mixer_elem_t* chooser, std::vector<AlsaLine> sources)
      : chooser_(chooser), sources_(std::move(sources)) {}

  int32_t SourceCount() const override { return static_cast<int32_t>(sources_.size()); }
  std::string LineName(LineId line) const override {
    return line.source == LineId::kDestination ? std::string("Capture") : Line(line).name;
  }
  std::optional<uint32_t> ReadControl(LineId line, ControlKind kind) const override {
    if (line.source == LineId::kDestination || kind != ControlKind::Volume) return std::nullopt;
    snd_mixer_elem_t* elem = Line(line).elem;
    // An item of the chooser may have no element with a capture volume of its own name; its line
    // then has a null element and no volume to read or write.
    return elem ? ReadVolume(elem, Side::Capture) : std::nullopt;
  }
  bool WriteControl(LineId line, ControlKind kind, uint32_t value) override {
    if (line.source == LineId::kDestination || kind != ControlKind::Volume) return false;
    snd_mixer_elem_t* elem = Line(line).elem;
    return elem && WriteVolume(elem, Side::Capture, value);
  }
  std::optional<std::vector<int32_t>> ReadSelection() const override {
    const int32_t count = SourceCount();
    std::vector<int32_t> items(count, 0);
    for (int32_t source = 0; source < count; ++source) {
      // One source that cannot be read fails the whole selection, so a caller never gets a partly
      // filled list.
      const auto on = IsSelected(source);
      if (!on) return std::nullopt;
      items[count - 1 - source] = *on ? 1 : 0;
    }
    return items;
  }
  bool WriteSelection(const std::vector<int32_t>& items) override {
    const int32_t count = SourceCount();
    if (static_cast<int32_t>(items.size()) != count) return false;
    if (chooser_) {
      // A chooser holds one value, so only the first item equal to 1 counts and a list without one
      // is refused. With four sources, items 0,1,0,0 have the 1 at index 1, which is source 4 - 1
      // - 1 = 2.
      const auto chosen = std::find(items.begin(), items.end(), 1);
      if (chosen == items.end()) return false;
      const auto source = static_cast<unsigned>(count - 1 - (chosen - items.begin()));
      return SetChooser(source);
    }
    bool accepted = true;
    for (int32_t source = 0; source < count; ++source) {
      const int on = items[count - 1 - source] == 1 ? 1 : 0;
      // The call stands before `accepted` in the condition so that it runs for every source, even
      // after one has refused. The element is not null here, because FindRecording fills it in for
      // each line when there is no chooser.
      accepted = snd_mixer_selem_set_capture_switch_all(Line({source}).elem, on) >= 0 && accepted;
    }
    return accepted;
  }

 private:
  const AlsaLine& Line(LineId line) const { return sources_.at(line.source); }

  std::optional<bool> IsSelected(int32_t source) const {
    if (chooser_) {
      unsigned item = 0;
      if (snd_mixer_selem_get_enum_item(chooser_, SND_MIXER_SCHN_FRONT_LEFT, &item) < 0) {
        return std::nullopt;
      }
      // This comparison holds only while source numbers equal the chooser's item numbers, which is
      // why FindRecording adds a line for every item.
      return item == static_cast<unsigned>(source);
    }
    int on = 0;
    if (snd_mixer_selem_get_capture_switch(Line({source}).elem, SND_MIXER_SCHN_FRONT_LEFT, &on) <
        0) {
      return std::nullopt;
    }
    return on != 0;
  }

  // Sets the chooser on every channel it has; the first channel must take it.
  bool SetChooser(unsigned item) {
    if (snd_mixer_selem_set_enum_item(chooser_, SND_MIXER_SCHN_FRONT_LEFT, item) < 0) return false;
    // A chooser usually has fewer channels than ALSA can name, so the first refusal is taken as
    // the end of its channels, not as a failure.
    for (int channel = SND_MIXER_SCHN_FRONT_LEFT + 1; channel <= SND_MIXER_SCHN_LAST; ++channel) {
      if (snd_mixer_selem_set_enum_item(chooser_, snd_mixer_selem_channel_id_t(channel), item) <
          0) {
        break;
      }
    }
    return true;
  }

  snd_mixer_elem_t* chooser_;  // the enumerated capture source control, or null
  std::vector<AlsaLine> sources_;
};

// Owns the mixer handle and closes it once, hence no copying. The destructor's body runs before
// the members are destroyed, so the destinations outlive the handle briefly; their destructors
// must not touch an element.
class AlsaDevice final : public MixerDevice {
 public:
  explicit AlsaDevice(snd_mixer_t* mixer) : mixer_(mixer) {}
  ~AlsaDevice() override { snd_mixer_close(mixer_); }
  AlsaDevice(const AlsaDevice&) = delete;
  AlsaDevice& operator=(const AlsaDevice&) = delete;

  MixerDestination* FindDestination(DestinationKind kind) override {
    if (kind == DestinationKind::Recording) {
      // A destination that was found is kept, so later calls return the same pointer and the same
      // source numbers. A search that found nothing is repeated on the next call.
      if (!recording_) recording_ = FindRecording();
      return recording_.get();
    }
    if (!speakers_) speakers_ = FindSpeakers();
    return speakers_.get();
  }

 private:
  std::vector<snd_mixer_elem_t*> ActiveElements() const {
    std::vector<snd_mixer_elem_t*> elems;
    for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer_); e; e = snd_mixer_elem_next(e)) {
      if (snd_mixer_selem_is_active(e)) elems.push_back(e);
    }
    return elems;
  }

  snd_mixer_elem_t* ElementWithCaptureVolume(const std::string& name) const {
    for (snd_mixer_elem_t* e : ActiveElements()) {
      if (ElementName(e) == name && snd_mixer_selem_has_capture_volume(e)) return e;
    }
    return nullptr;
  }

  std::unique_ptr<MixerDestination> FindRecording() const {
    const auto elems = ActiveElements();
    for (snd_mixer_elem_t* e : elems) {
      if (!snd_mixer_selem_is_enum_capture(e)) continue;
      std::vector<AlsaLine> sources;
      const int items = snd_mixer_selem_get_enum_items(e);
      for (int item = 0; item < items; ++item) {
        char name[kNameRoom] = {};
        // An item whose name cannot be read still gets a line, with an empty name; leaving it out
        // would shift the numbers of all later sources.
        if (snd_mixer_selem_get_enum_item_name(e, item, sizeof name, name) < 0) name[0] = '\0';
        sources.push_back({.name = name, .elem = ElementWithCaptureVolume(name)});
      }
      // A chooser without items is passed over and the next element is tried; the capture switches
      // below are used only when no chooser yields a source.
      if (!sources.empty()) return std::make_unique<AlsaRecording>(e, std::move(sources));
    }
    std::vector<AlsaLine> sources;
    for (snd_mixer_elem_t* e : elems) {
      if (snd_mixer_selem_has_capture_switch(e)) {
        sources.push_back({.name = ElementName(e), .elem = e});
      }
    }
    if (sources.empty()) return nullptr;
    return std::make_unique<AlsaRecording>(nullptr, std::move(sources));
  }

  std::unique_ptr<MixerDestination> FindSpeakers() const {
    snd_mixer_elem_t* master = nullptr;
    std::vector<AlsaLine> sources;
    for (snd_mixer_elem_t* e : ActiveElements()) {
      if (!IsPlaybackLine(e)) continue;
      // Only the first element named "Master" becomes the master; a second one of that name is
      // listed as an ordinary source.
      if (!master && ElementName(e) == "Master") {
        master = e;
      } else {
        sources.push_back({.name = ElementName(e), .elem = e});
      }
    }
    // Either part is enough: a card with just a master has no sources, and one without a master
    // still has its sources, while its destination line has no controls.
    if (!master && sources.empty()) return nullptr;
    return std::make_unique<AlsaSpeakers>(master, std::move(sources));
  }

  static constexpr int kNameRoom = 64;
  snd_mixer_t* mixer_;
  std::unique_ptr<MixerDestination> recording_;
  std::unique_ptr<MixerDestination> speakers_;
};

}  // namespace

int32_t AlsaMixerSystem::DeviceCount() {
  // Rebuilds the list that OpenDevice indexes, so this must run first; until then every index is
  // refused. Card numbers can have gaps: with cards 0 and 2, index 1 opens "hw:2".
  cards_.clear();
  int card = -1;
  while (snd_card_next(&card) == 0 && card >= 0) cards_.push_back(card);
  return static_cast<int32_t>(cards_.size());
}

std::unique_ptr<MixerDevice> AlsaMixerSystem::OpenDevice(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(cards_.size())) return nullptr;
  snd_mixer_t* mixer = nullptr;
  if (snd_mixer_open(&mixer, 0) < 0) return nullptr;
  const std::string name = "hw:" + std::to_string(cards_[index]);
  // The simple-element class has to be registered before loading, since loading creates the
  // elements that the device later walks through. Until AlsaDevice takes the handle over, a failed
  // step must close it here.
  if (snd_mixer_attach(mixer, name.c_str()) < 0 ||
      snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || snd_mixer_load(mixer) < 0) {
    snd_mixer_close(mixer);
    return nullptr;
  }
  return std::make_unique<AlsaDevice>(mixer);
}

}  // namespace soundhatch6
