// The standard set of instruments for the tests of instrument making, the instrument server and
// the decoder and its files: each is built from fields alone, so a test states what it makes.
#pragma once

#include <string>
#include <vector>

#include "instrument_codec/instrument_type.h"

using namespace instrument_codec;

// A Graph source of one sine-like shape (heights 100, 1, 100, 199), PitchCurve all 83 over the
// range 60..7500 Hz (about 434 Hz), VolumeCurve all 100, 0.5 s, active, no effects.
SoundSourceType GraphSource();

// A shaped-sine source of one pure sine shape (points a quarter turn apart at columns 0, 25, 50,
// 75, 100, heights 0, 100, 0, -100, 0) at time point 1, weight 1; otherwise as GraphSource.
SoundSourceType ShapedSineSource();

// A noise source of the given kind, otherwise as GraphSource: NoiseWidth 10, four layers,
// density 50 %.
SoundSourceType NoiseSource(uint8_t kind);

// A curve held at one height percent over the whole cycle.
CurveType FlatCurve(float height);

// A synth part at the time point with MainLevel level: one sine main shape, flat amplitude,
// period, inner amplitude and inner length curves (every weight 1), no inner segments.
SynthPartType SynthPart(int32_t time_point, int32_t level);

// A synth source of the parts in the mode (0, 1 pattern, 2 sequence), morphing, otherwise as
// GraphSource.
SoundSourceType SynthSource(uint8_t mode, const std::vector<SynthPartType>& parts);

// A mouth part of that many sine segments over the whole cycle, every weight 1, level 100.
MouthPartType MouthPart(int32_t segments);

// A mouth source of the parts, otherwise as GraphSource: no start wave, an end wave of 100
// samples falling from 9900 to 0 (16 bits, one channel, 44100).
SoundSourceType MouthSource(const std::vector<MouthPartType>& parts);

// The instrument of that name; "Subscript out of range" for an unknown name.
//   graph        one GraphSource
//   graph-morph  a GraphSource with a second, square shape: shapes at time points 50 and 150
//   volpan       a GraphSource with the default envelope (1, -20), (20, 20), (60, 20), (100, -40)
//   two-sources  GraphSource at 0 s and, at PitchCurve 60, at 0.25 s
//   multiply     as two-sources, the second multiplying the first (MultiplyPercent 100)
//   all-inactive as two-sources, neither active
//   eq-flat      a GraphSource through an 8-band equaliser with every level 0
//   echo         a GraphSource with the echo (0.1 s, then 8 repeats 0.05 s apart at 80 %, spread
//                by 10 %, treble 90 %)
//   reverse      a GraphSource with its first half reversed
//   wow-441      a GraphSource replaced by a 441 Hz sine along its volume curve
//   sine         one ShapedSineSource
//   sine-two     a ShapedSineSource with morphing: the pure sine at time point 50 and one whose
//                peak and trough lie at columns 10 and 90 at time point 150
//   noise1 .. noise5   one NoiseSource of that kind
//   noise-tone   a NoiseSource of kind 2 with NoiseWidth 0 and one layer: a tone at twice the
//                scale step's frequency
//   synth-pattern  a SynthSource cross-fading from a part at time point 50 (level 100) to one
//                at 150 (level 80, two inner segments over the cycle's second half at 30 %)
//   synth-seq    a SynthSource of three parts in sequence (levels 100, 80, 60) with an intro
//   mouth        a MouthSource of one part of four segments
//   wav          a wav source over a 2205-sample sine, looped, with two marks
//   wav-cut      a wav source cutting samples 100..200 of the left channel of a stereo
//                2205-sample sine of 50 samples a period, 101 samples long at 22050 per second
//   wav-22050    a wav source of a 2205-sample sine of 25 samples a period (882 Hz at 22050),
//                0.05 s: doubled in rate for a 44100 output
//   wav-periods  a wav source re-synthesising the 441 Hz sine by its 50-sample periods at 882 Hz
//                (scale 441..882, PitchCurve all 200), looped, 0.5 s
//   wav-curves-135  a wav source replaying the 441 Hz sine along a PitchCurve of 135, an octave
//                up, looped, 0.25 s
//   synth        a synth part with every field set: an inner layer over 10..90 % at level 40
//   noise        a NoiseSource of kind 1 at full density
//   kind-6       a GraphSource of generator kind 6, which no generator makes
// Every instrument's InstrumentLength is the latest end of an active source.
InstrumentType StandardInstrument(const std::string& name);

// Every name StandardInstrument knows.
std::vector<std::string> StandardInstrumentNames();

// A wave of `length` samples of a sine of `period` samples at 16 bits, 22050 per second.
InstrumentWaveType StandardSineWave(int32_t channels, int32_t length, double period);
