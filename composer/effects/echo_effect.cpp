// EchoEffect: the effect box of one echo.
#include "composer/effects/echo_effect.h"

namespace songloom {

EchoEffect::EchoEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips, "Use this to make the Echo ON/OFF") {}

void EchoEffect::ShowContent() {}

}  // namespace songloom
