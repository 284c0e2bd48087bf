// EqalizerEffect: the effect box of one equaliser: its bands' levels drawn on a picture and set
// with the mouse, the band count, presets and operations in the box's own menu, and the
// equaliser's copy and paste as text on the clipboard.
//
// On the band picture a level l stands at y = 51 - l (y 0..102 shown); the bands share its
// width. A level reads as the percentage round(1.03 ^ l * 100).
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "composer/effects/effect_box.h"
#include "platform/ui/picture_box.h"

namespace songloom {

using namespace platform::ui;

class SkinButton;
class TransDisplay;

class EqalizerEffect final : public EffectBoxOf<EqualizerEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 2490;

  explicit EqalizerEffect(QWidget* parent = nullptr);

  // Mode 1 makes the preset items once; Mode 2 applies Operation to the levels: 1-4 the
  // presets, 5 all zero, 7 reverse, 8 invert, any other leaves them and still reports a change.
  void EqualizSetStyle(int32_t& Mode, int16_t& Operation);

  // Redraws the band picture from BoxEffect.
  void DrawBands();
  // Applies the band count typed in NoofBand_Txt.
  void ValidateBandCount();

  PictureBox* EqalizPic;
  TransDisplay* NoofBand_Txt;
  SkinButton* NoofBand_Up[2];  // 0 more bands, 1 fewer
  QLabel* DisplayLbl[2];       // band and level percentage under the mouse
  QLabel* Label1;
  QMenu* EqualizerMnu;
  QAction* EqualizerNameMnu;
  QMenu* EqalizSetFromMotherMnu;
  QAction* EqalizSetFromMnu[5];  // 0 the placeholder; 1-4 made at the first showing
  QAction* EqalizAllZeroMnu;
  QAction* EqalizReverseMnu;
  QAction* EqalizInvertMnu;
  QAction* EqalizCopyPasteMnu[3];  // 1 Copy, 2 Paste

  // The width of one band on the picture, as last drawn.
  double BandWidth = 0;

 protected:
  void ShowContent() override;

 private:
  void EqalizPic_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void EqalizPic_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void NoofBand_Step(int Index);
  void CopyToClipboard();
  void PasteFromClipboard();
  // The band and level under the mouse.
  int32_t BandAt(float X) const;
  static int32_t LevelAt(float Y);
  void ReportLevels();
};

// The equaliser as clipboard text: "Equalizer List", the band count and each level, joined by
// commas.
std::string EqualizerClipboardText(const EqualizerEffectType& effect);

}  // namespace songloom
