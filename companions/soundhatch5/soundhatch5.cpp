// Pitch and time on Rubber Band's faster engine, offline.
#include "companions/soundhatch5/soundhatch5.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

// Only the calls of soundhatch5.h leave the library.
#define SOUNDHATCH5_EXPORT __attribute__((visibility("default")))

namespace {

using RubberBand::RubberBandStretcher;

// Processed channels waiting to be fetched, by handle, and the last handle given: all that the
// calls share, so they hold table_lock while they use it. Each call stretches with a stretcher of
// its own, which Rubber Band lets run beside others on other threads.
std::mutex table_lock;
std::map<int32_t, std::vector<int16_t>> waiting;
int32_t last_handle = 0;

// With table_lock held.
int32_t NewHandle() {
  do {
    last_handle = last_handle >= 0x7FFFFFFF ? 1 : last_handle + 1;
  } while (waiting.contains(last_handle));
  return last_handle;
}

int16_t ToSample(float value) {
  const double scaled = std::nearbyint(static_cast<double>(value) * 32768.0);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

// Rubber Band's resampler builds one filter phase per step of the ratio's denominator, so a
// ratio such as 2^(-11/12) in single precision costs it most of a second a call. The first
// continued-fraction convergent within a tenth of a cent (far below what an ear tells apart)
// has a small denominator and leaves the output's length unchanged.
double SimplePitch(float pitch) {
  const double ratio = pitch;
  constexpr double kTolerance = 5.78e-5;  // 2^(0.1 / 1200) - 1
  double rest = ratio;
  double p0 = 1, q0 = 0, p1 = std::floor(rest), q1 = 1;
  for (int term = 0; term < 32 && std::abs(p1 / q1 / ratio - 1) > kTolerance; ++term) {
    const double fraction = rest - std::floor(rest);
    if (fraction == 0) break;
    rest = 1 / fraction;
    const double a = std::floor(rest);
    const double p2 = a * p1 + p0;
    const double q2 = a * q1 + q0;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
  }
  return p1 / q1;
}

std::vector<int16_t> Stretch(const int16_t* samples, int32_t count, int32_t rate, float pitch,
                             float time) {
  RubberBandStretcher stretcher(
      static_cast<size_t>(rate), 1,
      RubberBandStretcher::OptionProcessOffline | RubberBandStretcher::OptionEngineFaster, time,
      SimplePitch(pitch));
  stretcher.setExpectedInputDuration(static_cast<size_t>(count));
  // The channel goes to the stretcher a block at a time, each block turned to floats as it goes:
  // a stretch holds no float copy of the whole channel.
  constexpr size_t kBlock = 16384;
  const auto total = static_cast<size_t>(count);
  std::vector<float> block(std::min(kBlock, total));
  const auto each_block = [&](auto&& use) {
    for (size_t at = 0; at < total; at += kBlock) {
      const size_t n = std::min(kBlock, total - at);
      for (size_t i = 0; i < n; ++i) block[i] = samples[at + i] / 32768.0f;
      const float* given = block.data();
      use(&given, n, at + n >= total);
    }
  };
  each_block(
      [&](const float* const* given, size_t n, bool last) { stretcher.study(given, n, last); });
  // The result is as long as the time ratio makes the channel: room for that from the start, so
  // the result never takes room for twice its length as it grows.
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(std::ceil(static_cast<double>(count) * time)) + 64);
  std::vector<float> got;
  const auto drain = [&] {
    for (int available = stretcher.available(); available > 0; available = stretcher.available()) {
      got.resize(static_cast<size_t>(available));
      float* into = got.data();
      const size_t n = stretcher.retrieve(&into, got.size());
      for (size_t i = 0; i < n; ++i) out.push_back(ToSample(got[i]));
    }
  };
  each_block([&](const float* const* given, size_t n, bool last) {
    stretcher.process(given, n, last);
    drain();
  });
  drain();
  return out;
}

}  // namespace

// The rates the stretcher handles in a sane time and memory; others are refused.
constexpr int32_t kLeastRate = 8000;
constexpr int32_t kMostRate = 192000;

extern "C" {

SOUNDHATCH5_EXPORT int32_t Qv5Service02(int32_t* handle, float pitch_ratio, float time_ratio,
                                        int32_t rate, int32_t count, const int16_t* samples,
                                        int32_t* length) {
  if (handle == nullptr || samples == nullptr || length == nullptr || count < 1 ||
      rate < kLeastRate || rate > kMostRate || !(pitch_ratio > 0) || !(time_ratio > 0)) {
    return 0;
  }
  try {
    std::vector<int16_t> out = pitch_ratio == 1.0f && time_ratio == 1.0f
                                   ? std::vector<int16_t>(samples, samples + count)
                                   : Stretch(samples, count, rate, pitch_ratio, time_ratio);
    if (out.empty() || static_cast<int64_t>(out.size()) > *length) return 0;
    *length = static_cast<int32_t>(out.size());
    const std::lock_guard<std::mutex> held(table_lock);
    *handle = NewHandle();
    waiting[*handle] = std::move(out);
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

SOUNDHATCH5_EXPORT int32_t Qv5Service02a(int32_t handle, int32_t* length, int16_t* buffer) {
  std::vector<int16_t> samples;
  {
    const std::lock_guard<std::mutex> held(table_lock);
    const auto entry = waiting.find(handle);
    if (entry == waiting.end()) return 0;
    samples = std::move(entry->second);
    waiting.erase(entry);
  }
  if (length == nullptr || buffer == nullptr || *length < 1 ||
      static_cast<size_t>(*length) > samples.size()) {
    return 0;
  }
  std::copy_n(samples.begin(), *length, buffer);
  return 1;
}
}
