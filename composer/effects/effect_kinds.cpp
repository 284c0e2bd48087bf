// The exchange records of the five effect kinds.
#include "composer/effects/effect_kinds.h"

namespace songloom {

VolPanEffectType EditVolPanEffect;
EqualizerEffectType EditEqualizerEffect;
EchoEffectType EditEchoEffect;
WowEffectType EditWowEffect;
ReverseEffectType EditReverseEffect;

}  // namespace songloom
