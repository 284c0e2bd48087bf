// The default beep.
#include "kids/engine/sine_wave.h"

#include "kids/engine/process_values.h"
#include "platform/numbers.h"
#include "wave_core/wave_sweep.h"

namespace totloom {

// Asks the wave library for a short rising sweep whose length follows SongSampleRate, for example
// 8820 samples at 44100 a second.
WaveType MakeSineWave() {
  return Wave_MakeSweep({.Samples = CLng(SongSampleRate * 0.2),
                         .FromHz = 650,
                         .ToHz = 700,
                         .Fade = SweepFade::AfterProduct},
                        SongFormat());
}

}  // namespace totloom
