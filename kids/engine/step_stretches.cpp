// The stretched beats of one render.
#include "kids/engine/step_stretches.h"

#include <algorithm>
#include <cmath>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_records.h"

namespace totloom {

float TimeFactor(int32_t duration) {
  const float f = duration >= 100 ? static_cast<float>(duration / 100.0)
                                  : static_cast<float>(duration / 200.0 + 0.5);
  return std::clamp(f, 0.5f, 2.0f);
}

float PitchRatio(int32_t shift) {
  return std::clamp(static_cast<float>(std::pow(2.0, shift / 12.0)), 0.5f, 2.0f);
}

StepStretches::~StepStretches() {
  if (budget_ != nullptr) budget_->Release(counted_);
}

const WaveType& StepStretches::Stretched(const StretchKey& key, const WaveType& source) {
  const auto found = made_.find(key);
  if (found != made_.end()) return found->second;
  // The library hands back about factor x the length of the source in the song format; that is
  // counted before it is asked, so a stretch past the budget is never made.
  const int64_t expected =
      static_cast<int64_t>(std::ceil(static_cast<double>(SongFormLength(source)) * key.Factor)) + 1;
  if (budget_ != nullptr) {
    const uint64_t before = budget_->Held();
    budget_->Take(expected, source.Channels, SongBits);
    counted_ += budget_->Held() - before;
  }
  WaveType sound = source;
  if (sound.Bits != SongBits || sound.SampleRate != SongSampleRate) {
    int32_t rate = 0, bits = 0;
    sound = ConvertWaveFormat(sound, rate, bits);
  }
  sound = PitchShiftWave(sound, key.Ratio, key.Factor);
  return made_.emplace(key, std::move(sound)).first->second;
}

}  // namespace totloom
