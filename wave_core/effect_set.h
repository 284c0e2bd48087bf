// The records of an effect set and of its five kinds of effect.
//
// Every list below (a set's five effect lists and each effect's inner list) is used from
// position 1 to its count; element 0 is an empty spare that is not part of the list, so an
// empty list is the one element 0 and a count of 0. A set owns its lists: copying a record
// copies every effect and every inner array.
//
// Within one set the OrderNo values of all effects of all five lists are exactly 1..N (N the
// sum of the five counts); the renderer applies the active effects in increasing OrderNo.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/numbered_array.h"

namespace wavecore {

using namespace platform;

// Codes of the five effect kinds; also the order in which the editor walks the five lists.
enum EffectKind : int32_t {
  EffectKind_VolPan = 1,
  EffectKind_Equalizer = 2,
  EffectKind_Echo = 3,
  EffectKind_Wow = 4,
  EffectKind_Reverse = 5,
  // Only as an argument of Effect_Add: a clone of the effect last clicked in the editor.
  EffectKind_CloneLast = 100,
};

// One point of the volume-and-pan envelope.
struct VolPanColumnType {
  int32_t Position = 0;  // place in the wave, percent of its length
  int32_t Volume = 0;    // volume step
  int32_t Pan = 0;       // negative left, positive right

  bool operator==(const VolPanColumnType&) const = default;
};

// Every effect record starts with the same three fields, in this order:
//   Active  - 1 the renderer applies the effect, 0 it does not; a new effect starts 0
//   OrderNo - place in the set's processing order, 1..N over all five lists
//   Folded  - 1 the effect's editor box is folded; not stored in song files

struct VolPanEffectType {
  int16_t Active = 0;
  int32_t OrderNo = 0;
  int32_t Folded = 0;
  NumberedArray<VolPanColumnType> Columns = NumberedArray<VolPanColumnType>(0);
  int32_t ColumnCount = 0;

  bool operator==(const VolPanEffectType&) const = default;
};

struct EqualizerEffectType {
  int16_t Active = 0;
  int32_t OrderNo = 0;
  int32_t Folded = 0;
  NumberedArray<int32_t> Levels = NumberedArray<int32_t>(0);  // one level per band; band 1 lowest
  int32_t BandCount = 0;

  bool operator==(const EqualizerEffectType&) const = default;
};

// One train of repeats of an echo.
struct EchoEntryType {
  float FirstDelay = 0;        // seconds from the start of the wave to the first repeat
  float NextDelay = 0;         // seconds between the later repeats
  int32_t Nos = 0;             // number of repeats
  int32_t VolPercent = 0;      // volume of each repeat, percent of the one before
  int32_t VaryPercent = 0;     // random jitter of the later repeats, percent of NextDelay
  int32_t HiFiVolPercent = 0;  // share of the high frequencies each repeat keeps, percent

  bool operator==(const EchoEntryType&) const = default;
};

struct EchoEffectType {
  int16_t Active = 0;
  int32_t OrderNo = 0;
  int32_t Folded = 0;
  NumberedArray<EchoEntryType> Entries = NumberedArray<EchoEntryType>(0);
  int32_t EntryCount = 0;

  bool operator==(const EchoEffectType&) const = default;
};

// Wave on wave. Fixed size: no inner growable list.
struct WowEffectType {
  // MinFreq and MaxFreq are one two-element array, so the editor can address either by index.
  static constexpr int MinFreq = 0;
  static constexpr int MaxFreq = 1;
  static constexpr int GraphUpper = 200;

  int16_t Active = 0;
  int32_t OrderNo = 0;
  int32_t Folded = 0;
  int32_t UsePercent = 0;         // share of the wow part, percent
  int32_t FreqStyle = 0;          // 1-based number of the frequency style
  int32_t AmpStyle = 0;           // 1-based number of the amplitude style
  std::array<int32_t, 2> Freq{};  // hertz: [MinFreq], [MaxFreq]; either may be the larger
  std::array<int32_t, GraphUpper + 1> Graph{};  // points 0..200; 0 where never drawn

  bool operator==(const WowEffectType&) const = default;
};

struct ReverseEffectType {
  static constexpr int RangeStart = 0;
  static constexpr int RangeEnd = 1;

  int16_t Active = 0;
  int32_t OrderNo = 0;
  int32_t Folded = 0;
  // Percent of the wave's length where the reversed stretch begins [0] and ends [1].
  std::array<float, 2> Range{};

  bool operator==(const ReverseEffectType&) const = default;
};

// A named, ordered collection of effects that patterns, blocks and steps share by number.
struct EffectSetType {
  std::string SetName;
  bool Changed = false;     // true once the set was edited in the effect-set editor
  int32_t ChangeStamp = 0;  // random when made, plus 1 for each edit
  NumberedArray<VolPanEffectType> VolPans = NumberedArray<VolPanEffectType>(0);
  int32_t VolPanCount = 0;
  NumberedArray<EqualizerEffectType> Equalizers = NumberedArray<EqualizerEffectType>(0);
  int32_t EqualizerCount = 0;
  NumberedArray<EchoEffectType> Echos = NumberedArray<EchoEffectType>(0);
  int32_t EchoCount = 0;
  NumberedArray<WowEffectType> Wows = NumberedArray<WowEffectType>(0);
  int32_t WowCount = 0;
  NumberedArray<ReverseEffectType> Reverses = NumberedArray<ReverseEffectType>(0);
  int32_t ReverseCount = 0;

  bool operator==(const EffectSetType&) const = default;
};

}  // namespace wavecore
