// The standard instrument set that the instrument maker's and the decoder's tests share: small
// instruments, each known by a name, that exercise one thing apiece.
//
//   graph         one Graph source: a 4-point sine-like shape, PitchCurve all 83 (about 434 Hz
//                 on the 60..7500 Hz scale), 0.5 s
//   graph-morph   one Graph source morphing from a sine-like shape (time point 50) to a
//                 square-like one (time point 150), 1 s
//   volpan        the graph source with an active volume-and-pan envelope
//   two-sources   two Graph sources: 0..0.5 s and 0.25..0.75 s, a fifth apart
//   all-inactive  two Graph sources, neither active
//   kind-6        one source of generator kind 6, which no generator makes
//   sine, wav, synth, mouth, noise
//                 one source of that generator kind each, with every field of the kind set
#pragma once

#include <string>
#include <vector>

#include "instrument_codec/instrument_type.h"

using namespace instrument_codec;

// Every name above, in that order.
std::vector<std::string> StandardInstrumentNames();

// The instrument of that name, named so itself; an unknown name throws std::invalid_argument.
// Stamps are fixed (InstrumentStamp 1, the sources' ChangeStamps 1, 2, ...), InstrumentVolume
// 100, InstrumentLength already computed.
InstrumentType StandardInstrument(const std::string& name);

// A wave of `length` samples of a sine of `period` samples at 16 bits, 22050 per second.
InstrumentWaveType StandardSineWave(int32_t channels, int32_t length, double period);
