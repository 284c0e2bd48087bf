// The wave record that holds every piece of sound, and the process-wide output format.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"

namespace wavecore {

using namespace platform;

// Samples are signed 16-bit whatever the wave's Bits: an 8-bit wave holds -128..127.
using Sample = int16_t;
// Sample positions run from 1; element 0 is a spare, so a wave's arrays run 0..Length.
using SampleArray = NumberedArray<Sample>;

// One kept run of a compacted channel. Positions count from 1 and SrcEnd is inclusive.
struct WaveSegType {
  int32_t SrcStart = 0;   // position in the whole wave of the run's first sample
  int32_t SrcEnd = 0;     // position in the whole wave of the run's last sample
  int32_t DestIndex = 0;  // position in the compacted array of the run's first sample

  bool operator==(const WaveSegType&) const = default;
};

// A wave owns its arrays: copying the record copies its samples and runs.
struct WaveType {
  int32_t Bits = 16;           // 8 or 16: how samples are written and played, and their full scale
  int32_t Channels = 2;        // 1 or 2
  int32_t SampleRate = 44100;  // 11025, 22050 or 44100
  SampleArray Left;            // the left channel, or the only one
  SampleArray Right;           // used only when Channels is 2; a mono file's wave has none at all
  int32_t Length = 0;          // samples per channel of the whole wave
  // When true, Left and Right hold only the kept samples (1..kept count) and the runs say where
  // they belong; Length still gives the whole wave's length.
  bool Compacted = false;
  NumberedArray<WaveSegType> LeftSegs;  // runs from 1; element 0 is a spare
  int32_t LeftSegCount = 0;
  NumberedArray<WaveSegType> RightSegs;
  int32_t RightSegCount = 0;

  bool operator==(const WaveType&) const = default;
};

// The format a program renders in. The core keeps none of its own: routines that make waves in
// "the output format", or read 0 as its value, are given it by their caller.
struct WaveFormat {
  int32_t Bits = 16;           // 8 or 16
  int32_t Channels = 2;        // 1 or 2
  int32_t SampleRate = 44100;  // 11025, 22050 or 44100

  bool operator==(const WaveFormat&) const = default;
};

// An empty wave in format: Length 0, both arrays holding only element 0, no runs.
WaveType Wave_NewEmpty(const WaveFormat& format);

}  // namespace wavecore
