// ReverseEffect: the effect box of one reverse effect.
#pragma once

#include "composer/effects/effect_box.h"

namespace songloom {

class ReverseEffect final : public EffectBoxOf<ReverseEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 1185;

  explicit ReverseEffect(QWidget* parent = nullptr);

 protected:
  void ShowContent() override;
};

}  // namespace songloom
