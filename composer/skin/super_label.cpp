// The caption over a stretched skin picture.
#include "composer/skin/super_label.h"

#include "composer/skin/skin_color.h"

namespace songloom {

// Shows a caption in a child label over a picture fetched to fit the control. Each setter stores
// or forwards its value, updates the label or picture, then reports the property by name through
// Notify. Resizing stretches the label and fetches the picture again, while presses and moves on
// the label leave as this control's own signals. ReadProperties restores a saved state through the
// same setters.
SuperLabel::SuperLabel(QWidget* parent) : SkinControl(parent) {
  Label1 = new QLabel(QStringLiteral("Label1"), this);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  WatchElement(Label1);
  SetBackColor(kButtonFace);
  SetBackStyle(1);
  fore_color_ = kButtonText;
  ApplyColor(Label1, QPalette::WindowText, fore_color_);
}

void SuperLabel::SetForeColor(uint32_t value) {
  fore_color_ = value;
  ApplyColor(Label1, QPalette::WindowText, value);
  Notify("ForeColor");
}

void SuperLabel::SetFont(const QFont& value) {
  Label1->setFont(value);
  Notify("Font");
}

void SuperLabel::SetCaption(const QString& value) {
  Label1->setText(value);
  Notify("Caption");
}

void SuperLabel::SetToolTip(const QString& value) {
  Label1->setToolTip(value);
  Notify("ToolTip");
}

// The number is kept as given for saving; the label gets the Qt flags made from it.
void SuperLabel::SetAlignment(int16_t value) {
  alignment_ = value;
  Label1->setAlignment(CaptionAlignment(value));
  Notify("Alignment");
}

// Moves the label without changing its height: at 10 in a control 40 high it spans rows 10 to 49,
// and the last 10 are clipped.
void SuperLabel::SetLblTop(int32_t value) {
  lbl_top_ = value;
  Label1->move(Label1->x(), value);
  Notify("LblTop");
}

void SuperLabel::SetPictureName(const std::string& value) {
  picture_name_ = value;
  FetchPicture();
  Notify("PictureName");
}

void SuperLabel::FetchPicture() {
  ShowPicture(SizedPicture(picture_name_, width(), height(), picture_key_));
}

// Clears the name without fetching, so a picture already shown stays until the next fetch.
void SuperLabel::InitProperties() {
  Label1->setFont(HostFont());
  SetLblTop(0);
  picture_name_.clear();
}

void SuperLabel::ReadProperties(const PropertyBag& bag) {
  SetForeColor(ReadColor(bag, "ForeColor", kButtonText));
  SetFont(ReadFont(bag, "Font"));
  SetCaption(bag.ReadProperty("Caption", QString("Label1")).toString());
  SetPictureName(bag.ReadProperty("PictureName", QString()).toString().toStdString());
  SetAlignment(static_cast<int16_t>(bag.ReadProperty("Alignment", 0).toInt()));
  SetLblTop(bag.ReadProperty("LblTop", 0).toInt());
  SetToolTip(bag.ReadProperty("ToolTip", QString()).toString());
  ReadMaskColor(bag);
}

// The defaults given here match those in ReadProperties; change them in pairs, or a saved default
// would read back differently.
void SuperLabel::WriteProperties(PropertyBag& bag) const {
  WriteColor(bag, "ForeColor", fore_color_, kButtonText);
  WriteFont(bag, "Font", Label1->font());
  bag.WriteProperty("Caption", Label1->text(), QString("Label1"));
  bag.WriteProperty("Alignment", alignment_, 0);
  bag.WriteProperty("LblTop", lbl_top_, 0);
  WriteColor(bag, "MaskColor", MaskColor(), 0);
  bag.WriteProperty("PictureName", QString::fromStdString(picture_name_), QString());
  bag.WriteProperty("ToolTip", Label1->toolTip(), QString());
}

void SuperLabel::ElementPress(QWidget*, const MouseArgs& args) {
  emit MouseDown(args.Button, args.Shift, args.X, args.Y);
}

void SuperLabel::ElementMove(QWidget*, const MouseArgs& args) {
  emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

// Only the size is set, so the label keeps the top that SetLblTop gave it.
void SuperLabel::resizeEvent(QResizeEvent*) {
  Label1->resize(width(), height());
  FetchPicture();
}

}  // namespace songloom
