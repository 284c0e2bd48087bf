// Which synth parts sound at each time point, and how strongly: parts placed on the timeline,
// held before the first and after the last, cross-faded or switched between.
#pragma once

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"
#include "instrument_maker/time_plan.h"

namespace warpwheel {

// The map of Source's parts in pattern mode 0 (cross-fades) or 1 (hard switches), FromShape and
// ToShape naming parts. With fewer than two parts, part 1 sounds alone at every point 1..200.
// Otherwise each part with a TimePoint in 1..200 is pure there (a later part on the same point
// wins) and the last part with TimePoint 0 is the intro part at point 0 (point 0 holds part 0
// when there is none); in mode 1 each point takes whichever of its two parts weighs more, the
// earlier one when they weigh the same. With two or more parts and none on 1..200, the "Pattern
// Position Invalid" message is raised and the result is false.
bool BuildPatternMap(MakeContext& context, const SoundSourceType& Source, TimePlan& Map);

}  // namespace warpwheel
