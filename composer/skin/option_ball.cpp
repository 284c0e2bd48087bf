// The two- or three-state picture ball.
#include "composer/skin/option_ball.h"

#include "platform/app_error.h"

namespace songloom {

using namespace platform;

namespace {

// Steps a picture through two or three states and saves and restores them. A press changes value_,
// shows the matching picture and then raises Click, while the setters call Notify after their
// change. State 2 holds only while the third option is on; UpdatePicture turns it into 0
// otherwise, so code that sets value_ directly calls it afterwards.
const char* const kPictureNames[] = {"Picture0Name", "Picture1Name", "Picture2Name"};

}  // namespace

OptionBall::OptionBall(QWidget* parent) : SkinControl(parent) {}

void OptionBall::SetValue(int16_t value) {
  value_ = value;
  UpdatePicture();
  Notify("Value");
}

void OptionBall::SetUseThirdOption(bool value) {
  use_third_option_ = value;
  // Only a ball standing at 2 changes its state and picture; at 0 or 1 the option affects just the
  // later presses.
  if (!value && value_ == 2) {
    value_ = 0;
    ShowStoredPicture(picture_names_[0]);
  }
  Notify("UseThirdOption");
}

void OptionBall::SetPictureName(int state, const std::string& value) {
  // The state must be 0 to 2, as it indexes both name arrays. The name is kept even when that
  // state is not on show, ready for the press that reaches it.
  picture_names_[state] = value;
  if (value_ == state && (state < 2 || use_third_option_)) ShowStoredPicture(value);
  Notify(kPictureNames[state]);
}

void OptionBall::UpdatePicture() {
  if (value_ == 2 && !use_third_option_) value_ = 0;
  if (value_ >= 0 && value_ <= 2) ShowStoredPicture(picture_names_[value_]);
}

void OptionBall::InitProperties() {
  value_ = 0;
  use_third_option_ = false;
  for (std::string& name : picture_names_) name.clear();
}

void OptionBall::ReadProperties(const PropertyBag& bag) {
  SetEnabled(bag.ReadProperty("Enabled", true).toBool());
  value_ = static_cast<int16_t>(bag.ReadProperty("Value", 0).toInt());
  ReadMaskColor(bag);
  // This must be read before UpdatePicture runs: a saved Value of 2 stays 2 with the option on and
  // becomes 0 with it off.
  use_third_option_ = bag.ReadProperty("UseThirdOption", false).toBool();
  picture_names_[0] = bag.ReadProperty("Picture0Name", QString()).toString().toStdString();
  picture_names_[1] = bag.ReadProperty("Picture1Name", QString()).toString().toStdString();
  // The third picture counts only with the third option just read.
  if (use_third_option_) {
    picture_names_[2] = bag.ReadProperty("Picture2Name", QString()).toString().toStdString();
  }
  UpdatePicture();
}

void OptionBall::WriteProperties(PropertyBag& bag) const {
  bag.WriteProperty("Enabled", Enabled(), true);
  bag.WriteProperty("Value", value_, 0);
  WriteColor(bag, "MaskColor", MaskColor(), 0);
  for (int state = 0; state < 3; ++state) {
    bag.WriteProperty(kPictureNames[state], QString::fromStdString(picture_names_[state]),
                      QString());
  }
  bag.WriteProperty("UseThirdOption", use_third_option_, false);
}

void OptionBall::ElementPress(QWidget*, const MouseArgs&) {
  // Presses run 0, 1, 0 without the third option and 0, 1, 2, 0 with it. Any other value stays as
  // it is, yet Click is still raised.
  switch (value_) {
    case 0:
      value_ = 1;
      break;
    case 1:
      value_ = use_third_option_ ? 2 : 0;
      break;
    case 2:
      value_ = 0;
      break;
    default:
      break;
  }
  try {
    UpdatePicture();
  } catch (const AppError&) {
    // Inside the event loop a failure would end the program; the ball keeps its picture.
  }
  // Raised last, so a handler that reads Value() gets the new state.
  emit Click();
}

void OptionBall::ElementMove(QWidget*, const MouseArgs& args) {
  emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

}  // namespace songloom
