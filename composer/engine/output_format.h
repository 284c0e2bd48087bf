// The composer's output format, and the wave-core calls that read it.
//
// The wave core keeps no format of its own; these thin calls give it the composer's, so the
// engine's routines read as the composer's own: an empty wave, a 0 rate or size, a mix are all
// in the output format.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"
#include "wave_core/long_lst.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"
#include "wave_core/wave_mix.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// The format in which the engine renders everything and which it sends to the mixing server.
extern int32_t OutBits;        // 8 or 16; default 16
extern int32_t OutChannels;    // 1 or 2; default 2
extern int32_t OutSampleRate;  // 11025, 22050 or 44100; default 44100

// Reads the output format from the program's settings; a missing or unknown value gives the
// default.
void OutputFormat_ReadSettings();

WaveFormat OutputFormat();

WaveType Wave_NewEmpty();
WaveType Wave_ConvertFormat(const WaveType& wave, int32_t& sample_rate, int32_t& bits,
                            RenderBudget* budget = nullptr);
void Wave_MixRefs(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places, int32_t volume,
                  int32_t side, int32_t trim_height, WaveType& out, RenderBudget* budget = nullptr);
WaveType Wave_FromLongLst(const LongLst& list);
WaveType Wave_FromValues(const int32_t* values, int64_t last);
WaveType Wave_LoadDefault();
WaveType Wave_MakeDefault();

}  // namespace songloom
