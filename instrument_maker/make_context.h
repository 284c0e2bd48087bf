// What every making routine shares with the component that runs it: the stop-make flag, the
// yield to the client, the message channel, the level reductions it reports and the memory it
// may use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "instrument_codec/instrument_wave.h"
#include "platform/app_error.h"
#include "wave_core/sample_range.h"
#include "wave_core/wave.h"

namespace warpwheel {

using namespace instrument_codec;
using namespace wavecore;

// Bytes the machine must keep for everything but mixing columns.
constexpr int64_t kMemoryReserve = 12000000;

struct MakeContext {
  // The running make is to stop at its next check; set by requests that arrive during a yield.
  bool StopMaking = false;
  // Lets pending window events run (the component points it at its event loop). Client calls
  // served meanwhile may set StopMaking.
  std::function<void()> Yield;
  // The one reporting channel: "S1", "S2" and "Vr" name the client's status fields, any other
  // Msg is a message text shown under the title Ttl.
  std::function<void(const std::string& Msg, const std::string& Ttl)> MsgBoxOb;

  // Level reductions: 0, or the percent to which a wave was scaled down.
  int32_t SourceTrimPercent = 0;
  int32_t InstrumentTrimPercent = 0;
  int32_t MixTrimPercent = 0;

  // The machine's physical memory in bytes: no array bigger than this is tried.
  int64_t PhysicalMemory = 0;
  // Bytes that mixing may hold in memory; a mix whose columns need more goes to a file.
  int64_t MemoryBudget = 0;

  // The song timing of the last song reset; SongTiming1 goes to the volume-and-pan effect.
  float SongTiming1 = 0;
  float SongTiming2 = 0;
  int32_t SongTiming3 = 0;
  int32_t SongTiming4 = 0;

  MakeContext();

  // Lets window events run once.
  void DoEvents();
  // A stop check: window events run, then true when the make is to stop.
  bool YieldStopped();
  void Report(const std::string& msg, const std::string& title);
  // A progress text in the client's second status field.
  void Progress(const std::string& text);
};

// CLng and CInt for the sample loops: halves to even, "Overflow" when the value does not fit (or
// is not a number), without a call into the maths library.
inline int32_t RoundLong(double value) {
  const double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
    throw platform::AppError(platform::ErrorNumber::Overflow);
  }
  return static_cast<int32_t>(r);
}
inline Sample RoundInteger(double value) {
  const double r = RoundHalfEven(value);
  if (!(r >= -32768.0 && r <= 32767.0)) throw platform::AppError(platform::ErrorNumber::Overflow);
  return static_cast<Sample>(r);
}

// The output format that all making reads.
WaveFormat OutputFormat();

// The empty wave in the output format.
WaveType EmptyWave();

// A sample count taken from a record or request: "Overflow" beyond a Long, "Subscript out of
// range" when negative (an array cannot end before it starts), "Out of memory" when that many
// samples in every channel, of bytes_per_sample each, cannot fit the machine at all. Checked
// before anything is allocated.
int32_t CheckedFrameCount(const MakeContext& context, double frames, int32_t channels,
                          int32_t bytes_per_sample = 2);

// Raises "Out of memory" when bytes exceed the machine's physical memory.
void RequireMemory(const MakeContext& context, double bytes);

// Expands a compacted wave in place; runs that do not fit its kept samples are "Subscript out of
// range", never a silent empty wave.
void ExpandWave(WaveType& wave);

}  // namespace warpwheel
