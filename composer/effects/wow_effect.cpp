// WowEffect: the effect box of one wave-on-wave effect.
#include "composer/effects/wow_effect.h"

namespace songloom {

WowEffect::WowEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips,
                  "Use this to make the Wave-On-Wave-Effect ON/OFF. Click to toggle.") {}

void WowEffect::ShowContent() {}

}  // namespace songloom
