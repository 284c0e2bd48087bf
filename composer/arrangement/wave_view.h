// Where the arrangement window's waveform pictures stand in the mixed song: the sample range a
// picture request covers and the column of a playing sample. Ticks become samples only through
// the mixing server's own tick routine, so pictures, pointer and sound agree.
#pragma once

#include <cstdint>

namespace songloom {

// Written by every picture request.
struct WaveViewMapping {
  int32_t ViewStartSample = 0;   // the sample at which the server places the first tick in view
  int32_t ViewWidthSamples = 0;  // the picture's width in samples before the server's tempo
                                 // stretch
  double PixelsPerSample = 0;    // picture width / ViewWidthSamples
};

// The request of a picture Width pixels wide from FirstTick at PixelsPerTick, for a song of
// TempoTickTime and Tempo mixed at SampleRate. Valid is false, and nothing may be asked, for a
// picture under 2 pixels, a tempo of 0 or less, or a width that comes to under 2 samples.
struct WaveViewRequest {
  bool Valid = false;
  WaveViewMapping Mapping;
};
WaveViewRequest WaveView_For(int32_t Width, int32_t FirstTick, int32_t PixelsPerTick,
                             float TempoTickTime, int32_t SampleRate, int32_t Tempo);

// The picture column of song sample Sample: round(Tempo / 100 x (Sample - ViewStartSample + 1) x
// PixelsPerSample).
int64_t WaveView_Column(const WaveViewMapping& Mapping, int32_t Tempo, int32_t Sample);

}  // namespace songloom
