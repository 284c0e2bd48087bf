// The edits of an effect set that keep its order numbers 1..N over all five lists: a new set,
// adding, cloning, removing and moving an effect. Effects are named by kind (1..5) and their
// index in the kind's list.
#pragma once

#include <cstdint>

#include "wave_core/effect_set.h"

namespace songloom {

using namespace wavecore;

// The number of effects in the set: the sum of the five counts.
int32_t Effect_TotalCount(const EffectSetType& set);

// A set made new by the effect-set editor: "New", not changed, a new random stamp, no effects.
EffectSetType EffectSet_MakeNew();

// Appends a new effect of the kind (1..5) with the kind's defaults, OFF, unfolded and last in
// the order. Any other kind adds nothing and gives false.
bool EffectSet_AppendNew(EffectSetType& set, int32_t kind);
// Appends a copy of effect index of the kind (its data, ON/OFF and fold state) as the last in
// the order. A kind or index naming no effect adds nothing and gives false.
bool EffectSet_AppendClone(EffectSetType& set, int32_t kind, int32_t index);
// Removes effect index of the kind and closes its gap in the order: every order number above
// its own goes down by one. A kind or index naming no effect does nothing.
void EffectSet_RemoveEffect(EffectSetType& set, int32_t kind, int32_t index);
// Moves effect index of the kind: 1 up, 2 down, 3 to the top, 4 to the bottom, renumbering the
// others through a permutation of 1..N. An effect whose order number lies outside 1..N (a song
// file can hold one) keeps it, and moving it changes no order; so does any order number
// outside 1..N.
void EffectSet_MoveEffect(EffectSetType& set, int32_t kind, int32_t index, int32_t direction);

}  // namespace songloom
