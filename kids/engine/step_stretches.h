// The stretched beats of one render. A beat changed in pitch and duration by the companion
// library costs far more than anything else a render does, and a tune often plays one beat at
// one pitch and duration on many steps that differ only in volume: each beat, pitch and
// duration is stretched once, and every step scales its volume from that one stretch. The
// volume comes after the stretch either way, so the steps sound exactly as when each was
// stretched on its own. The stretches a render needs are independent of one another, so they are
// made side by side on the processors the process may use (side_by_side.h); each is made from its
// own inputs alone, so they sound the same however many are made at once.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kids/engine/song_model.h"
#include "wave_core/render_budget.h"

namespace totloom {

// What a stretch depends on: the beat (a song's beat number, or the name and file stamp of a
// beat a step carries; 0 and "" for the default beat), the pitch ratio and the time factor.
struct StretchKey {
  int32_t BeatNo = 0;
  std::string BeatName;
  std::string BeatStamp;
  float Ratio = 1;
  float Factor = 1;

  auto operator<=>(const StretchKey&) const = default;
};

// The time factor of a duration in percent: 0 % plays at half length, 100 % unchanged, 200 %
// or more at double length.
float TimeFactor(int32_t duration);
// The pitch ratio of a shift in semitones; shifts beyond an octave sound as one octave.
float PitchRatio(int32_t shift);

// One stretch a render needs: its key and the beat's wave (holding samples) it is made from.
struct StretchOrder {
  StretchKey Key;
  const WaveType* Source = nullptr;
};

// The length a stretch of source (holding samples) is counted at before it is made: the
// library's length of the source in the song format at key's factor, and one sample more.
int64_t StretchLength(const StretchKey& key, const WaveType& source);

// The stretches made while one render lasts; dropped with it.
class StepStretches {
 public:
  // budget, when given, counts every stretch this holds, before the stretch is made, and lets
  // go of them when this ends.
  explicit StepStretches(wavecore::RenderBudget* budget = nullptr) : budget_(budget) {}
  StepStretches(const StepStretches&) = delete;
  StepStretches& operator=(const StepStretches&) = delete;
  ~StepStretches();

  // Makes the ordered stretches not made yet (the first order of a key counts), side by side.
  // Each is counted against the budget, in order, before any is made; as many are made at once
  // as there are workers (side_by_side.h) and room in the budget for their work beside what it
  // holds (one at a time when there is room for no more), that work held in the budget while
  // they are made and handed back to the system when they are. A failure (a stretch past the
  // budget, memory running out) is raised once all have ended, and no stretch of the call is
  // kept.
  void MakeAll(const std::vector<StretchOrder>& orders);
  // source (holding samples) in the song format, changed by key's ratio and factor; made on
  // the first call for key (or by MakeAll) and kept for the later ones.
  const WaveType& Stretched(const StretchKey& key, const WaveType& source);
  // How many stretches were made.
  int32_t Made() const { return static_cast<int32_t>(made_.size()); }

  // What MakeAll(orders) would take from the budget, known before any is made: the bytes of
  // the stretches not made yet, and the most that making any one of them holds beside.
  struct Need {
    uint64_t Stretches = 0;
    uint64_t Work = 0;
  };
  Need Needed(const std::vector<StretchOrder>& orders) const;

 private:
  // The orders of stretches not made yet, each key's first.
  std::vector<const StretchOrder*> Wanted(const std::vector<StretchOrder>& orders) const;

  wavecore::RenderBudget* budget_;
  uint64_t counted_ = 0;  // bytes counted against budget_
  std::map<StretchKey, WaveType> made_;
};

}  // namespace totloom
