// The make context, the output format and the size checks of every making routine.
#include "instrument_maker/make_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app_error.h"
#include "platform/system_facts.h"
#include "wave_core/wave_compact.h"

namespace warpwheel {

using namespace platform;

// Gives the making routines their yields, stop checks, status reports and size checks. StopMaking
// may be set by a client call served inside Yield, so YieldStopped reads it after yielding. With
// no callback set, yielding and reporting do nothing. The memory figures are read once, at
// construction, and the size checks compare against them before an array is allocated.
MakeContext::MakeContext()
    : PhysicalMemory(static_cast<int64_t>(platform::PhysicalMemory().TotalBytes)),
      MemoryBudget(PhysicalMemory - kMemoryReserve) {}

void MakeContext::DoEvents() {
  if (Yield) Yield();
}

bool MakeContext::YieldStopped() {
  DoEvents();
  return StopMaking;
}

void MakeContext::Report(const std::string& msg, const std::string& title) {
  if (MsgBoxOb) MsgBoxOb(msg, title);
}

void MakeContext::Progress(const std::string& text) {
  Report("S2", text);
}

WaveFormat OutputFormat() {
  return WaveFormat{.Bits = OutBits, .Channels = OutChannels, .SampleRate = OutSampleRate};
}

WaveType EmptyWave() {
  return NewEmptyWave();
}

void RequireMemory(const MakeContext& context, double bytes) {
  // Written as a negated comparison so that a byte count that is not a number is refused too.
  if (!(bytes <= static_cast<double>(context.PhysicalMemory))) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
}

int32_t CheckedFrameCount(const MakeContext& context, double frames, int32_t channels,
                          int32_t bytes_per_sample) {
  // Range is tested while the count is still a double, since converting an unfit value is
  // undefined. 2147483648 is an overflow, while -5 fits a Long and fails the next test.
  if (std::isnan(frames) || frames > std::numeric_limits<int32_t>::max() ||
      frames < std::numeric_limits<int32_t>::min()) {
    throw AppError(ErrorNumber::Overflow);
  }
  if (frames < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // The added one is the spare element 0: 44100 stereo frames of 2 bytes need 44101 x 2 x 2 =
  // 176404 bytes.
  RequireMemory(context, (frames + 1) * std::max(channels, 1) * bytes_per_sample);
  return static_cast<int32_t>(frames);
}

void ExpandWave(WaveType& wave) {
  if (!wave.Compacted) return;
  const int32_t length = wave.Length;
  Wave_Expand(wave);
  if (wave.Length != length) throw AppError(ErrorNumber::SubscriptOutOfRange);
}

}  // namespace warpwheel
