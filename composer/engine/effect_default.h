// The data of a newly added effect of each kind.
//
// Each routine fills the kind's data and leaves the head (Active, OrderNo, Folded), which the
// caller sets, as it is. A reverse effect's default range is set by the effect-set editor.
#pragma once

#include "wave_core/effect_set.h"

namespace songloom {

using namespace wavecore;

// One echo entry: first delay 0.1 s, next delay 0.05 s, 8 repeats, 80 % volume, 10 % vary,
// 90 % high-frequency volume.
void Effect_DefaultEcho(EchoEffectType& effect);
// Eight bands: 21, 14, 7, 0, 0, 7, 14, 21.
void Effect_DefaultEqualizer(EqualizerEffectType& effect);
// Four columns (position, volume, pan): (1, -20, 0), (20, 20, 0), (60, 20, 0), (100, -40, 0).
void Effect_DefaultVolPan(VolPanEffectType& effect);
// 80 % use, frequency style 6, amplitude style 1, 10 Hz to 5000 Hz; the graph is left alone.
void Effect_DefaultWow(WowEffectType& effect);

}  // namespace songloom
