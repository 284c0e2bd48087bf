// SkinButton: a push button drawn from two stored pictures, released and pressed, with a
// caption over them; while held it can repeat AutoMouseDown at a first and then a steady
// interval.
#pragma once

#include <QLabel>
#include <QTimer>
#include <cstdint>
#include <string>

#include "composer/skin/skin_control.h"

namespace songloom {

class SkinButton : public SkinControl {
  Q_OBJECT

 public:
  explicit SkinButton(QWidget* parent = nullptr);

  // Milliseconds from the press to the first repeat (0 or less: none) and between repeats
  // (0 or less: none after the first).
  int16_t AMDn_1st_Delay() const { return first_delay_; }
  void SetAMDn_1st_Delay(int16_t value);
  int16_t AMDn_next_Delay() const { return next_delay_; }
  void SetAMDn_next_Delay(int16_t value);
  uint32_t ForeColor() const { return fore_color_; }
  void SetForeColor(uint32_t value);
  QFont Font() const { return Label1->font(); }
  void SetFont(const QFont& value);
  QString Caption() const { return Label1->text(); }
  void SetCaption(const QString& value);
  int32_t LblTop() const { return lbl_top_; }
  void SetLblTop(int32_t value);
  // Shown at once; a blank name shows no picture. A key not in the store raises.
  const std::string& PictureName() const { return picture_name_; }
  void SetPictureName(const std::string& value);
  // Used at the next press.
  const std::string& PictureDownName() const { return picture_down_name_; }
  void SetPictureDownName(const std::string& value);
  // Two names for the caption's one tooltip text.
  QString ToolTipText() const { return Label1->toolTip(); }
  void SetToolTipText(const QString& value);
  QString ToolTip() const { return Label1->toolTip(); }
  void SetToolTip(const QString& value);
  // Shows the released picture again.
  void UpdatePicture() { ShowStoredPicture(picture_name_); }

  void InitProperties();
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  // A tick of the repeat timer.
  void AutoMousDn_Timer();

  QLabel* Label1;
  QTimer* AutoMousDn;

 signals:
  void Click();
  void DblClick();
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void AutoMouseDown();

 protected:
  void ElementPress(QWidget* element, const MouseArgs& args) override;
  void ElementMove(QWidget* element, const MouseArgs& args) override;
  void ElementRelease(QWidget* element, const MouseArgs& args, bool inside) override;
  void ElementDoubleClick(QWidget* element, const MouseArgs& args) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A picture swap under the mouse: a key missing from the store keeps the picture shown.
  void ShowForMouse(const std::string& key);

  std::string picture_name_;
  std::string picture_down_name_;
  int16_t first_delay_ = 0;
  int16_t next_delay_ = 0;
  int32_t lbl_top_ = 0;
  uint32_t fore_color_ = 0;
  bool after_double_click_ = false;  // the release that ends a double click is no click
};

}  // namespace songloom
