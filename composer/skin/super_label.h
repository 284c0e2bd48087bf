// SuperLabel: a caption over a skin picture fetched at the control's exact size, on an opaque
// surface.
#pragma once

#include <QLabel>
#include <cstdint>
#include <string>

#include "composer/skin/skin_control.h"

namespace songloom {

class SuperLabel : public SkinControl {
  Q_OBJECT

 public:
  explicit SuperLabel(QWidget* parent = nullptr);

  uint32_t ForeColor() const { return fore_color_; }
  void SetForeColor(uint32_t value);
  QFont Font() const { return Label1->font(); }
  void SetFont(const QFont& value);
  QString Caption() const { return Label1->text(); }
  void SetCaption(const QString& value);
  QString ToolTip() const { return Label1->toolTip(); }
  void SetToolTip(const QString& value);
  int16_t Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centred
  void SetAlignment(int16_t value);
  int32_t LblTop() const { return lbl_top_; }
  void SetLblTop(int32_t value);
  // Fetched at the control's size; a blank name becomes "None".
  const std::string& PictureName() const { return picture_name_; }
  void SetPictureName(const std::string& value);
  // The key of the picture shown.
  const std::string& PictureKey() const { return picture_key_; }
  // Fetches the picture again at the current size.
  void UpdatePicture() { FetchPicture(); }

  void InitProperties();
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  QLabel* Label1;

 signals:
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);

 protected:
  void ElementPress(QWidget* element, const MouseArgs& args) override;
  void ElementMove(QWidget* element, const MouseArgs& args) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FetchPicture();

  std::string picture_name_;
  std::string picture_key_;
  int32_t lbl_top_ = 0;
  int16_t alignment_ = 0;
  uint32_t fore_color_ = 0;
};

}  // namespace songloom
