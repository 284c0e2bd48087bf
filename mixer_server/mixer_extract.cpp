// Handing out a rendered track or the song's total in the packed wave form.
#include <algorithm>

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
  if (TotalLength_ != 0) {
    BusyMark table(TableBusy);
    ready = Total_Ready();
  }
  if (!valid || !ready) return EmptyResult(OutData);

  BusyMark totals(TotalsBusy);
  const bool stereo = MixChannels == 2;
  const SampleRange range = SampleRangeOf(MixBits);
  WaveType wave;
  wave.Bits = MixBits;
  wave.Channels = MixChannels;
  wave.SampleRate = MixSampleRate;
  wave.Compacted = false;
  wave.Length = ToPos - FromPos + 1;
  wave.Left.Redim(wave.Length);
  wave.Right.Redim(stereo ? wave.Length : 0);
  const auto clip = [range](int32_t sum) {
    return static_cast<Sample>(std::clamp(sum, range.Min, range.Max));
  };
  const int32_t* left = TotalL.data() + FromPos - 1;
  for (int32_t q = 1; q <= wave.Length; ++q) wave.Left.data()[q] = clip(left[q]);
  if (stereo) {
    const int32_t* right = TotalR.data() + FromPos - 1;
    for (int32_t q = 1; q <= wave.Length; ++q) wave.Right.data()[q] = clip(right[q]);
  }
  PackResult(wave, OutData);
}

}  // namespace blendrick
