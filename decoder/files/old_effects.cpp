// The effects of old sound sources: the five full lists of files of versions 1.1 and 1.2, and
// the fixed four effects of version 0 with their order key.
#include <algorithm>
#include <cmath>

#include "decoder/files/old_values.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

namespace {

// One element's parts, split at ",".
class Parts {
 public:
  // Index 0 is the first part of the item. The commas split here lie inside one ";" item, and the
  // fields of a sub-item are split once more at "|", so the three separators must stay distinct.
  explicit Parts(const std::string& item) : parts_(Split(item, ',')) {}
  std::size_t Size() const { return parts_.size(); }
  const std::string& Text(std::size_t i) const { return PartOf(parts_, i); }
  int16_t Integer(std::size_t i) const { return CInt(Val(Text(i))); }
  int32_t Long(std::size_t i) const { return WholeNumber(Text(i)); }
  float Single(std::size_t i) const { return RealNumber(Text(i)); }

 private:
  std::vector<std::string> parts_;
};

// A list value: its strict count, then that many items; every item the count names must be
// there before the list is made.
template <typename Element>
void ReadList(const std::string& value, NumberedArray<Element>& list, int32_t& count,
              void (*read)(const Parts&, Element&)) {
  // items[0] is the count and items[e] is element e, so a count of 2 needs three items: "2;a;b"
  // passes the check below, while "3;a;b" has only three items and throws. The comparison is made
  // in 64 bits and before Redim, so a damaged count never sizes the list.
  const std::vector<std::string> items = Split(value, ';');
  const int32_t n = CLng(StrictNumber(PartOf(items, 0)));
  if (n < 0 || int64_t{n} >= static_cast<int64_t>(items.size())) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  // The count is set along with the list, before any element is read. An error in one element thus
  // leaves both in agreement, with the elements after it as Redim made them.
  list.Redim(n);
  count = n;
  for (int32_t e = 1; e <= n; ++e) {
    const Parts parts(items[static_cast<std::size_t>(e)]);
    Element& element = list[e];
    // Parts 0 to 2 have the same meaning for all five kinds; what belongs to one kind starts at
    // part 3, where its own reader takes over.
    element.Active = parts.Integer(0);
    element.OrderNo = parts.Long(1);
    element.Folded = parts.Long(2);
    read(parts, element);
  }
}

// The sub-count at part 3 and the sub-items after it, each there before the sub-list is made.
template <typename Item>
void ReadSubList(const Parts& parts, NumberedArray<Item>& list, int32_t& count,
                 Item (*read)(const std::string& text)) {
  // Four parts come before the first sub-item, hence the 4 in the check: "1,1,0,2,a,b" has six
  // parts and holds 4 + 2, while a sub-count of 3 would need seven and throws. The sum is taken in
  // 64 bits so that a huge sub-count cannot overflow it.
  const int32_t n = parts.Long(3);
  if (n < 0 || 4 + int64_t{n} > static_cast<int64_t>(parts.Size())) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  list.Redim(n);
  count = n;
  // Sub-item j lies at part 3 + j, so the first one is part 4, right after the sub-count.
  for (int32_t j = 1; j <= n; ++j) list[j] = read(parts.Text(3 + static_cast<std::size_t>(j)));
}

void ReadVolPan(const Parts& parts, VolPanEffectType& e) {
  // The element type is spelled out because a lambda does not deduce Item; once it is given, the
  // captureless lambda converts to the function pointer.
  ReadSubList<VolPanColumnType>(parts, e.Columns, e.ColumnCount, [](const std::string& text) {
    const std::vector<std::string> sub = Split(text, '|');
    return VolPanColumnType{.Position = WholeNumber(PartOf(sub, 0)),
                            .Volume = WholeNumber(PartOf(sub, 1)),
                            .Pan = WholeNumber(PartOf(sub, 2))};
  });
}

void ReadEqualizer(const Parts& parts, EqualizerEffectType& e) {
  ReadSubList<int32_t>(parts, e.Levels, e.BandCount,
                       [](const std::string& text) { return WholeNumber(text); });
}

// Each echo entry here has six fields, the last being HiFiVolPercent. Version 0 entries have five
// and are read in MusDb_ReadSoundSourceV0, with "," between the fields instead of "|".
void ReadEcho(const Parts& parts, EchoEffectType& e) {
  ReadSubList<EchoEntryType>(parts, e.Entries, e.EntryCount, [](const std::string& text) {
    const std::vector<std::string> sub = Split(text, '|');
    return EchoEntryType{.FirstDelay = RealNumber(PartOf(sub, 0)),
                         .NextDelay = RealNumber(PartOf(sub, 1)),
                         .Nos = WholeNumber(PartOf(sub, 2)),
                         .VolPercent = WholeNumber(PartOf(sub, 3)),
                         .VaryPercent = WholeNumber(PartOf(sub, 4)),
                         .HiFiVolPercent = WholeNumber(PartOf(sub, 5))};
  });
}

// AmpStyle comes second here, before FreqStyle. The version 0 "Wow" entry has it last, so the two
// layouts cannot share a reader. No range is applied to these values here.
void ReadWow(const Parts& parts, InstrumentWowEffectType& e) {
  e.UsePercent = parts.Long(3);
  e.AmpStyle = parts.Long(4);
  e.FreqStyle = parts.Long(5);
  e.MinFreq = parts.Long(6);
  e.MaxFreq = parts.Long(7);
}

void ReadReverse(const Parts& parts, ReverseEffectType& e) {
  e.Range = {parts.Single(3), parts.Single(4)};
}

// A version 0 list of exactly one element.
template <typename Element>
Element& OnlyElement(NumberedArray<Element>& list, int32_t& count) {
  // Redim drops what the list held before. The returned reference points into the list and holds
  // only until the list is sized again.
  list.Redim(1);
  count = 1;
  return list[1];
}

}  // namespace

// The effect entries lie in a section of their own, such as "Mix1-Beat2Ef" for the prefix
// "Mix1-Beat2". A missing entry reads as "0", which makes its list empty.
void OpenSaveClassOld::MusDb_ReadEffects(SoundSourceType& source,
                                         const std::string& section_prefix) {
  const std::string section = section_prefix + "Ef";
  auto value = [&](const char* key) { return MusDb_GetEntry(section, key, "0"); };
  ReadList(value("VolPan"), source.VolPans, source.VolPanCount, ReadVolPan);
  ReadList(value("Eqliz"), source.Equalizers, source.EqualizerCount, ReadEqualizer);
  ReadList(value("Echo"), source.Echos, source.EchoCount, ReadEcho);
  ReadList(value("WoW"), source.Wows, source.WowCount, ReadWow);
  ReadList(value("Rever"), source.Reverses, source.ReverseCount, ReadReverse);
}

// The common reader runs first and fills all five effect lists. Four of them are then replaced by
// lists of exactly one element from the version 0 keys; VolPans stays as the common reader left
// it.
void OpenSaveClassOld::MusDb_ReadSoundSourceV0(SoundSourceType& source, int32_t instrument_no,
                                               int32_t sound_source_no) {
  MusDb_ReadSoundSource(source, instrument_no, sound_source_no);
  const std::string section =
      "Mix" + std::to_string(instrument_no) + "-Beat" + std::to_string(sound_source_no);
  EqualizerEffectType& equalizer = OnlyElement(source.Equalizers, source.EqualizerCount);
  EchoEffectType& echo = OnlyElement(source.Echos, source.EchoCount);
  InstrumentWowEffectType& wow = OnlyElement(source.Wows, source.WowCount);
  ReverseEffectType& reverse = OnlyElement(source.Reverses, source.ReverseCount);

  // Item i names the kind at position i; a kind named twice takes the later position, one not
  // named keeps 0 and so takes no place in the order.
  const std::vector<std::string> order = Padded(MusDb_GetEntry(section, "OpSq", "1"), ',', 4);
  // The kinds are numbered 1 to 4 in the sequence of this table: equalizer, echo, wow, reverse.
  // Reordering it would change the meaning of stored files.
  int32_t* order_of[] = {&equalizer.OrderNo, &echo.OrderNo, &wow.OrderNo, &reverse.OrderNo};
  int32_t kinds[4];
  // An item outside 1..4 stands for its own position i, which also keeps the table index below
  // within 0..3.
  for (int32_t i = 1; i <= 4; ++i) kinds[i - 1] = Kept(WholeNumber(order[i - 1]), 1, 4, i);
  // "2,2,3,4" sets the echo to 1 and then to 2, the wow to 3 and the reverse to 4; the equalizer
  // is not named and stays at 0.
  for (int32_t i = 1; i <= 4; ++i) *order_of[kinds[i - 1] - 1] = i;

  // Seventeen items: the active flag at 0, then the levels of bands 1 to 16, so eq[b] and
  // Levels[b] share their number.
  const std::vector<std::string> eq = Padded(MusDb_GetEntry(section, "Eqliz", "0"), ',', 17);
  equalizer.Active = static_cast<int16_t>(Kept(WholeNumber(eq[0]), 0, 1, 0));
  equalizer.BandCount = 16;
  equalizer.Levels.Redim(16);
  for (int32_t b = 1; b <= 16; ++b) equalizer.Levels[b] = Kept(WholeNumber(eq[b]), -50, 50, 0);

  const std::vector<std::string> echo_items =
      Padded(MusDb_GetEntry(section, "Echo", "0;3,10,8,120,10"), ';', 2);
  echo.Active = static_cast<int16_t>(Kept(WholeNumber(echo_items[0]), 0, 2, 0));
  // The first item is the active flag and each further one an entry. Padding to two items
  // guarantees at least one entry.
  echo.EntryCount = static_cast<int32_t>(echo_items.size()) - 1;
  echo.Entries.Redim(echo.EntryCount);
  for (int32_t k = 1; k <= echo.EntryCount; ++k) {
    const std::vector<std::string> f = Padded(echo_items[static_cast<std::size_t>(k)], ',', 5);
    const float first = RealNumber(f[0]);
    const float next = RealNumber(f[1]);
    // The first delay may be 0 but the next delay must be above it. The default "3,10,8,120,10"
    // passes every range and gives delays 3 and 10, 8 echoes, volume 120 and variation 10. This
    // layout has no HiFiVolPercent, so it is set to 100.
    echo.Entries[k] = EchoEntryType{.FirstDelay = first >= 0 && first <= 100 ? first : 0.1f,
                                    .NextDelay = next > 0 && next <= 100 ? next : 0.05f,
                                    .Nos = Kept(WholeNumber(f[2]), 1, 100, 8),
                                    .VolPercent = Kept(WholeNumber(f[3]), 1, 200, 80),
                                    .VaryPercent = Kept(WholeNumber(f[4]), 0, 100, 10),
                                    .HiFiVolPercent = 100};
  }

  const std::vector<std::string> w =
      Padded(MusDb_GetEntry(section, "Wow", "0,80,6,100,5000,1"), ',', 6);
  wow.Active = static_cast<int16_t>(Kept(FloorNumber(w[0]), 0, 1, 0));
  // A missing entry and a value out of range end differently: without the entry the frequencies
  // are 100 and 5000 from the default text, while a bad number in a stored entry gives 10 or 2000.
  wow.UsePercent = Kept(FloorNumber(w[1]), 1, 100, 80);
  wow.FreqStyle = Kept(FloorNumber(w[2]), 1, 7, 1);
  wow.MinFreq = Kept(FloorNumber(w[3]), 1, 40000, 10);
  wow.MaxFreq = Kept(FloorNumber(w[4]), 1, 40000, 2000);
  wow.AmpStyle = Kept(FloorNumber(w[5]), 1, 3, 2);

  const std::vector<std::string> rev = Padded(MusDb_GetEntry(section, "Rev", "0"), ',', 1);
  reverse.Active = static_cast<int16_t>(Kept(FloorNumber(rev[0]), 0, 1, 0));
  // The "Rev" entry supplies only the flag, so the range is fixed at 0 to 100.
  reverse.Range = {0, 100};
}

}  // namespace spindrel
