// The five effect kinds as the effect-set editor and its boxes handle them alike: each kind's
// list and count in a set, its empty test and defaults, and its exchange record.
//
// The exchange records are the one hand-over place of an effect between the editor and a box:
// the editor copies an effect into its kind's record just before it hands it to a box
// (PutNew), and a box copies its edited effect there just before it reports Changed. Nothing
// keeps a reference to them; their content counts only from that copy to the next call or
// event. They live for the whole run, on the one user-interface thread.
#pragma once

#include <cstdint>

#include "composer/engine/effect_default.h"
#include "platform/numbered_array.h"
#include "wave_core/effect_set.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

extern VolPanEffectType EditVolPanEffect;
extern EqualizerEffectType EditEqualizerEffect;
extern EchoEffectType EditEchoEffect;
extern WowEffectType EditWowEffect;
extern ReverseEffectType EditReverseEffect;

template <typename Effect>
struct EffectKindTraits;

template <>
struct EffectKindTraits<VolPanEffectType> {
  static constexpr int32_t Kind = EffectKind_VolPan;
  static NumberedArray<VolPanEffectType>& List(EffectSetType& set) { return set.VolPans; }
  static int32_t& Count(EffectSetType& set) { return set.VolPanCount; }
  static bool IsEmpty(const VolPanEffectType& effect) { return effect.ColumnCount == 0; }
  static void Defaults(VolPanEffectType& effect) { Effect_DefaultVolPan(effect); }
  static VolPanEffectType& Exchange() { return EditVolPanEffect; }
};

template <>
struct EffectKindTraits<EqualizerEffectType> {
  static constexpr int32_t Kind = EffectKind_Equalizer;
  static NumberedArray<EqualizerEffectType>& List(EffectSetType& set) { return set.Equalizers; }
  static int32_t& Count(EffectSetType& set) { return set.EqualizerCount; }
  static bool IsEmpty(const EqualizerEffectType& effect) { return effect.BandCount == 0; }
  static void Defaults(EqualizerEffectType& effect) { Effect_DefaultEqualizer(effect); }
  static EqualizerEffectType& Exchange() { return EditEqualizerEffect; }
};

template <>
struct EffectKindTraits<EchoEffectType> {
  static constexpr int32_t Kind = EffectKind_Echo;
  static NumberedArray<EchoEffectType>& List(EffectSetType& set) { return set.Echos; }
  static int32_t& Count(EffectSetType& set) { return set.EchoCount; }
  static bool IsEmpty(const EchoEffectType& effect) { return effect.EntryCount == 0; }
  static void Defaults(EchoEffectType& effect) { Effect_DefaultEcho(effect); }
  static EchoEffectType& Exchange() { return EditEchoEffect; }
};

template <>
struct EffectKindTraits<WowEffectType> {
  static constexpr int32_t Kind = EffectKind_Wow;
  static NumberedArray<WowEffectType>& List(EffectSetType& set) { return set.Wows; }
  static int32_t& Count(EffectSetType& set) { return set.WowCount; }
  static bool IsEmpty(const WowEffectType& effect) { return effect.FreqStyle == 0; }
  static void Defaults(WowEffectType& effect) { Effect_DefaultWow(effect); }
  static WowEffectType& Exchange() { return EditWowEffect; }
};

template <>
struct EffectKindTraits<ReverseEffectType> {
  static constexpr int32_t Kind = EffectKind_Reverse;
  static NumberedArray<ReverseEffectType>& List(EffectSetType& set) { return set.Reverses; }
  static int32_t& Count(EffectSetType& set) { return set.ReverseCount; }
  // A reverse range ending at 0 is no range: the whole wave instead.
  static bool IsEmpty(const ReverseEffectType& effect) { return effect.Range[1] == 0; }
  static void Defaults(ReverseEffectType& effect) { effect.Range = {0.0f, 100.0f}; }
  static ReverseEffectType& Exchange() { return EditReverseEffect; }
};

// Calls visit.template operator()<Effect>() for the five kinds in kind order: volume and pan,
// equaliser, echo, wave on wave, reverse. Stops at the first call that returns true; returns
// whether one did.
template <typename Visit>
bool ForEachEffectKind(Visit&& visit) {
  return visit.template operator()<VolPanEffectType>() ||
         visit.template operator()<EqualizerEffectType>() ||
         visit.template operator()<EchoEffectType>() ||
         visit.template operator()<WowEffectType>() ||
         visit.template operator()<ReverseEffectType>();
}

}  // namespace songloom
