// ReverseEffect: the effect box of one reverse effect.
#include "composer/effects/reverse_effect.h"

namespace songloom {

ReverseEffect::ReverseEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips, "Use this to make the Reverse ON/OFF") {}

void ReverseEffect::ShowContent() {}

}  // namespace songloom
