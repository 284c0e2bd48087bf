// ReverseEffect: the effect box of one reverse effect: the stretch of the wave, From and To in
// percent of its length, that is played backwards; two fields with accelerating spin buttons
// and a bar that shows the range.
#pragma once

#include <QLabel>

#include "composer/effects/effect_box.h"
#include "platform/ui/picture_box.h"

namespace songloom {

using namespace platform::ui;

class SkinButton;
class TransDisplay;

class ReverseEffect final : public EffectBoxOf<ReverseEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 1185;

  explicit ReverseEffect(QWidget* parent = nullptr);

  // Redraws the bar from BoxEffect.
  void DrawRange();
  // Takes the typed From (0) or To (1).
  void ValidateRange(int end);

  PictureBox* ReverPic;
  TransDisplay* RevFrom_Txt;
  TransDisplay* RevTo_Txt;
  SkinButton* RevFrom_Up[2];  // 0 up, 1 down
  SkinButton* RevTo_Up[2];
  QLabel* Label1[3];

  // Spin steps since a spin button was pressed, 0..21; one count serves all four buttons.
  int32_t RepeatCount = 0;

 protected:
  void ShowContent() override;

 private:
  TransDisplay* Field(int end) const { return end == 0 ? RevFrom_Txt : RevTo_Txt; }
  void SpinStep(int end, int Index);
};

// The number a range field's text stands for: the text formatted "0.00" when it is a number
// (so rounded to two decimals), then its leading number.
float RangeFieldValue(const QString& text);

}  // namespace songloom
