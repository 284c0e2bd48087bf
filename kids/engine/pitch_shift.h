// Pitch and duration of a beat through the companion library Soundhatch5.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// The companion library's two calls (see companions/soundhatch5/soundhatch5.h). A call that
// cannot be made (no library, no such function) raises AppError. A render makes its stretches
// side by side (side_by_side.h): a library may be called from several threads at once, each
// channel's two calls on one thread, and is installed or removed only while no render runs.
class PitchLibrary {
 public:
  virtual ~PitchLibrary() = default;
  virtual int32_t Qv5Service02(int32_t& handle, float pitch_ratio, float time_ratio, int32_t rate,
                               int32_t count, const int16_t* samples, int32_t& length) = 0;
  virtual int32_t Qv5Service02a(int32_t handle, int32_t& length, int16_t* buffer) = 0;
};

// Installs the library the renderer calls; nullptr: libsoundhatch5.so of the program's folder,
// bound by name at its first call. The caller keeps an installed one alive.
void SetPitchLibrary(PitchLibrary* library);
// The companion library at path, each function bound by name at its first call.
std::unique_ptr<PitchLibrary> Soundhatch5Library_Load(const std::string& path);

// One channel (samples 1..count) shifted by the ratio r and stretched by the factor f; true and
// the processed samples when the library processed them. A channel under 512 samples, a
// refusal of the library, or a library that cannot be called fails. 8-bit samples are handed
// over times 256 and come back divided by 256 (halves to even, 128 becoming 127).
bool PitchShiftChannel(const SampleArray& samples, int32_t count, int32_t rate, int32_t bits,
                       float r, float f, SampleArray& out, int32_t& out_count);

// Both channels of the wave through PitchShiftChannel. A wave under 3 samples comes back as it
// is; a failed left channel gives an empty sound; a failed right channel a silent one at the
// left's length; two processed channels of different lengths are evened out with silence.
WaveType PitchShiftWave(const WaveType& wave, float r, float f);

}  // namespace totloom
