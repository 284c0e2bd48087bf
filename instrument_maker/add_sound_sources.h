// An instrument made whole: every active sound source made, placed at its start time and mixed,
// then the instrument's volume.
#pragma once

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"

namespace warpwheel {

// Makes every active source of Instrument (MakeSoundSource with trim height 80) and mixes them in
// clipping mode at PeakPercent, compacted; InstrumentTrimPercent = MixTrimPercent. TimePercent
// outside 1..5000 and PitchPercent outside 1..1000 become 100 and Side is held to -10..10, in the
// caller's variables. A stop gives the empty wave. Errors reach the caller; a failed allocation
// is "Out of memory".
WaveType AddSoundSources(MakeContext& context, InstrumentType& Instrument, int32_t& TimePercent,
                         int32_t& PitchPercent, double Gain, int32_t& Side, int32_t PeakPercent,
                         bool ShowProgress);

// Every sample times Percent / 100, rounded and held to the sample size's range. The result is
// expanded and has no runs; a mono result's right channel is zeros. A stop gives the empty wave.
WaveType ApplyInstrumentVolume(MakeContext& context, WaveType Wave, int32_t Percent);

}  // namespace warpwheel
