// Generator dispatch and the effect chain of a sound source.
#include "instrument_maker/make_sound_source.h"

#include <cmath>
#include <new>
#include <vector>

#include "instrument_maker/echo.h"
#include "instrument_maker/equalizer.h"
#include "instrument_maker/gain_and_trim.h"
#include "instrument_maker/graph_wave.h"
#include "instrument_maker/mouth_wave.h"
#include "instrument_maker/noise_wave.h"
#include "instrument_maker/reverse.h"
#include "instrument_maker/shaped_sine_wave.h"
#include "instrument_maker/synth_wave.h"
#include "instrument_maker/vol_pan.h"
#include "instrument_maker/wav_wave.h"
#include "instrument_maker/wow.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// The fields that making changes for the generator and puts back afterwards, on every way out.
class KeptFields {
 public:
  // Must be constructed before the first change to the source. It keeps a reference, so the source
  // has to outlive it.
  explicit KeptFields(SoundSourceType& source)
      : source_(source),
        duration_(source.Duration),
        range_(source.FrequencyRange),
        graph_shape_top_(source.GraphShapeTop),
        sine_shape_count_(source.SineShapeCount),
        synth_part_count_(source.SynthPartCount) {}
  // Without this, scaling would build up when the same source is made again: 50 percent twice
  // would leave a quarter of the duration.
  ~KeptFields() {
    source_.Duration = duration_;
    source_.FrequencyRange = range_;
    source_.GraphShapeTop = graph_shape_top_;
    source_.SineShapeCount = sine_shape_count_;
    source_.SynthPartCount = synth_part_count_;
  }
  KeptFields(const KeptFields&) = delete;
  KeptFields& operator=(const KeptFields&) = delete;

 private:
  SoundSourceType& source_;
  float duration_;
  std::array<int32_t, 2> range_;
  uint8_t graph_shape_top_;
  int32_t sine_shape_count_;
  int32_t synth_part_count_;
};

// Silence of the source's scaled duration in the output format.
WaveType Silence(const MakeContext& context, const SoundSourceType& source) {
  WaveType wave = EmptyWave();
  // Duration has been scaled by MakeSource at this point: 1.5 seconds at 22050 give 33075 frames.
  // The count is checked before the arrays are sized.
  const int32_t n = CheckedFrameCount(
      context, RoundEven(static_cast<double>(source.Duration) * OutSampleRate), OutChannels);
  wave.Length = n;
  wave.Left.Redim(n);
  wave.Right.Redim(OutChannels == 2 ? n : 0);
  return wave;
}

// Makes the raw wave with the generator the source names. It may cut the source's shape or part
// count, so it has to run while a KeptFields guards the source. The pitch reaches the generators
// through the scaled FrequencyRange; the Wav generator is also given it as a speed factor.
WaveType Generate(MakeContext& context, SoundSourceType& source, double speed, int32_t side,
                  bool show_progress) {
  // Neutral level and peak, because MakeSource applies the requested gain and trim after the
  // effects.
  double level = 1.0;
  int32_t peak_percent = 100;
  auto progress = [&](const char* text) {
    if (show_progress) context.Progress(text);
  };
  switch (source.GeneratorKind) {
    case GeneratorKind_Graph:
      // Without morphing the generator is given a single shape: a source with 4 shapes and
      // GraphMorph 0 is made with the count at 1. The sine and synth cases do the same with their
      // counts.
      if (source.GraphMorph != 1) source.GraphShapeTop = 1;
      progress("Making Sound source (Graph)");
      return MakeGraphWave(context, source, level, side, peak_percent);
    case GeneratorKind_Sine:
      if (source.SineMorph != 1) source.SineShapeCount = 1;
      progress("Making Sound source (Sine)");
      return MakeShapedSineWave(context, source, level, side, peak_percent);
    case GeneratorKind_Wav:
      progress("Making Sound source (Wav)");
      return MakeWavWave(context, source, level, side, speed, peak_percent);
    case GeneratorKind_Synth:
      if (source.SynthMorph != 1) source.SynthPartCount = 1;
      progress("Making Sound source (Synth)");
      return MakeSynthWave(context, source, level, side, peak_percent);
    case GeneratorKind_Mouth:
      progress("Making Sound source (Mouth)");
      return MakeMouthWave(context, source, level, side, peak_percent);
    case GeneratorKind_Noise:
      progress("Making Sound source (Noise)");
      return MakeNoiseWave(context, source, level, side, peak_percent);
    default:
      // Reported directly and not through the lambda, so it appears even when progress is switched
      // off. The make then goes on with silence of the right length.
      context.Report(
          "Please get the latest version\r\nof this software product\r\nto process this "
          "instrument",
          "Newer Sound Generator type found");
      return Silence(context, source);
  }
}

enum class EffectKind { VolPan, Equalizer, Echo, Wow, Reverse };

// Index counts from 1 in the effect list that Kind selects, which leaves 0 free to mark an empty
// position.
struct ChainStep {
  EffectKind Kind = EffectKind::VolPan;
  int32_t Index = 0;  // 0: nothing at this position
};

// For each chain position 1..total, the first element (searched in the fixed list order, each
// list from element 1) whose OrderNo is that position.
std::vector<ChainStep> ChainOf(const SoundSourceType& source, int32_t total) {
  // One element more than total lets positions 1 to total be used as indexes directly; element 0
  // stays unused.
  std::vector<ChainStep> chain(static_cast<std::size_t>(total) + 1);
  auto take = [&](EffectKind kind, const auto& list, int32_t count) {
    for (int32_t k = 1; k <= count; ++k) {
      const int32_t order = list[k].OrderNo;
      // An order number outside the range is dropped, and so is one whose position is taken. With
      // total 3, a VolPan and an Echo both numbered 1 leave the VolPan at 1 and the Echo out of
      // the chain.
      if (order >= 1 && order <= total && chain[order].Index == 0) {
        chain[order] = ChainStep{.Kind = kind, .Index = k};
      }
    }
  };
  // The order of these calls decides who wins a shared position, so changing it changes the sound
  // of such sources.
  take(EffectKind::VolPan, source.VolPans, source.VolPanCount);
  take(EffectKind::Equalizer, source.Equalizers, source.EqualizerCount);
  take(EffectKind::Echo, source.Echos, source.EchoCount);
  take(EffectKind::Wow, source.Wows, source.WowCount);
  take(EffectKind::Reverse, source.Reverses, source.ReverseCount);
  return chain;
}

// The element at one chain position applied to the wave when it is active: an echo whose Active
// is not 0, any other element whose Active is 1.
void ApplyStep(MakeContext& context, SoundSourceType& source, const ChainStep& step,
               WaveType& wave) {
  switch (step.Kind) {
    case EffectKind::VolPan: {
      const VolPanEffectType& element = source.VolPans[step.Index];
      if (element.Active == 1) {
        // The timing is that of the last song reset, read from the context when the step runs.
        wave = ApplyVolPan(context, std::move(wave), context.SongTiming1, element.Columns);
      }
      break;
    }
    case EffectKind::Equalizer: {
      const EqualizerEffectType& element = source.Equalizers[step.Index];
      if (element.Active == 1) wave = ApplyEqualizer(context, std::move(wave), element);
      break;
    }
    case EffectKind::Echo: {
      const EchoEffectType& element = source.Echos[step.Index];
      if (element.Active != 0) wave = ApplyEcho(context, std::move(wave), element);
      break;
    }
    case EffectKind::Wow: {
      InstrumentWowEffectType& element = source.Wows[step.Index];
      // The source is passed along with its original duration and frequency range, since
      // KeptFields has put them back before the chain starts.
      if (element.Active == 1) wave = ApplyWow(context, std::move(wave), element, source);
      break;
    }
    case EffectKind::Reverse: {
      const ReverseEffectType& element = source.Reverses[step.Index];
      if (element.Active == 1) wave = ApplyReverse(context, std::move(wave), element);
      break;
    }
  }
}

// Scales the source, generates its wave, restores the source, then runs the effects in chain order
// and finishes with gain and trim. A TimePercent or PitchPercent of 100 leaves the duration or
// frequencies as they are.
WaveType MakeSource(MakeContext& context, SoundSourceType& Source, int32_t TimePercent,
                    int32_t PitchPercent, double Gain, int32_t Side, int32_t TrimHeight,
                    bool ShowProgress) {
  WaveType wave;
  {
    // The block ends the guard's life straight after generating, so the effects see the unscaled
    // source.
    KeptFields kept(Source);
    Source.Duration = static_cast<float>(Source.Duration * (TimePercent / 100.0));
    // Both entries of the range are scaled and rounded to whole numbers: at 150 percent, 200
    // becomes 300.
    for (int32_t& f : Source.FrequencyRange) f = CLng(PitchPercent / 100.0 * f);
    wave = Generate(context, Source, PitchPercent / 100.0, Side, ShowProgress);
  }
  // An empty wave skips effects, gain and trim but still reaches the "Done" report.
  if (wave.Length != 0) {
    // Summed in 64 bits so that large counts cannot overflow before Narrow brings the total back
    // to 32.
    const int64_t total = static_cast<int64_t>(Source.VolPanCount) + Source.EqualizerCount +
                          Source.EchoCount + Source.WowCount + Source.ReverseCount;
    const int32_t positions = Narrow<int32_t>(total);
    if (positions > 0) {
      if (ShowProgress) context.Progress("Making Sound source (Adding Effects)");
      const std::vector<ChainStep> chain = ChainOf(Source, positions);
      for (int32_t i = 1; i <= positions; ++i) {
        // A stop that arrived during the generator or an earlier effect is noticed here. The
        // partly treated wave is dropped for an empty one, and no "Done" is shown.
        if (context.StopMaking) return EmptyWave();
        if (chain[i].Index != 0) ApplyStep(context, Source, chain[i], wave);
      }
    }
    // Comes after the effects because they can change the peaks that the trim has to hold to
    // TrimHeight.
    wave = ApplyGainAndTrim(context, std::move(wave), Gain, TrimHeight);
  }
  if (ShowProgress) context.Progress("Done");
  return wave;
}

}  // namespace

WaveType MakeSoundSource(MakeContext& context, SoundSourceType& Source, int32_t TimePercent,
                         int32_t PitchPercent, double Gain, int32_t Side, int32_t TrimHeight,
                         bool ShowProgress) {
  try {
    return MakeSource(context, Source, TimePercent, PitchPercent, Gain, Side, TrimHeight,
                      ShowProgress);
  } catch (const std::bad_alloc&) {
    // A failed allocation leaves as the same error that the size checks raise, so callers meet one
    // kind of out-of-memory fault.
    throw AppError(ErrorNumber::OutOfMemory);
  }
}

}  // namespace warpwheel
