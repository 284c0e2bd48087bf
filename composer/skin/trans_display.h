// TransDisplay: a text over a skin picture that the user edits in place. A click on the label
// opens an edit box with the text; every character typed goes to the host first as KeyPress,
// and leaving the box sends the host an Enter (13). The host ends the edit with AcceptEdit or
// CancelEdit. The label shows its text on the line where the box shows it, so the text does not
// move when one takes the other's place.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <string>

#include "composer/skin/skin_control.h"

namespace songloom {

class TransDisplay;

// The edit box: hands each character to its control before taking it.
class TransDisplayBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TransDisplayBox(TransDisplay* control);

  // Where the box shows a line of text line_height pixels high, in its own coordinates.
  QRect TextLine(int line_height) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TransDisplay* control_;
};

class TransDisplay : public SkinControl {
  Q_OBJECT

 public:
  explicit TransDisplay(QWidget* parent = nullptr);

  // The edit box's background.
  uint32_t BackColor() const { return box_back_color_; }
  void SetBackColor(uint32_t value);
  int16_t Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centred
  void SetAlignment(int16_t value);
  int16_t BorderStyle() const { return Text1->hasFrame() ? 1 : 0; }
  void SetBorderStyle(int16_t value);
  // The box's text: during an edit, what has been typed so far. Setting it sets label and box.
  QString Text() const { return Text1->text(); }
  void SetText(const QString& value);
  int32_t MaxLength() const { return max_length_; }  // 0: no limit
  void SetMaxLength(int32_t value);
  QFont FontLbl() const { return Label1->font(); }
  void SetFontLbl(const QFont& value);
  QFont FontTxt() const { return Text1->font(); }
  void SetFontTxt(const QFont& value);
  uint32_t ForeColorLbl() const { return fore_color_lbl_; }
  void SetForeColorLbl(uint32_t value);
  uint32_t ForeColorTxt() const { return fore_color_txt_; }
  void SetForeColorTxt(uint32_t value);
  int32_t LblTop() const { return lbl_top_; }
  void SetLblTop(int32_t value);
  QString ToolTip() const { return Label1->toolTip(); }
  void SetToolTip(const QString& value);
  // Fetched at the control's size; a blank name becomes "None".
  const std::string& PictureName() const { return picture_name_; }
  void SetPictureName(const std::string& value);
  // The key of the picture shown.
  const std::string& PictureKey() const { return picture_key_; }

  // Ends an edit taking the typed text, or going back to the text before it.
  void AcceptEdit();
  void CancelEdit();
  bool Editing() const { return Text1->isVisibleTo(this); }

  void InitProperties();
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  QLabel* Label1;
  TransDisplayBox* Text1;

 signals:
  // Before the box takes a character; the host may change it or set 0 to keep it out.
  void KeyPress(int16_t& KeyAscii);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);

 protected:
  void ElementMove(QWidget* element, const MouseArgs& args) override;
  void ElementRelease(QWidget* element, const MouseArgs& args, bool inside) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class TransDisplayBox;
  void FetchPicture();
  // Puts the label's text where the box shows its text (then LblTop lower).
  void PlaceLabelText();
  void ShowLabelText(const QString& text);
  void ShowBox(bool edit);
  void BoxLosesFocus();

  std::string picture_name_;
  std::string picture_key_;
  int32_t lbl_top_ = 0;
  int32_t max_length_ = 0;
  int16_t alignment_ = 0;
  uint32_t box_back_color_ = 0;
  uint32_t fore_color_lbl_ = 0;
  uint32_t fore_color_txt_ = 0;
  bool resizing_ = false;
};

}  // namespace songloom
