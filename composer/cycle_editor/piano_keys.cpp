// The piano roll's keys.
#include "composer/cycle_editor/piano_keys.h"

#include "platform/numbers.h"

namespace songloom {

// Turns scroll values and pointer places into octaves, keys and arrows by arithmetic alone,
// keeping no state.
int32_t PianoCentre(int32_t Width) {
  return static_cast<int32_t>(platform::RoundEven(Width / 2.0));
}

int32_t PianoOctaveAt(int32_t C, int32_t S, float X) {
  for (int32_t i = 0; i < kPianoOctaves; ++i) {
    const int32_t left = PianoOctaveLeft(C, S, i);
    // Both edges are shut out, so an X of exactly left + 72 lies in no octave and gives -1.
    if (left < X && X < left + kPianoOctaveWidth) return i;
  }
  return -1;
}

int32_t PianoKeyOfRed(int32_t Red) {
  const double k = platform::RoundEven(Red / 20.0);
  return k >= 1 && k <= 12 ? static_cast<int32_t>(k) : 0;
}

PianoArrowSide PianoArrowOf(int32_t KeyNo, int32_t S) {
  if (KeyNo < S - kPianoKeysInView) return PianoArrowSide::Left;
  if (KeyNo > S + kPianoKeysInView) return PianoArrowSide::Right;
  return PianoArrowSide::None;
}

}  // namespace songloom
