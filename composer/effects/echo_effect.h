// EchoEffect: the effect box of one echo.
#pragma once

#include "composer/effects/effect_box.h"

namespace songloom {

class EchoEffect final : public EffectBoxOf<EchoEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 2490;

  explicit EchoEffect(QWidget* parent = nullptr);

 protected:
  void ShowContent() override;
};

}  // namespace songloom
