// The random blocks and step rhythms of a new pattern, and the block order.
#include "composer/engine/tune_random.h"

#include <cstdlib>
#include <utility>

#include "platform/numbers.h"
#include "platform/random.h"

namespace songloom {

using namespace platform;

namespace {

// Draws allowed for one block's start before the pattern makes do with the blocks it has.
constexpr int kMaxTickDraws = 1000;
// A block may not start within this many ticks of an earlier one.
constexpr int32_t kMinBlockGap = 2;

double Fraction() {
  return SharedRandom().Next();
}

// A start tick 1..ticks_per_cycle free of the earlier blocks 1..placed, or 0 when the draws
// run out.
int32_t DrawFreeTick(const TuneType& tune, int32_t placed) {
  for (int draw = 0; draw < kMaxTickDraws; ++draw) {
    int32_t t = CLng(Fraction() * tune.TicksPerCycle);
    if (t < 1) t = 1;
    if (t > tune.TicksPerCycle) t = tune.TicksPerCycle;
    bool free = true;
    for (int32_t j = 1; j <= placed && free; ++j) {
      free = std::abs(t - tune.Blocks[j].StartTick) > kMinBlockGap;
    }
    if (free) return t;
  }
  return 0;
}

// Sets the On flag of steps from..from + run to value. False when a position passed the last
// step, which ends the whole rhythm.
bool SetRun(TuneType& tune, int32_t from, int32_t run, int32_t value) {
  for (int32_t p = from; p <= from + run; ++p) {
    if (p > tune.StepCount) return false;
    tune.Steps[p].On() = value;
  }
  return true;
}

int32_t ResolveSource(const SongType& song) {
  if (LastSourceNo >= 1 && LastSourceNo <= song.LoadedWaveCount) {
    return song.LoadedWaves[LastSourceNo].Wave.Length >= 1 ? LastSourceNo : 0;
  }
  if (song.LoadedWaveCount >= 1) {
    LastSourceNo = 1;
    return 1;
  }
  return 0;
}

}  // namespace

void Tune_RandomBlocks(TuneType& tune) {
  SharedRandom().Randomize();
  tune.BlockCount = CLng(8.0 * Fraction() + 4.0);
  tune.Blocks.Redim(tune.BlockCount);

  SharedRandom().Randomize();
  for (int32_t i = 1; i <= tune.BlockCount; ++i) {
    tune.Blocks[i].Pitch = CLng(20.0 * Fraction() - 10.0);
  }

  SharedRandom().Randomize();
  tune.Blocks[1].StartTick = 0;
  for (int32_t i = 2; i <= tune.BlockCount; ++i) {
    const int32_t t = DrawFreeTick(tune, i - 1);
    if (t == 0) {
      // The bar is too short for more blocks this far apart.
      tune.BlockCount = i - 1;
      tune.Blocks.RedimPreserve(tune.BlockCount);
      break;
    }
    tune.Blocks[i].StartTick = t;
  }

  for (int32_t i = 0; i <= tune.BlockCount; ++i) {
    tune.Blocks[i].Volume = 100;
    tune.Blocks[i].TrimHeight = 80;
  }
  for (int32_t i = 1; i <= tune.BlockCount; ++i) {
    tune.Blocks[i].SourceNo = 0;
    tune.Blocks[i].PreparedStamp = -1;
    tune.Blocks[i].ChangeStamp = 0;
  }
  Tune_SortBlocks(tune);
}

void Tune_RandomSteps(TuneType& tune, int32_t& source, SongType& song) {
  SharedRandom().Randomize();
  // Each run begins on the last position of the run before it and overwrites it.
  int32_t p = 0;
  while (p < tune.StepCount) {
    const int32_t on_run = CLng(2.75 * Fraction());
    if (!SetRun(tune, p, on_run, 1)) break;
    p += on_run;
    const int32_t off_run = CLng(2.0 * Fraction());
    if (!SetRun(tune, p, off_run, 0)) break;
    p += off_run;
  }

  if (source == -1) source = ResolveSource(song);

  SharedRandom().Randomize();
  for (int32_t i = 1; i <= tune.StepCount; ++i) {
    tune.Steps[i].Pitch = CLng(20.0 * Fraction() - 10.0);
    tune.Steps[i].SourceNo = source;
  }
}

void Tune_SortBlocks(TuneType& tune) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int32_t i = 1; i < tune.BlockCount; ++i) {
      if (tune.Blocks[i].StartTick <= tune.Blocks[i + 1].StartTick) continue;
      std::swap(tune.Blocks[i], tune.Blocks[i + 1]);
      if (tune.CurBlock == i) {
        tune.CurBlock = i + 1;
      } else if (tune.CurBlock == i + 1) {
        tune.CurBlock = i;
      }
      swapped = true;
    }
  }
}

}  // namespace songloom
