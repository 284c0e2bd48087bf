// The click-to-edit text display.
#include "composer/skin/trans_display.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

#include "composer/skin/skin_color.h"

namespace songloom {

TransDisplayBox::TransDisplayBox(TransDisplay* control) : QLineEdit(control), control_(control) {}

QRect TransDisplayBox::TextLine(int line_height) const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect inner = style()
                          ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                          .marginsRemoved(textMargins());
  // A line edit keeps its text this far in from either side of its contents, and centres the
  // line in their height, the odd pixel below.
  constexpr int kSideMargin = 2;
  return {inner.x() + kSideMargin, inner.y() + (inner.height() - line_height + 1) / 2,
          inner.width() - 2 * kSideMargin, line_height};
}

void TransDisplayBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.size() != 1 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  int16_t key_ascii = static_cast<int16_t>(typed.at(0).unicode());
  emit control_->KeyPress(key_ascii);
  // Enter, Escape and the characters the host cleared stay out of the box; so does anything
  // typed after the host ended the edit.
  if (key_ascii == 0 || key_ascii == 13 || key_ascii == 27 || !isVisibleTo(control_)) return;
  const QString text(QChar(static_cast<char16_t>(key_ascii)));
  QKeyEvent changed(event->type(), key_ascii == typed.at(0).unicode() ? event->key() : 0,
                    event->modifiers(), text, event->isAutoRepeat(), event->count());
  QLineEdit::keyPressEvent(&changed);
}

void TransDisplayBox::focusOutEvent(QFocusEvent* event) {
  // Leaving the box acts as Enter. A menu or another program taking the focus for a while is
  // no leaving.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    control_->BoxLosesFocus();
  }
  QLineEdit::focusOutEvent(event);
}

TransDisplay::TransDisplay(QWidget* parent) : SkinControl(parent) {
  Label1 = new QLabel(this);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  WatchElement(Label1);
  Text1 = new TransDisplayBox(this);
  Text1->hide();
  box_back_color_ = kWindowBackground;
  fore_color_lbl_ = kButtonText;
  fore_color_txt_ = kWindowText;
  ApplyColor(Label1, QPalette::WindowText, fore_color_lbl_);
  ApplyColor(Text1, QPalette::Base, box_back_color_);
  ApplyColor(Text1, QPalette::Text, fore_color_txt_);
  Text1->setMaxLength(std::numeric_limits<int16_t>::max());
}

void TransDisplay::SetBackColor(uint32_t value) {
  box_back_color_ = value;
  ApplyColor(Text1, QPalette::Base, value);
  Notify("BackColor");
}

void TransDisplay::SetAlignment(int16_t value) {
  alignment_ = value;
  Label1->setAlignment(CaptionAlignment(value));
  UpdateShape();
  Notify("Alignment");
}

void TransDisplay::SetBorderStyle(int16_t value) {
  Text1->setFrame(value != 0);
  PlaceLabelText();
  Notify("BorderStyle");
}

void TransDisplay::SetText(const QString& value) {
  Text1->setText(value);
  ShowLabelText(value);
  Notify("Text");
}

void TransDisplay::SetMaxLength(int32_t value) {
  max_length_ = value;
  Text1->setMaxLength(value > 0 ? value : std::numeric_limits<int16_t>::max());
  Notify("MaxLength");
}

void TransDisplay::SetFontLbl(const QFont& value) {
  Label1->setFont(value);
  PlaceLabelText();
  Notify("FontLbl");
}

void TransDisplay::SetFontTxt(const QFont& value) {
  Text1->setFont(value);
  Notify("FontTxt");
}

void TransDisplay::SetForeColorLbl(uint32_t value) {
  fore_color_lbl_ = value;
  ApplyColor(Label1, QPalette::WindowText, value);
  Notify("ForeColorLbl");
}

void TransDisplay::SetForeColorTxt(uint32_t value) {
  fore_color_txt_ = value;
  ApplyColor(Text1, QPalette::Text, value);
  Notify("ForeColorTxt");
}

void TransDisplay::SetLblTop(int32_t value) {
  lbl_top_ = value;
  Label1->move(Label1->x(), value);
  UpdateShape();
  Notify("LblTop");
}

void TransDisplay::SetToolTip(const QString& value) {
  Label1->setToolTip(value);
  Text1->setToolTip(value);
  Notify("ToolTip");
}

void TransDisplay::SetPictureName(const std::string& value) {
  picture_name_ = value;
  FetchPicture();
  Notify("PictureName");
}

void TransDisplay::FetchPicture() {
  ShowPicture(SizedPicture(picture_name_, width(), height(), picture_key_));
}

void TransDisplay::AcceptEdit() {
  ShowLabelText(Text1->text());
  ShowBox(false);
}

void TransDisplay::CancelEdit() {
  Text1->setText(Label1->text());
  ShowBox(false);
}

void TransDisplay::ShowBox(bool edit) {
  if (edit) {
    Text1->show();
    Label1->hide();
    UpdateShape();
    Text1->setFocus(Qt::MouseFocusReason);
  } else {
    Text1->hide();
    Label1->show();
    UpdateShape();
  }
}

void TransDisplay::BoxLosesFocus() {
  if (!Editing()) return;
  int16_t key_ascii = 13;
  emit KeyPress(key_ascii);
}

void TransDisplay::InitProperties() {
  SetLblTop(0);
  picture_name_.clear();
}

void TransDisplay::ReadProperties(const PropertyBag& bag) {
  SetBackColor(ReadColor(bag, "BackColor", kWindowBackground));
  SetEnabled(bag.ReadProperty("Enabled", true).toBool());
  SetBackStyle(static_cast<int16_t>(bag.ReadProperty("BackStyle", 0).toInt()));
  SetAlignment(static_cast<int16_t>(bag.ReadProperty("Alignment", 0).toInt()));
  SetBorderStyle(static_cast<int16_t>(bag.ReadProperty("BorderStyle", 1).toInt()));
  ReadMaskColor(bag);
  SetMousePointer(static_cast<int16_t>(bag.ReadProperty("MousePointer", 0).toInt()));
  Text1->setText(bag.ReadProperty("Text", QString()).toString());
  ShowLabelText(Text1->text());
  SetMaxLength(bag.ReadProperty("MaxLength", 0).toInt());
  SetFontLbl(ReadFont(bag, "FontLbl"));
  SetFontTxt(ReadFont(bag, "FontTxt"));
  SetForeColorLbl(ReadColor(bag, "ForeColorLbl", kButtonText));
  SetForeColorTxt(ReadColor(bag, "ForeColorTxt", kWindowText));
  SetLblTop(bag.ReadProperty("LblTop", 0).toInt());
  SetToolTip(bag.ReadProperty("ToolTip", QString()).toString());
  SetPictureName(bag.ReadProperty("PictureName", QString()).toString().toStdString());
}

void TransDisplay::WriteProperties(PropertyBag& bag) const {
  WriteColor(bag, "BackColor", box_back_color_, kWindowBackground);
  bag.WriteProperty("Enabled", Enabled(), true);
  bag.WriteProperty("BackStyle", BackStyle(), 0);
  bag.WriteProperty("Alignment", alignment_, 0);
  bag.WriteProperty("BorderStyle", BorderStyle(), 1);
  WriteColor(bag, "MaskColor", MaskColor(), 0);
  bag.WriteProperty("MousePointer", MousePointer(), 0);
  bag.WriteProperty("Text", Text1->text(), QString());
  bag.WriteProperty("MaxLength", max_length_, 0);
  WriteFont(bag, "FontLbl", Label1->font());
  WriteFont(bag, "FontTxt", Text1->font());
  WriteColor(bag, "ForeColorLbl", fore_color_lbl_, kButtonText);
  WriteColor(bag, "ForeColorTxt", fore_color_txt_, kWindowText);
  bag.WriteProperty("LblTop", lbl_top_, 0);
  bag.WriteProperty("ToolTip", Label1->toolTip(), QString());
  bag.WriteProperty("PictureName", QString::fromStdString(picture_name_), QString());
}

void TransDisplay::ElementMove(QWidget* element, const MouseArgs& args) {
  if (element == Label1) emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

void TransDisplay::ElementRelease(QWidget* element, const MouseArgs&, bool inside) {
  // A click on the label opens the edit.
  if (element == Label1 && inside) ShowBox(true);
}

void TransDisplay::resizeEvent(QResizeEvent*) {
  if (resizing_) return;
  resizing_ = true;
  Text1->setGeometry(0, 0, width(), height());
  Label1->resize(width(), height());
  PlaceLabelText();
  FetchPicture();
  resizing_ = false;
}

void TransDisplay::changeEvent(QEvent* event) {
  // The host's font or the style reach the label and the box without a call of this control.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    PlaceLabelText();
  }
  SkinControl::changeEvent(event);
}

void TransDisplay::ShowLabelText(const QString& text) {
  Label1->setText(text);
  PlaceLabelText();
}

void TransDisplay::PlaceLabelText() {
  // The label keeps the control's size; its margins leave room for one line of its text where
  // the box shows the text, so a click swaps label for box without the text moving. The box
  // makes room for the text's own height where that is more than the font's line (a line
  // taller than the box starts at its top, as far as the label can show it).
  const QFontMetrics metrics = Label1->fontMetrics();
  const QRect line =
      Text1->TextLine(std::max(metrics.height(), metrics.boundingRect(Label1->text()).height()));
  Label1->setContentsMargins(std::max(0, line.left()), std::max(0, line.top()),
                             std::max(0, width() - 1 - line.right()),
                             std::max(0, height() - 1 - line.bottom()));
  UpdateShape();
}

}  // namespace songloom
