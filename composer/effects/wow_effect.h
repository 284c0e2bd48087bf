// WowEffect: the effect box of one wave-on-wave effect.
#pragma once

#include "composer/effects/effect_box.h"

namespace songloom {

class WowEffect final : public EffectBoxOf<WowEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 2835;

  explicit WowEffect(QWidget* parent = nullptr);

 protected:
  void ShowContent() override;
};

}  // namespace songloom
