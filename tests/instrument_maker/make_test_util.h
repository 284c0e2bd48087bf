// Helpers of the instrument-making tests: a context that records what it reports, output
// formats, and readings of made waves.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "instrument_maker/make_context.h"
#include "platform/numbers.h"
#include "tests/common/wave_test_util.h"

using namespace platform;
using namespace warpwheel;

// A make context whose MsgBoxOb events are kept in order, and the output format it was made with
// (set for the whole process, as the component's is).
struct RecordingContext : MakeContext {
  explicit RecordingContext(int32_t bits = 16, int32_t channels = 1, int32_t rate = 44100);

  std::vector<std::pair<std::string, std::string>> Events;

  // The progress texts ("S2") in order.
  std::vector<std::string> ProgressTexts() const;
  // The messages (neither "S1", "S2" nor "Vr").
  std::vector<std::pair<std::string, std::string>> Messages() const;
};

// The largest magnitude among samples 1..Length of the channel.
int32_t PeakOf(const SampleArray& channel, int32_t length);

// Samples in one cycle of step 83 of the default scale (60..7500 Hz) at 44100: the cycle of the
// standard sources.
int32_t StandardBasePeriod();

// Rising zero crossings in samples 1..Length, divided by the wave's seconds: a rough frequency.
double RisingCrossingsPerSecond(const WaveType& wave);

// `length` samples all of `value`.
std::vector<Sample> Constant(int32_t length, Sample value);
