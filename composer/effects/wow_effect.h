// WowEffect: the effect box of one wave-on-wave effect: how much of it is used, its frequency
// and amplitude styles, its frequency range and a graph drawn by hand. A new use percentage,
// style or frequency limit also switches the effect on; drawing does not.
//
// Graph geometry in pixels: entry x (1..200) in column x - 1, value v (1..100) at row 100 - v;
// row 100 holds the undrawn value 0.
#pragma once

#include <QComboBox>
#include <QLabel>

#include "composer/effects/effect_box.h"
#include "platform/ui/picture_box.h"

namespace songloom {

using namespace platform::ui;

class SkinButton;
class TransDisplay;

class WowEffect final : public EffectBoxOf<WowEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 2835;

  explicit WowEffect(QWidget* parent = nullptr);

  // Clears the graph and sets one point per entry.
  void DrawGraph();
  // Sets entry X to the value Y and reports it.
  void PlotGraphPoint(int32_t X, int32_t Y);
  // Take the typed text of the use percentage and of a frequency limit.
  void ValidateUsePercent();
  void ValidateFreqLimit(int Index);

  TransDisplay* WoWUsePTxt;
  SkinButton* WoWUseP_Up[2];        // 0 up, 1 down
  TransDisplay* WoWFriqLimtTxt[2];  // 0 MinFreq, 1 MaxFreq
  SkinButton* WoWFriqUpDn[2];       // 0 up, 1 down: both limits
  QComboBox* WowFreQCmb;
  QComboBox* WowVolCmb;
  PictureBox* VolGrphpic;
  QLabel* Display_Lbl;
  QLabel* Label10[4];

  bool IsDrawing = false;
  int32_t LastX = 0;
  int32_t LastY = 0;

 protected:
  void ShowContent() override;

 private:
  // Switches the effect on when it is off, lets store change BoxEffect and reports the change.
  template <typename Store>
  void SwitchOnAndStore(Store store);
  void WoWUseP_Step(int Index);
  void WoWFriqUpDn_Step(int Index);
  void VolGrphpic_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void VolGrphpic_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  // The graph point under the mouse.
  static int32_t EntryAt(float X);
  static int32_t ValueAt(float Y);
  static bool OnGraph(int32_t x, int32_t v) { return x >= 1 && x <= 200 && v >= 1 && v <= 100; }
  // Plots the point when it lies on the graph.
  void PlotIfOnGraph(int32_t x, int32_t v);
};

}  // namespace songloom
