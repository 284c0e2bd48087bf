// Packing and unpacking of waves. Sample blocks move as whole memory blocks.
#include "wave_core/wave_pack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "wave_core/wave_compact.h"

namespace wavecore {

static_assert(std::endian::native == std::endian::little,
              "sample blocks are copied as memory: the low half of each value is the first sample");

namespace {

// A packed list seen in place: positions 0..size() - 1.
using Values = std::span<const int32_t>;

int64_t Last(Values list) {
  return static_cast<int64_t>(list.size()) - 1;
}

void PutRuns(const NumberedArray<WaveSegType>& runs, int32_t count, LongLst& list, int64_t& at) {
  for (int32_t r = 1; r <= count; ++r) {
    list[at++] = runs[r].SrcStart;
    list[at++] = runs[r].SrcEnd;
  }
}

bool TakeRuns(Values list, int32_t count, int64_t& at, NumberedArray<WaveSegType>& runs) {
  if (count < 0 || at + 2 * static_cast<int64_t>(count) - 1 > Last(list)) return false;
  runs.Redim(count);
  for (int32_t r = 1; r <= count; ++r) {
    runs[r].SrcStart = list[at++];
    runs[r].SrcEnd = list[at++];
  }
  return true;
}

// Samples read out of a packed block at a time.
constexpr int64_t kReadStretch = 1 << 16;

// Calls use(samples, count) on the block's samples a stretch at a time, copied out of the list
// as memory, low half first.
template <typename Use>
void ForEachStretch(Values list, int64_t at, int64_t samples, Use use) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(list.data() + at);
  std::vector<Sample> stretch(static_cast<std::size_t>(std::min(samples, kReadStretch)));
  for (int64_t done = 0; done < samples; done += kReadStretch) {
    const int64_t count = std::min(kReadStretch, samples - done);
    std::memcpy(stretch.data(), bytes + done * static_cast<int64_t>(sizeof(Sample)),
                static_cast<std::size_t>(count) * sizeof(Sample));
    use(stretch.data(), count);
  }
}

// Whether the list holds a block of `samples` samples from `at` on.
bool BlockFits(Values list, int64_t samples, int64_t at) {
  return samples >= 0 &&
         (samples == 0 || (at >= 0 && at + PackedBlockValues(samples) - 1 <= Last(list)));
}

// The samples of the block (which fits) that Wave_Compact keeps: each that is not 0 or follows
// one that is not 0.
int64_t KeptSamples(Values list, int64_t samples, int64_t at) {
  int64_t kept = 0;
  bool last_sounds = false;
  ForEachStretch(list, at, samples, [&](const Sample* a, int64_t count) {
    if (count == 0) return;
    // Each sample is compared with the one before it in the stretch itself, so the count runs
    // in vector lanes.
    int64_t stretch_kept = (a[0] != 0) | last_sounds;
    for (int64_t i = 1; i < count; ++i) stretch_kept += (a[i] != 0) | (a[i - 1] != 0);
    kept += stretch_kept;
    last_sounds = a[count - 1] != 0;
  });
  return kept;
}

// As UnpackBlock, for a block that fits and keeps `kept` samples, but the channel comes out
// compacted as Wave_Compact makes it, with its runs, taking only the memory of what it keeps.
void CompactBlock(Values list, int64_t samples, int64_t kept, int64_t& at, SampleArray& channel,
                  NumberedArray<WaveSegType>& runs, int32_t& run_count) {
  channel.RedimUnfilled(kept);
  channel[0] = 0;
  ChannelCompactor compactor(channel);
  ForEachStretch(list, at, samples,
                 [&](const Sample* a, int64_t count) { compactor.Feed(a, count); });
  channel.RedimPreserve(compactor.Kept());
  compactor.TakeRuns(runs, run_count);
  at += PackedBlockValues(samples);
}

// How Unpack gives a wave that the list holds whole.
enum class UnpackForm {
  Whole,
  Compacted,
  // Compacted when that keeps at most half of its samples, else whole.
  Smaller,
};

// The unpacked wave, or false when the list does not hold what its counts promise.
bool Unpack(Values list, WaveType& wave, UnpackForm form) {
  if (Last(list) < 5) return false;
  wave.Bits = list[1];
  wave.Channels = list[2];
  wave.SampleRate = list[3];
  wave.Length = list[4];
  wave.Compacted = list[5] == 1;
  const bool stereo = wave.Channels == 2;
  if ((wave.Channels != 1 && !stereo) || wave.Length < 0) return false;

  int64_t left = wave.Length;
  int64_t right = wave.Length;
  int64_t at = 6;
  if (wave.Compacted) {
    if (Last(list) < 9) return false;
    left = list[6];
    right = list[7];
    wave.LeftSegCount = list[8];
    wave.RightSegCount = list[9];
    at = 10;
    if (left < 0 || right < 0) return false;
    if (!TakeRuns(list, wave.LeftSegCount, at, wave.LeftSegs)) return false;
    if (stereo && !TakeRuns(list, wave.RightSegCount, at, wave.RightSegs)) return false;
  }
  if (form != UnpackForm::Whole && !wave.Compacted && wave.Length > 0) {
    const int64_t right_at = at + PackedBlockValues(left);
    if (!BlockFits(list, left, at) || (stereo && !BlockFits(list, right, right_at))) return false;
    const int64_t left_kept = KeptSamples(list, left, at);
    const int64_t right_kept = stereo ? KeptSamples(list, right, right_at) : 0;
    const int64_t all = stereo ? left + right : left;
    if (form == UnpackForm::Compacted || 2 * (left_kept + right_kept) <= all) {
      wave.Compacted = true;
      CompactBlock(list, left, left_kept, at, wave.Left, wave.LeftSegs, wave.LeftSegCount);
      if (!stereo) {
        wave.Right.Redim(0);
        return true;
      }
      CompactBlock(list, right, right_kept, at, wave.Right, wave.RightSegs, wave.RightSegCount);
      return true;
    }
  }
  if (!UnpackBlock(list, left, at, wave.Left)) return false;
  if (!stereo) {
    wave.Right.Redim(0);
    return true;
  }
  return UnpackBlock(list, right, at, wave.Right);
}

// Sizes list to positions 0..last, every value still to be written, and writes the header that
// every packed wave starts with.
void SizeAndHead(int32_t bits, int32_t channels, int32_t sample_rate, int32_t length,
                 bool compacted, int64_t last, LongLst& list) {
  list.RedimUnfilled(last);
  list[0] = static_cast<int32_t>(last);
  list[1] = bits;
  list[2] = channels;
  list[3] = sample_rate;
  list[4] = length;
  list[5] = compacted ? 1 : 0;
}

}  // namespace

int64_t PackedBlockValues(int64_t samples) {
  return samples > 0 ? samples / 2 + 1 : 0;
}

void PackBlock(const SampleArray& channel, int64_t samples, LongLst& list, int64_t at) {
  const int64_t halves = 2 * PackedBlockValues(samples);
  const int64_t available =
      std::clamp<int64_t>(std::min<int64_t>(samples, channel.Upper()), 0, halves);
  // Bytes, so the samples go into the 32-bit values as memory, low half first.
  auto* block = reinterpret_cast<unsigned char*>(list.data() + at);
  const auto written = static_cast<std::size_t>(available) * sizeof(Sample);
  if (written > 0) std::memcpy(block, channel.data() + 1, written);
  std::memset(block + written, 0, static_cast<std::size_t>(halves) * sizeof(Sample) - written);
}

bool UnpackBlock(Values list, int64_t samples, int64_t& at, SampleArray& channel) {
  if (samples < 0) return false;
  const int64_t values = PackedBlockValues(samples);
  if (samples > 0 && (at < 0 || at + values - 1 > Last(list))) return false;
  channel.Redim(samples);
  if (samples == 0) return true;
  std::memcpy(channel.data() + 1, list.data() + at,
              static_cast<std::size_t>(samples) * sizeof(Sample));
  at += values;
  return true;
}

void Wave_ToLongLst(const WaveType& wave, LongLst& list) {
  const bool stereo = wave.Channels == 2;
  int64_t left = 0;
  int64_t right = 0;
  if (wave.Length > 0) {
    left = wave.Compacted ? std::max<int64_t>(wave.Left.Upper(), 0) : wave.Length;
    if (stereo) right = wave.Compacted ? std::max<int64_t>(wave.Right.Upper(), 0) : wave.Length;
  }
  const int64_t runs_values = wave.Compacted
                                  ? 4 + 2 * static_cast<int64_t>(wave.LeftSegCount) +
                                        (stereo ? 2 * static_cast<int64_t>(wave.RightSegCount) : 0)
                                  : 0;
  const int64_t last =
      5 + runs_values + PackedBlockValues(left) + (stereo ? PackedBlockValues(right) : 0);

  // Every value is written below: the list is not filled first.
  SizeAndHead(wave.Bits, wave.Channels, wave.SampleRate, wave.Length, wave.Compacted, last, list);
  int64_t at = 6;
  if (wave.Compacted) {
    list[6] = static_cast<int32_t>(left);
    list[7] = static_cast<int32_t>(right);
    list[8] = wave.LeftSegCount;
    list[9] = wave.RightSegCount;
    at = 10;
    PutRuns(wave.LeftSegs, wave.LeftSegCount, list, at);
    if (stereo) PutRuns(wave.RightSegs, wave.RightSegCount, list, at);
  }
  PackBlock(wave.Left, left, list, at);
  at += PackedBlockValues(left);
  if (stereo) PackBlock(wave.Right, right, list, at);
}

int64_t Wave_PackedLast(int32_t channels, int64_t length) {
  return 5 + (channels == 2 ? 2 : 1) * PackedBlockValues(std::max<int64_t>(length, 0));
}

PackedBlocks Wave_PackHeader(int32_t bits, int32_t channels, int32_t sample_rate, int32_t length,
                             LongLst& list) {
  const bool stereo = channels == 2;
  const int64_t samples = std::max(length, 0);
  const int64_t block = PackedBlockValues(samples);
  SizeAndHead(bits, channels, sample_rate, length, false, Wave_PackedLast(channels, length), list);
  const PackedBlocks blocks{.Left = 6, .Right = stereo ? 6 + block : 0};
  // The halves past the last sample of each block.
  const Sample none[2] = {0, 0};
  if (block > 0) {
    const int64_t padding = 2 * block - samples;
    PackSamples(none, padding, list, blocks.Left, samples);
    if (stereo) PackSamples(none, padding, list, blocks.Right, samples);
  }
  return blocks;
}

void PackSamples(const Sample* samples, int64_t count, LongLst& list, int64_t at, int64_t first) {
  if (count <= 0) return;
  // Bytes, so the samples go into the 32-bit values as memory, low half first.
  auto* block = reinterpret_cast<unsigned char*>(list.data() + at);
  std::memcpy(block + first * static_cast<int64_t>(sizeof(Sample)), samples,
              static_cast<std::size_t>(count) * sizeof(Sample));
}

WaveType Wave_FromLongLst(const LongLst& list, const WaveFormat& format) {
  return Wave_FromValues(list.data(), list.Upper(), format);
}

WaveType Wave_FromValues(const int32_t* values, int64_t last, const WaveFormat& format) {
  if (last <= 0) return Wave_NewEmpty(format);
  WaveType wave;
  if (!Unpack(Values(values, static_cast<std::size_t>(last) + 1), wave, UnpackForm::Whole)) {
    return Wave_NewEmpty(format);
  }
  return wave;
}

namespace {

WaveType FromLongLstAs(const LongLst& list, const WaveFormat& format, UnpackForm form) {
  if (list.Upper() <= 0) return Wave_NewEmpty(format);
  WaveType wave;
  const Values values(list.data(), list.Size());
  if (!Unpack(values, wave, form)) return Wave_NewEmpty(format);
  // Runs read from a list come without their places among the kept samples: compacted again.
  if (list[5] == 1 && wave.Length > 0) {
    Wave_Expand(wave);
    if (wave.Length > 0) Wave_Compact(wave);
  }
  return wave;
}

}  // namespace

WaveType Wave_FromLongLstCompacted(const LongLst& list, const WaveFormat& format) {
  return FromLongLstAs(list, format, UnpackForm::Compacted);
}

WaveType Wave_FromLongLstHeld(const LongLst& list, const WaveFormat& format) {
  return FromLongLstAs(list, format, UnpackForm::Smaller);
}

}  // namespace wavecore
