// Cutting and scaling stretches of a recording.
#include "kids/engine/audio_edits.h"

#include <algorithm>

#include "platform/app_error.h"
#include "wave_core/sample_range.h"

namespace totloom {

namespace {

// Edits a stretch of a wave in place. Both edits run this check before changing anything, so a
// rejected stretch leaves the wave intact, and they touch the right channel only when Channels is
// 2.
void RequireStretch(const WaveType& wave, int32_t first, int32_t last) {
  RequireSamples(wave);
  if (first < 1 || last < first || last > wave.Length) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
}

void DeleteFrom(SampleArray& samples, int32_t first, int32_t last, int32_t length) {
  Sample* data = samples.data();
  // Samples count from 1, so the copy ends before length + 1. Deleting 3..5 of 10 moves 6..10 to
  // 3..7; copying forward to lower positions handles the overlap.
  std::copy(data + last + 1, data + length + 1, data + first);
  samples.RedimPreserve(length - (last - first + 1));
}

SAMPLE_LOOP_CLONES void ScaleRun(Sample* samples, int64_t count, double factor, SampleRange range) {
  for (int64_t i = 0; i < count; ++i) samples[i] = RoundClip(factor * samples[i], range);
}

}  // namespace

void DeleteWaveSamples(WaveType& wave, int32_t first, int32_t last) {
  RequireStretch(wave, first, last);
  DeleteFrom(wave.Left, first, last, wave.Length);
  if (wave.Channels == 2) DeleteFrom(wave.Right, first, last, wave.Length);
  // Length changes last because both DeleteFrom calls need the old one.
  wave.Length -= last - first + 1;
}

void ScaleWaveSamples(WaveType& wave, int32_t first, int32_t last, double factor) {
  RequireStretch(wave, first, last);
  const SampleRange range = SampleRangeOf(wave.Bits);
  const int64_t count = int64_t{last} - first + 1;
  ScaleRun(wave.Left.data() + first, count, factor, range);
  if (wave.Channels == 2) ScaleRun(wave.Right.data() + first, count, factor, range);
}

}  // namespace totloom
