// The piano roll's keys: ten octaves side by side, one key for each pitch from -60 to +59.
// Pitch p is key n = p + 61 (1..120); key n lies in octave (n - 1) / 12 (0..9) as key
// k = n - 12 x octave (1 C .. 12 B). Pitch 0 is the C of octave 5.
//
// Across the roll, in its pixels, with C the middle of its drawing width and S the scroll value:
//   octave i drawn from Left(i) = C - 6 x S + 72 x i, 73 pixels wide (neighbours share a pixel)
//   the keys S - 23 .. S + 23 count as in view; a marked key beyond them shows an arrow.
#pragma once

#include <cstdint>

namespace songloom {

inline constexpr int32_t kPianoOctaves = 10;
inline constexpr int32_t kPianoOctaveWidth = 72;
inline constexpr int32_t kPianoKeysInView = 23;   // keys either side of S that count as shown
inline constexpr int32_t kPianoPitchOffset = 61;  // key number of pitch 0

// The middle of a drawing width, halves to even.
int32_t PianoCentre(int32_t Width);
// The left edge of octave i.
inline int32_t PianoOctaveLeft(int32_t C, int32_t S, int32_t Octave) {
  return C - 6 * S + kPianoOctaveWidth * Octave;
}
// The first octave whose edges lie strictly either side of X; -1 when none does.
int32_t PianoOctaveAt(int32_t C, int32_t S, float X);
// The key of a hit map pixel's red component: 1..12, or 0 for a separator or border.
int32_t PianoKeyOfRed(int32_t Red);
// The pitch of key k of octave i.
inline int32_t PianoPitch(int32_t Octave, int32_t Key) {
  return 12 * Octave + Key - kPianoPitchOffset;
}

// Which arrow shows for the marked key n at scroll value S.
enum class PianoArrowSide { None, Left, Right };
PianoArrowSide PianoArrowOf(int32_t KeyNo, int32_t S);

}  // namespace songloom
