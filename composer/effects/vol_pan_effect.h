// VolPanEffect: the effect box of one volume-and-pan envelope. Its columns stand at positions
// 1..100 of the wave, each with a volume step and a pan; the user adds and removes them on the
// position scale and sets their volume and pan on two strips below it.
//
// All three strips share one scale: position p covers x (p - 1) * 4 .. + 3, so a strip is 400
// pixels wide. A volume v is drawn at y = 51 - v on the volume strip (y 0..102 shown), a pan p at
// y = 21 - 2 * p on the pan strip (43 pixels high).
#pragma once

#include <QLabel>

#include "composer/effects/effect_box.h"
#include "platform/ui/picture_box.h"

namespace songloom {

using namespace platform::ui;

class VolPanEffect final : public EffectBoxOf<VolPanEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 3555;

  explicit VolPanEffect(QWidget* parent = nullptr);

  // Redraws the three strips from BoxEffect.
  void DrawColumns();
  // Sorts the columns 1..count by position, ascending.
  static void SortColumns(NumberedArray<VolPanColumnType>& Columns, int32_t count);

  PictureBox* CompenPic[3];  // 0 the position scale, 1 volume, 2 pan
  QLabel* DisplayLbl[3];     // position, volume percentage, pan under the mouse
  QLabel* Label1[4];

 protected:
  void ShowContent() override { DrawColumns(); }

 private:
  void CompenPic_MouseDown(int strip, int16_t Button, int16_t Shift, float X, float Y);
  void CompenPic_MouseMove(int strip, int16_t Button, int16_t Shift, float X, float Y);
  // The first column at the position, 0 when none stands there.
  int32_t ColumnAt(int32_t pos) const;
};

// The position under the mouse at X: round((X - 1) / 4 + 1), within 0..100.
int32_t VolPanPosition(float X);
// The percentage shown for a volume step: round(1.08 ^ (v + 25) + v + 50).
int32_t VolPanPercent(int32_t volume);

}  // namespace songloom
