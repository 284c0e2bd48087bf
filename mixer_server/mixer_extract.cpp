// Handing out a rendered track or the song's total in the packed wave form.
#include <algorithm>
#include <vector>

#include "mixer_server/busy_mark.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "mixer_server/wave_cut_range.h"
#include "wave_core/sample_range.h"
#include "wave_core/wave_pack.h"

namespace blendrick {

using namespace wavecore;

namespace {

// The empty result: a list with only its position 0.
void EmptyResult(BoundedArray<int32_t>& out) {
  out = {.Lower = 0, .Items = LongLst(0)};
}

// Positions of the total summed at a time when it is handed out.
constexpr int32_t kTotalStretch = 1 << 16;

void PackResult(const WaveType& wave, BoundedArray<int32_t>& out) {
  out.Lower = 0;
  Wave_ToLongLst(wave, out.Items);
}

}  // namespace

void MixerClass::ExtractWavTrack(int32_t TrkNo, int32_t FromPos, int32_t ToPos,
                                 BoundedArray<int32_t>& OutData) {
  const bool whole = FromPos == 0 && ToPos == 0;
  if (!whole && int64_t{ToPos} - FromPos < 2) return EmptyResult(OutData);
  BusyMark table(TableBusy);
  if (!Track_Ready(TrkNo)) return EmptyResult(OutData);
  Track_RaiseFailure(TrkNo);
  WaveType& mixed = Tracks[TrkNo].MixedWave;
  if (whole) return PackResult(mixed, OutData);
  PackResult(Wave_CutRange(mixed, FromPos, ToPos), OutData);
}

void MixerClass::ExtractWavTotal(int32_t& FromPos, int32_t& ToPos, BoundedArray<int32_t>& OutData) {
  bool valid = true;
  if (FromPos != 0 || ToPos != 0) {
    if (FromPos <= 0) FromPos = 1;
    if (ToPos > TotalLength_) ToPos = TotalLength_;
    valid = int64_t{ToPos} - FromPos > 1;
  } else {
    FromPos = 1;
    ToPos = TotalLength_;
  }
  bool ready = false;
  {
    BusyMark table(TableBusy);
    ready = Shares_Current();
    // A sounding track that could not be mixed leaves the total without it, whatever the range:
    // the total says why instead, once every share is current, even when nothing else sounds.
    if (ready) {
      for (int32_t k = 1; k <= TrackCount_; ++k) {
        if (Tracks[k].Active == 1) Track_RaiseFailure(k);
      }
    }
  }
  if (!valid || TotalLength_ == 0 || !ready) return EmptyResult(OutData);

  BusyMark totals(TotalsBusy);
  const int32_t length = ToPos - FromPos + 1;
  const PackedBlocks blocks =
      Wave_PackHeader(MixBits, MixChannels, MixSampleRate, length, OutData.Items);
  OutData.Lower = 0;
  // Summed and clipped a stretch at a time straight into the packed list: the whole song is
  // never held as sums, nor as a wave beside its packed form.
  const SampleRange range = SampleRangeOf(MixBits);
  const int32_t stretch = std::min(length, kTotalStretch);
  std::vector<int32_t> sums(static_cast<std::size_t>(stretch));
  std::vector<Sample> clipped(static_cast<std::size_t>(stretch));
  for (int32_t done = 0; done < length; done += stretch) {
    const int32_t count = std::min(stretch, length - done);
    for (const bool right : {false, true}) {
      if (right && MixChannels != 2) break;
      std::fill_n(sums.begin(), count, 0);
      Total_SumInto(right, FromPos + done, FromPos + done + count - 1, sums.data());
      for (int32_t i = 0; i < count; ++i) {
        clipped[i] = static_cast<Sample>(std::clamp(sums[i], range.Min, range.Max));
      }
      PackSamples(clipped.data(), count, OutData.Items, right ? blocks.Right : blocks.Left, done);
    }
  }
}

}  // namespace blendrick
