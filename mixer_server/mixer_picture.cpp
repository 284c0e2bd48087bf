// Waveform pictures of a track or of the song's total: one sample per picture column, scaled to
// the picture's height.
#include "mixer_server/busy_mark.h"
#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_format.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"

namespace blendrick {

using namespace platform;

namespace {

// Where the columns of a picture sample the song, and how their values are scaled.
struct PictureScale {
  float Factor = 0;  // picture units per sample unit: full scale reaches half the height
  float Step = 0;    // song positions per column
  int32_t Base = 0;  // the position before the first column's span

  // The song position column i samples.
  int32_t Position(int32_t i) const { return CLng(Base + static_cast<double>(Step) * i); }
  int16_t Value(int32_t sample) const { return CInt(static_cast<double>(Factor) * sample); }
};

PictureScale ScaleOf(int32_t bits, int32_t WavPos, int32_t WavWid, int32_t PicWid, int32_t PicHt) {
  return {.Factor = static_cast<float>(PicHt / (bits == 16 ? 65536.0 : 256.0)),
          .Step = static_cast<float>((static_cast<double>(WavWid) / PicWid) * (100.0 / MixTempo)),
          .Base = WavPos < 1 ? 0 : WavPos - 1};
}

// Both arrays with position 0 only, as a refused request leaves them.
void Refuse(BoundedArray<int16_t>& left, BoundedArray<int16_t>& right, bool& failed) {
  left = {.Lower = 0, .Items = NumberedArray<int16_t>(0)};
  right = {.Lower = 0, .Items = NumberedArray<int16_t>(0)};
  failed = true;
}

// The columns of one compacted channel. Columns move forward through the song, so the run index
// only moves forward; columns between runs stay 0.
void DrawRuns(const SampleArray& kept, const NumberedArray<WaveSegType>& runs, int32_t run_count,
              const PictureScale& scale, int32_t PicWid, BoundedArray<int16_t>& out) {
  if (run_count <= 0) return;
  int32_t r = 1;
  for (int32_t i = 1; i <= PicWid; ++i) {
    const int32_t x = scale.Position(i);
    if (x < runs[r].SrcStart) continue;
    while (runs[r].SrcEnd < x) {
      if (++r > run_count) return;
    }
    if (x >= runs[r].SrcStart) {
      out[i] = scale.Value(kept[int64_t{x} - runs[r].SrcStart + runs[r].DestIndex]);
    }
  }
}

}  // namespace

void MixerClass::ExtractPicTrack(int32_t TrkNo, int32_t WavPos, int32_t WavWid, int32_t PicWid,
                                 int32_t PicHt, BoundedArray<int16_t>& OutPicDataL,
                                 BoundedArray<int16_t>& OutPicDataR, bool& IsFailed) {
  IsFailed = false;
  if (WavWid < 2 || PicWid < 2) return Refuse(OutPicDataL, OutPicDataR, IsFailed);
  BusyMark table(TableBusy);
  if (!Track_Ready(TrkNo)) return Refuse(OutPicDataL, OutPicDataR, IsFailed);
  OutPicDataL = {.Lower = 0, .Items = NumberedArray<int16_t>(PicWid)};
  OutPicDataR = {.Lower = 0, .Items = NumberedArray<int16_t>(PicWid)};
  const WaveType& mixed = Tracks[TrkNo].MixedWave;
  const PictureScale scale = ScaleOf(mixed.Bits, WavPos, WavWid, PicWid, PicHt);
  if (mixed.Length < scale.Base) return;
  DrawRuns(mixed.Left, mixed.LeftSegs, mixed.LeftSegCount, scale, PicWid, OutPicDataL);
  if (mixed.Channels == 2) {
    DrawRuns(mixed.Right, mixed.RightSegs, mixed.RightSegCount, scale, PicWid, OutPicDataR);
  }
}

void MixerClass::ExtractPicTotal(int32_t WavPos, int32_t WavWid, int32_t PicWid, int32_t PicHt,
                                 BoundedArray<int16_t>& OutPicDataL,
                                 BoundedArray<int16_t>& OutPicDataR, bool& IsFailed) {
  if (WavWid < 2 || PicWid < 2) return Refuse(OutPicDataL, OutPicDataR, IsFailed);
  bool ready = false;
  {
    BusyMark table(TableBusy);
    ready = Total_Ready();
  }
  if (!ready) {
    IsFailed = true;
    return;
  }
  BusyMark totals(TotalsBusy);
  const bool stereo = MixChannels == 2;
  OutPicDataL = {.Lower = 0, .Items = NumberedArray<int16_t>(PicWid)};
  OutPicDataR = {.Lower = 0, .Items = NumberedArray<int16_t>(stereo ? PicWid : 0)};
  const PictureScale scale = ScaleOf(MixBits, WavPos, WavWid, PicWid, PicHt);
  for (int32_t i = 1; i <= PicWid; ++i) {
    const int32_t x = scale.Position(i);
    if (x > TotalLength_) break;
    if (x < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
    // The sums as they are: a picture shows where the total would clip. Position 0 holds none.
    const auto sum_at = [this, x](bool right) {
      int32_t sum = 0;
      if (x > 0) Total_SumInto(right, x, x, &sum);
      return sum;
    };
    OutPicDataL[i] = scale.Value(sum_at(false));
    if (stereo) OutPicDataR[i] = scale.Value(sum_at(true));
  }
  IsFailed = false;
}

}  // namespace blendrick
