// The stretched beats of one render.
#include "kids/engine/step_stretches.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/side_by_side.h"
#include "kids/engine/wave_records.h"
#include "platform/memory_policy.h"

namespace totloom {

float TimeFactor(int32_t duration) {
  const float f = duration >= 100 ? static_cast<float>(duration / 100.0)
                                  : static_cast<float>(duration / 200.0 + 0.5);
  return std::clamp(f, 0.5f, 2.0f);
}

float PitchRatio(int32_t shift) {
  return std::clamp(static_cast<float>(std::pow(2.0, shift / 12.0)), 0.5f, 2.0f);
}

int64_t StretchLength(const StretchKey& key, const WaveType& source) {
  return static_cast<int64_t>(std::ceil(static_cast<double>(SongFormLength(source)) * key.Factor)) +
         1;
}

StepStretches::~StepStretches() {
  if (budget_ != nullptr) budget_->Release(counted_);
}

namespace {

// Bytes that making one stretch holds beside its result while it runs: the source in the song
// format when it is in another, the library's result for the channel it is making (fetched
// straight into ours), and the stretcher's own buffers (under 3 MB at the song's rate, whatever
// the length), with the blocks it is given.
uint64_t WorkBytes(const StretchKey& key, const WaveType& source) {
  constexpr uint64_t kStretcherBytes = 4 << 20;
  const bool converted = source.Bits != SongBits || source.SampleRate != SongSampleRate;
  const uint64_t copy = converted ? Wave_CountedBytes(SongFormLength(source), source.Channels) : 0;
  return copy + Wave_CountedBytes(StretchLength(key, source), 1) + kStretcherBytes;
}

// The source in the song format, changed by key's ratio and factor. Reads only its arguments,
// so that stretches can be made side by side.
WaveType MakeStretch(const StretchKey& key, const WaveType& source) {
  if (source.Bits == SongBits && source.SampleRate == SongSampleRate) {
    return PitchShiftWave(source, key.Ratio, key.Factor);
  }
  int32_t rate = 0, bits = 0;
  return PitchShiftWave(ConvertWaveFormat(source, rate, bits), key.Ratio, key.Factor);
}

// Lets go of bytes kept in a budget when it ends, however it ends.
class KeptWork {
 public:
  KeptWork(RenderBudget* budget, uint64_t bytes) : budget_(budget), bytes_(bytes) {
    if (budget_ != nullptr) budget_->Keep(bytes_);
  }
  ~KeptWork() {
    if (budget_ != nullptr) budget_->Release(bytes_);
  }
  KeptWork(const KeptWork&) = delete;
  KeptWork& operator=(const KeptWork&) = delete;

 private:
  RenderBudget* budget_;
  uint64_t bytes_;
};

}  // namespace

std::vector<const StretchOrder*> StepStretches::Wanted(
    const std::vector<StretchOrder>& orders) const {
  std::vector<const StretchOrder*> wanted;
  std::set<StretchKey> seen;
  for (const StretchOrder& order : orders) {
    if (made_.contains(order.Key) || !seen.insert(order.Key).second) continue;
    wanted.push_back(&order);
  }
  return wanted;
}

StepStretches::Need StepStretches::Needed(const std::vector<StretchOrder>& orders) const {
  Need need;
  for (const StretchOrder* order : Wanted(orders)) {
    need.Stretches +=
        Wave_CountedBytes(StretchLength(order->Key, *order->Source), order->Source->Channels);
    need.Work = std::max(need.Work, WorkBytes(order->Key, *order->Source));
  }
  return need;
}

void StepStretches::MakeAll(const std::vector<StretchOrder>& orders) {
  const std::vector<const StretchOrder*> wanted = Wanted(orders);
  if (wanted.empty()) return;
  // Every stretch is counted before any is made, so a stretch past the budget is never made.
  uint64_t work = 0;
  for (const StretchOrder* order : wanted) {
    if (budget_ != nullptr) {
      const uint64_t before = budget_->Held();
      budget_->Take(StretchLength(order->Key, *order->Source), order->Source->Channels, SongBits);
      counted_ += budget_->Held() - before;
    }
    work = std::max(work, WorkBytes(order->Key, *order->Source));
  }
  // As many at once as there are workers and the budget leaves room for beside what it holds;
  // one at a time, as ever, when there is room for no more.
  const auto count = static_cast<int32_t>(wanted.size());
  int32_t at_once = std::min(count, SideBySideLimit());
  if (budget_ != nullptr && budget_->Limit() != 0) {
    const uint64_t room =
        budget_->Limit() > budget_->Held() ? budget_->Limit() - budget_->Held() : 0;
    at_once = static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(at_once), room / work));
  }
  at_once = std::max(at_once, 1);
  std::vector<WaveType> made(wanted.size());
  {
    const KeptWork kept(budget_, static_cast<uint64_t>(at_once) * work);
    RunSideBySide(count, at_once, [&](int32_t i) {
      const StretchOrder& order = *wanted[static_cast<size_t>(i)];
      made[static_cast<size_t>(i)] = MakeStretch(order.Key, *order.Source);
    });
  }
  // The workers' work is freed in pools of their own, which the render, going on on this
  // thread, would never take from: handed back, so that what it makes next has the room the
  // budget gave back.
  if (at_once > 1) platform::HandBackFreedMemory();
  for (size_t i = 0; i < wanted.size(); ++i) made_.emplace(wanted[i]->Key, std::move(made[i]));
}

const WaveType& StepStretches::Stretched(const StretchKey& key, const WaveType& source) {
  MakeAll({{.Key = key, .Source = &source}});
  return made_.find(key)->second;
}

}  // namespace totloom
