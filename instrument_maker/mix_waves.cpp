// The mixing of waves in 32-bit columns.
#include "instrument_maker/mix_waves.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "instrument_maker/col_use_file.h"
#include "instrument_maker/col_use_ram.h"
#include "platform/numbers.h"
#include "wave_core/wave_compact.h"

namespace warpwheel {

using namespace platform;

namespace {

// What the mix knows of one entry.
struct Placing {
  WaveType* Wave = nullptr;
  float Add = 0;       // A(k)
  float Multiply = 0;  // M(k)
  float LeftGain = 1;
  float RightGain = 1;
  int32_t Offset = 0;  // O(k)
};

// Gives a wave without runs one run over its whole length per channel.
void AddWholeRuns(WaveType& wave) {
  if (wave.Compacted) return;
  const WaveSegType whole{.SrcStart = 1, .SrcEnd = wave.Length, .DestIndex = 1};
  // Element 0 is a filler, since runs count from 1. A wave of no length gets the run 1..0, over
  // which the multiply loop takes no step.
  wave.LeftSegs = {WaveSegType{}, whole};
  wave.LeftSegCount = 1;
  if (wave.Channels == 2) {
    wave.RightSegs = wave.LeftSegs;
    wave.RightSegCount = 1;
  }
}

// The add and multiply phases of one channel into its store.
void ChannelPass(ColumnStore& store, const std::vector<Placing>& placings, bool left) {
  // Adding is finished before multiplying begins, so a multiplying wave shapes the whole sum
  // wherever its entry stands in the list.
  for (const Placing& p : placings) {
    if (p.Add <= 0) continue;
    const SampleArray& samples = left ? p.Wave->Left : p.Wave->Right;
    const NumberedArray<WaveSegType>& runs = left ? p.Wave->LeftSegs : p.Wave->RightSegs;
    const int32_t count = left ? p.Wave->LeftSegCount : p.Wave->RightSegCount;
    const float weight = p.Add * (left ? p.LeftGain : p.RightGain);
    int32_t s = 0;
    for (int32_t r = 1; r <= count; ++r) {
      store.AddToColmnMany(samples, s, Narrow<int32_t>(int64_t{p.Offset} + runs[r].SrcStart),
                           Narrow<int32_t>(int64_t{p.Offset} + runs[r].SrcEnd), weight);
    }
  }
  for (const Placing& p : placings) {
    if (p.Multiply <= 0) continue;
    const SampleArray& samples = left ? p.Wave->Left : p.Wave->Right;
    const NumberedArray<WaveSegType>& runs = left ? p.Wave->LeftSegs : p.Wave->RightSegs;
    const int32_t count = left ? p.Wave->LeftSegCount : p.Wave->RightSegCount;
    int32_t m = 0;
    // The wave's own peak in this channel is the measure for its factors. Widening to 32 bits
    // first gives -32768 a magnitude that fits.
    for (int64_t i = 1; i <= samples.Upper(); ++i) m = std::max(m, std::abs(int32_t{samples[i]}));
    // A channel without sound or without samples leaves the mix as it is; going on would divide by
    // zero.
    if (m == 0) continue;
    int64_t s = 0;
    for (int32_t r = 1; r <= count; ++r) {
      for (int64_t c = int64_t{p.Offset} + runs[r].SrcStart;
           c <= int64_t{p.Offset} + runs[r].SrcEnd; ++c) {
        // Samples lie packed without the gaps between runs, so s counts on from run to run while c
        // follows the time line: with runs 1..3 and 10..12, column Offset + 10 takes sample 4.
        ++s;
        // The factor goes from 1 - M at silence to 1 at the wave's peak: with M = 0.5, a sample at
        // half the peak gives 0.5 + 0.25 = 0.75. Columns outside the runs keep their sum.
        const float factor =
            static_cast<float>((1.0 - p.Multiply) +
                               static_cast<double>(p.Multiply) / m * std::abs(int32_t{samples[s]}));
        store.MultiplyToColmn(Narrow<int32_t>(c), factor);
      }
    }
  }
}

}  // namespace

WaveType MixWaves(MakeContext& context, NumberedArray<WaveType>& Waves,
                  const NumberedArray<MixEntryType>& Entries, bool Normalise, int32_t PeakPercent,
                  bool CompactResult, bool ShowProgress) {
  auto progress = [&](const char* text) {
    if (ShowProgress) context.Progress(text);
  };
  progress("Mixing(1)");
  const float peak_scale = PeakPercent >= 1 && PeakPercent <= 100 ? PeakPercent / 100.0f : 1.0f;
  const int64_t n = Entries.Upper();
  auto wave_of = [&](int64_t k) -> WaveType& {
    return Waves[Entries[k].WaveNo > 0 ? Entries[k].WaveNo : k];
  };

  // The format comes from the first added wave that sounds; a wave of no length (a generator's
  // blank wave) takes no part in it.
  const WaveType* first = nullptr;
  // Formats are compared before any column is set up. An entry that only multiplies is not
  // compared and cannot set the format.
  for (int64_t k = 1; k <= n; ++k) {
    const WaveType& wave = wave_of(k);
    if (Entries[k].AddWeight <= 0 || wave.Length <= 0) continue;
    if (first == nullptr) {
      first = &wave;
    } else if (wave.Bits != first->Bits || wave.Channels != first->Channels ||
               wave.SampleRate != first->SampleRate) {
      context.Report("Format is different to mix", "Mixing wave error");
      return EmptyWave();
    }
  }
  if (first == nullptr) return EmptyWave();
  const int32_t bits = first->Bits;
  const int32_t channels = first->Channels;
  const int32_t rate = first->SampleRate;

  std::vector<Placing> placings;
  int64_t columns = 0;
  for (int64_t k = 1; k <= n; ++k) {
    const MixEntryType& entry = Entries[k];
    WaveType& wave = wave_of(k);
    Placing p{.Wave = &wave,
              .Add = entry.AddWeight > 0 && wave.Length > 0 ? entry.AddWeight : 0.0f,
              .Multiply = entry.MultiplyWeight};
    if (p.Add <= 0 && p.Multiply <= 0) continue;
    if (wave.Channels == 2) {
      p.LeftGain = 1 - entry.Balance;
      p.RightGain = 1 + entry.Balance;
    }
    // Start times become whole columns at the output rate: 0.5 seconds at 22050 gives 11025, so
    // sample 1 lands in column 11026.
    p.Offset = CLng(static_cast<double>(entry.StartSeconds) * rate);
    // The mix reaches to the furthest end of the placed waves, multiplying ones included; 64 bits
    // keep a late start from wrapping the sum.
    columns = std::max(columns, int64_t{p.Offset} + wave.Length);
    placings.push_back(p);
  }
  const int32_t column_count = Narrow<int32_t>(columns);
  // ChannelPass walks runs alone, so a wave without them would go unheard.
  for (int64_t w = 1; w <= Waves.Upper(); ++w) AddWholeRuns(Waves[w]);

  // Cleared so that an earlier mix's trim does not linger; it stays 0 unless normalising has to
  // scale down.
  context.MixTrimPercent = 0;
  // The highest positive sample: 127 for 8 bits, 32767 for 16. The limit below is PeakPercent of
  // it.
  const int32_t full_scale = CLng(std::pow(2.0, bits) / 2 - 1);
  const int32_t limit = CLng(static_cast<double>(peak_scale) * full_scale);
  if (context.YieldStopped()) return EmptyWave();

  const bool in_memory = 10 * columns < context.MemoryBudget;
  if (!in_memory) context.Report("Using file to process in slow mode", "Low Memory");
  CheckedFrameCount(context, column_count, channels, in_memory ? 2 + 4 : 2);
  auto new_store = [&]() -> std::unique_ptr<ColumnStore> {
    if (in_memory) return std::make_unique<ColUseRamCls>();
    return std::make_unique<ColUseFileCls>();
  };
  std::unique_ptr<ColumnStore> left_store = new_store();
  std::unique_ptr<ColumnStore> right_store = new_store();

  WaveType result = EmptyWave();
  result.Bits = bits;
  result.Channels = channels;
  result.SampleRate = rate;
  result.Length = column_count;
  // A channel's pass; false when the make stops.
  auto pass = [&](ColumnStore& store, bool left) {
    // A stop is looked for before a pass, not within it; the callers turn false into the empty
    // wave.
    if (context.YieldStopped()) return false;
    progress(left ? "Mixing(2a)" : "Mixing(2b)");
    ChannelPass(store, placings, left);
    return true;
  };

  // Cutting needs nothing from the other channel, so each is summed and read out and its store
  // emptied before the next begins; two channels' columns are not held together.
  if (!Normalise) {
    left_store->ReDimColmns(column_count);
    if (!pass(*left_store, true) || context.YieldStopped()) return EmptyWave();
    progress("Mixing(4)");
    // The cut is even about zero, so at 16 bits and 100 percent the lowest sample is -32767.
    left_store->GetAllInIntegerCut(result.Left, limit, -limit);
    left_store->ReDimColmns(0);
    if (channels == 2) {
      right_store->ReDimColmns(column_count);
      if (!pass(*right_store, false) || context.YieldStopped()) return EmptyWave();
      progress("Mixing(5)");
      right_store->GetAllInIntegerCut(result.Right, limit, -limit);
      right_store->ReDimColmns(0);
    }
  } else {
    // Both channels are summed before either is read out, because the scaling depends on the
    // louder one.
    left_store->ReDimColmns(column_count);
    if (!pass(*left_store, true)) return EmptyWave();
    if (channels == 2) {
      right_store->ReDimColmns(column_count);
      if (!pass(*right_store, false)) return EmptyWave();
    }
    if (context.YieldStopped()) return EmptyWave();
    progress("Mixing(3)");
    int32_t peak = left_store->GetColmnMaxHt();
    if (channels == 2) peak = std::max(peak, right_store->GetColmnMaxHt());
    // A mix within the limit keeps its level; it is not raised to reach it.
    if (limit < peak) {
      if (context.YieldStopped()) return EmptyWave();
      progress("Mixing(4)");
      // With a limit of 32767 and a peak of 65534 the ratio is 0.5 and MixTrimPercent 50. One
      // ratio for both channels keeps their balance.
      const float ratio = static_cast<float>(static_cast<double>(limit) / peak);
      context.MixTrimPercent = CLng(ratio * 100.0);
      left_store->AdjustColmnHt(ratio);
      if (channels == 2) right_store->AdjustColmnHt(ratio);
    }
    if (context.YieldStopped()) return EmptyWave();
    progress("Mixing(5)");
    left_store->GetAllInInteger(result.Left);
    left_store->ReDimColmns(0);
    if (channels == 2) {
      if (context.YieldStopped()) return EmptyWave();
      right_store->GetAllInInteger(result.Right);
      right_store->ReDimColmns(0);
    }
  }
  if (context.YieldStopped()) return EmptyWave();
  if (CompactResult) CompactWave(result);
  progress("Mixing Done");
  return result;
}

void CompactWave(WaveType& Wave) {
  Wave_Compact(Wave);
}

}  // namespace warpwheel
