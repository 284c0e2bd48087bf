// The echo: repeats placed and summed as they are made.
//
// The repeats' starts and levels come from numbers alone, so a first walk over them sizes the
// mix; a second walk makes each repeat (the tone shift needs the one before) and adds it into
// the columns at once, in the order one mix of all repeats would add them.
#include "instrument_maker/echo.h"

#include <cmath>
#include <functional>
#include <memory>

#include "instrument_maker/col_use_file.h"
#include "instrument_maker/col_use_ram.h"
#include "instrument_maker/equalizer.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace warpwheel {

using namespace platform;

namespace {

// One repeat as the mix places it.
struct Repeat {
  float Level = 0;  // its add weight
  float StartSeconds = 0;
  const WaveType* Wave = nullptr;  // only on the making walk
};

// The tone shift of an entry's repeats, as the treble levels of a four-band equaliser.
EqualizerEffectType ToneShift(int32_t hifi_percent) {
  const int32_t s = CLng(hifi_percent > 99 ? (hifi_percent - 100) / 6.0 : hifi_percent / 2.0 - 50);
  EqualizerEffectType element;
  element.BandCount = 4;
  element.Levels = {0, 0, CLng(s / 4.0), CLng(s / 2.0), s};
  return element;
}

// Walks every repeat of every entry in mix order; make_waves also makes each tone-shifted wave.
void WalkRepeats(MakeContext& context, const WaveType& dry, const EchoEffectType& element,
                 bool make_waves, const std::function<void(const Repeat&)>& visit) {
  RandomGenerator& random = SharedRandom();
  for (int32_t e = 1; e <= element.EntryCount; ++e) {
    const EchoEntryType& entry = element.Entries[e];
    random.Seed(static_cast<double>(entry.NextDelay) + entry.VaryPercent);
    float level = 1.0f;
    const bool shifted = entry.HiFiVolPercent != 100;
    const EqualizerEffectType shift = ToneShift(entry.HiFiVolPercent);
    WaveType previous;
    const WaveType* before = &dry;
    for (int32_t r = 1; r <= entry.Nos; ++r) {
      Repeat repeat;
      if (make_waves) {
        if (shifted) {
          previous = ApplyEqualizer(context, before == &dry ? dry : std::move(previous), shift);
          before = &previous;
        }
        repeat.Wave = before;
      }
      level = static_cast<float>(static_cast<double>(level) * entry.VolPercent / 100);
      repeat.Level = level;
      if (r == 1) {
        repeat.StartSeconds = entry.FirstDelay;
      } else {
        const double base =
            static_cast<double>(entry.FirstDelay) + static_cast<double>(entry.NextDelay) * (r - 1);
        const float u1 = random.Next();
        const float u2 = random.Next();
        const double sign = u1 > 0.5f ? 1 : (u1 < 0.5f ? -1 : 0);
        const double spread = sign * u2 * (entry.VaryPercent / 100.0) * entry.NextDelay;
        repeat.StartSeconds = static_cast<float>(std::max(base + spread, 0.0));
      }
      visit(repeat);
    }
  }
}

// Adds one wave at its place into the channels' columns.
void AddRepeat(ColumnStore& left, ColumnStore* right, const WaveType& wave, int32_t offset,
               float weight) {
  auto add = [&](ColumnStore& store, const SampleArray& samples) {
    int32_t at = 0;
    store.AddToColmnMany(samples, at, Narrow<int32_t>(int64_t{offset} + 1),
                         Narrow<int32_t>(int64_t{offset} + wave.Length), weight);
  };
  add(left, wave.Left);
  if (right != nullptr) add(*right, wave.Right);
}

}  // namespace

WaveType ApplyEcho(MakeContext& context, WaveType Wave, const EchoEffectType& Element) {
  ExpandWave(Wave);
  RequireSamples(Wave);
  const bool with_dry = Element.Active == 1;
  const int32_t rate = Wave.SampleRate;
  const bool sounds = Wave.Length > 0;

  // Sizing walk: the mix's columns.
  int64_t columns = 0;
  bool any = sounds && with_dry;
  if (any) columns = Wave.Length;
  WalkRepeats(context, Wave, Element, false, [&](const Repeat& repeat) {
    if (repeat.Level <= 0 || !sounds) return;
    any = true;
    columns = std::max(
        columns, int64_t{CLng(static_cast<double>(repeat.StartSeconds) * rate)} + Wave.Length);
  });
  if (!any) return EmptyWave();
  const int32_t column_count = Narrow<int32_t>(columns);
  const int32_t limit = CLng(std::pow(2.0, Wave.Bits) / 2 - 1);
  if (context.YieldStopped()) return EmptyWave();

  const bool in_memory = 10 * columns < context.MemoryBudget;
  if (!in_memory) context.Report("Using file to process in slow mode", "Low Memory");
  const bool stereo = Wave.Channels == 2;
  CheckedFrameCount(context, column_count, Wave.Channels, in_memory ? 2 + 4 : 2);
  auto new_store = [&]() -> std::unique_ptr<ColumnStore> {
    if (in_memory) return std::make_unique<ColUseRamCls>();
    return std::make_unique<ColUseFileCls>();
  };
  std::unique_ptr<ColumnStore> left = new_store();
  std::unique_ptr<ColumnStore> right = new_store();
  left->ReDimColmns(column_count);
  if (stereo) right->ReDimColmns(column_count);
  ColumnStore* right_store = stereo ? right.get() : nullptr;

  // Making walk: the dry sound, then each repeat as it is made.
  if (with_dry) AddRepeat(*left, right_store, Wave, 0, 1.0f);
  WalkRepeats(context, Wave, Element, true, [&](const Repeat& repeat) {
    if (repeat.Level <= 0) return;
    AddRepeat(*left, right_store, *repeat.Wave,
              CLng(static_cast<double>(repeat.StartSeconds) * rate), repeat.Level);
  });
  if (context.YieldStopped()) return EmptyWave();

  WaveType result = EmptyWave();
  result.Bits = Wave.Bits;
  result.Channels = Wave.Channels;
  result.SampleRate = rate;
  result.Length = column_count;
  left->GetAllInIntegerCut(result.Left, limit, -limit);
  left->ReDimColmns(0);
  if (stereo) {
    right->GetAllInIntegerCut(result.Right, limit, -limit);
    right->ReDimColmns(0);
  }
  return result;
}

}  // namespace warpwheel
