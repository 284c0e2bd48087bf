// The skinned push button.
#include "composer/skin/skin_button.h"

#include "composer/skin/skin_color.h"
#include "platform/app_error.h"

namespace songloom {

using namespace platform;

// Shows a push button as a stored picture with a label over it and turns mouse events into
// signals. A press shows the down picture and may start the AutoMousDn timer, which raises
// AutoMouseDown until the release stops it and brings the normal picture back. Most setters store
// or apply a value and then call Notify; ReadProperties goes through many of them, so loading
// notifies too.
SkinButton::SkinButton(QWidget* parent) : SkinControl(parent) {
  Label1 = new QLabel(this);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setGeometry(0, 0, width(), height());
  // The label covers the button and so gets the mouse events first; it has to be watched for them.
  WatchElement(Label1);
  AutoMousDn = new QTimer(this);
  connect(AutoMousDn, &QTimer::timeout, this, &SkinButton::AutoMousDn_Timer);
  SetBackColor(0x404040);
  // Set directly, as SetForeColor would call Notify during construction.
  fore_color_ = kButtonText;
  ApplyColor(Label1, QPalette::WindowText, fore_color_);
}

void SkinButton::SetAMDn_1st_Delay(int16_t value) {
  first_delay_ = value;
  Notify("AMDn_1st_Delay");
}

void SkinButton::SetAMDn_next_Delay(int16_t value) {
  next_delay_ = value;
  Notify("AMDn_next_Delay");
}

void SkinButton::SetForeColor(uint32_t value) {
  fore_color_ = value;
  ApplyColor(Label1, QPalette::WindowText, value);
  Notify("ForeColor");
}

void SkinButton::SetFont(const QFont& value) {
  Label1->setFont(value);
  // Runs once the new font is in place, as it does after a new caption, label position or size, so
  // that it works from the current label.
  UpdateShape();
  Notify("Font");
}

void SkinButton::SetCaption(const QString& value) {
  Label1->setText(value);
  UpdateShape();
  Notify("Caption");
}

void SkinButton::SetLblTop(int32_t value) {
  lbl_top_ = value;
  Label1->move(Label1->x(), value);
  UpdateShape();
  Notify("LblTop");
}

void SkinButton::SetPictureName(const std::string& value) {
  picture_name_ = value;
  ShowStoredPicture(value);
  Notify("PictureName");
}

void SkinButton::SetPictureDownName(const std::string& value) {
  // Nothing is drawn here; the next press uses the name.
  picture_down_name_ = value;
  Notify("PictureDownName");
}

void SkinButton::SetToolTipText(const QString& value) {
  // This property and ToolTip share the label's one tooltip text and differ only in the name they
  // notify.
  Label1->setToolTip(value);
  Notify("ToolTipText");
}

void SkinButton::SetToolTip(const QString& value) {
  Label1->setToolTip(value);
  Notify("ToolTip");
}

void SkinButton::InitProperties() {
  Label1->setFont(HostFont());
  first_delay_ = 0;
  next_delay_ = 0;
  SetLblTop(0);
  picture_name_.clear();
  picture_down_name_.clear();
  ClearPicture();
}

void SkinButton::ReadProperties(const PropertyBag& bag) {
  picture_name_ = bag.ReadProperty("PictureName", QString()).toString().toStdString();
  picture_down_name_ = bag.ReadProperty("PictureDownName", QString()).toString().toStdString();
  ShowStoredPicture(picture_name_);
  ReadMaskColor(bag);
  // This default must match the one in WriteProperties: a colour equal to it is not saved, so a
  // different default here would change the colour on loading.
  SetBackColor(ReadColor(bag, "BackColor", 0x404040));
  SetForeColor(ReadColor(bag, "ForeColor", kButtonText));
  SetEnabled(bag.ReadProperty("Enabled", true).toBool());
  SetMousePointer(static_cast<int16_t>(bag.ReadProperty("MousePointer", 0).toInt()));
  ReadMouseIcon(bag);
  SetFont(ReadFont(bag, "Font"));
  SetBackStyle(static_cast<int16_t>(bag.ReadProperty("BackStyle", 0).toInt()));
  first_delay_ = static_cast<int16_t>(bag.ReadProperty("AMDn_1st_Delay", 0).toInt());
  next_delay_ = static_cast<int16_t>(bag.ReadProperty("AMDn_next_Delay", 0).toInt());
  SetCaption(bag.ReadProperty("Caption", QString()).toString());
  SetLblTop(bag.ReadProperty("LblTop", 0).toInt());
  // Both entries set the one tooltip text: the one saved as "ToolTip" wins.
  Label1->setToolTip(bag.ReadProperty("ToolTipText", QString()).toString());
  // A missing entry means that the saved text was "Tip", the value WriteProperties leaves out. An
  // empty text differs from "Tip", so it is saved and comes back empty.
  Label1->setToolTip(bag.ReadProperty("ToolTip", QString("Tip")).toString());
}

void SkinButton::WriteProperties(PropertyBag& bag) const {
  WriteColor(bag, "MaskColor", MaskColor(), 0);
  WriteColor(bag, "BackColor", BackColor(), 0x404040);
  WriteColor(bag, "ForeColor", fore_color_, kButtonText);
  bag.WriteProperty("Enabled", Enabled(), true);
  bag.WriteProperty("MousePointer", MousePointer(), 0);
  WriteMouseIcon(bag);
  WriteFont(bag, "Font", Label1->font());
  bag.WriteProperty("BackStyle", BackStyle(), 0);
  bag.WriteProperty("AMDn_1st_Delay", first_delay_, 0);
  bag.WriteProperty("AMDn_next_Delay", next_delay_, 0);
  bag.WriteProperty("Caption", Label1->text(), QString());
  bag.WriteProperty("LblTop", lbl_top_, 0);
  bag.WriteProperty("PictureName", QString::fromStdString(picture_name_), QString());
  bag.WriteProperty("PictureDownName", QString::fromStdString(picture_down_name_), QString());
  bag.WriteProperty("ToolTipText", Label1->toolTip(), QString());
  bag.WriteProperty("ToolTip", Label1->toolTip(), QString("Tip"));
}

// The first tick comes after first_delay_, and next_delay_ sets the pace from then on. With 400
// and 100 the signals come at about 400, 500 and 600 ms; with 400 and 0 there is a single one at
// 400.
void SkinButton::AutoMousDn_Timer() {
  if (next_delay_ <= 0) {
    AutoMousDn->stop();
  } else {
    AutoMousDn->setInterval(next_delay_);
  }
  emit AutoMouseDown();
}

void SkinButton::ShowForMouse(const std::string& key) {
  try {
    ShowStoredPicture(key);
  } catch (const AppError&) {
    // Inside the event loop a failure would end the program; the button keeps its picture.
  }
}

void SkinButton::ElementPress(QWidget*, const MouseArgs& args) {
  // Clears a mark left by a double click, so that this press can end in a Click.
  after_double_click_ = false;
  ShowForMouse(picture_down_name_);
  // A first delay of 0 or less means that holding the button raises no AutoMouseDown.
  if (first_delay_ > 0) {
    AutoMousDn->setInterval(first_delay_);
    AutoMousDn->start();
  }
  emit MouseDown(args.Button, args.Shift, args.X, args.Y);
}

void SkinButton::ElementMove(QWidget*, const MouseArgs& args) {
  emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

void SkinButton::ElementRelease(QWidget*, const MouseArgs& args, bool inside) {
  ShowForMouse(picture_name_);
  // Stopped before the signals go out, so a handler that runs its own event loop gets no further
  // AutoMouseDown from this press.
  AutoMousDn->stop();
  emit MouseUp(args.Button, args.Shift, args.X, args.Y);
  // A release outside the button raises MouseUp alone.
  if (inside && !after_double_click_) emit Click();
  after_double_click_ = false;
}

void SkinButton::ElementDoubleClick(QWidget*, const MouseArgs&) {
  // Qt reports the second press of a double click as this event, followed by a release. The mark
  // keeps that release from raising a second Click.
  after_double_click_ = true;
  emit DblClick();
}

void SkinButton::resizeEvent(QResizeEvent*) {
  // Only the size changes, so the label keeps the top offset set by LblTop.
  Label1->resize(width(), height());
  UpdateShape();
}

}  // namespace songloom
