// OptionBall: a picture control of two or three states; a press steps it to the next state and
// raises Click. Each state shows its own stored picture at its stored size.
#pragma once

#include <cstdint>
#include <string>

#include "composer/skin/skin_control.h"

namespace songloom {

class OptionBall : public SkinControl {
  Q_OBJECT

 public:
  explicit OptionBall(QWidget* parent = nullptr);

  // 0, 1 and 2 have pictures; any other value is kept and shows nothing new. Raises nothing.
  int16_t Value() const { return value_; }
  void SetValue(int16_t value);
  // The press cycle includes state 2; switching it off at 2 goes to 0.
  bool UseThirdOption() const { return use_third_option_; }
  void SetUseThirdOption(bool value);
  const std::string& Picture0Name() const { return picture_names_[0]; }
  void SetPicture0Name(const std::string& value) { SetPictureName(0, value); }
  const std::string& Picture1Name() const { return picture_names_[1]; }
  void SetPicture1Name(const std::string& value) { SetPictureName(1, value); }
  const std::string& Picture2Name() const { return picture_names_[2]; }
  void SetPicture2Name(const std::string& value) { SetPictureName(2, value); }
  // Shows the picture of the current state again.
  void UpdatePicture();

  void InitProperties();
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

 signals:
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void Click();

 protected:
  void ElementPress(QWidget* element, const MouseArgs& args) override;
  void ElementMove(QWidget* element, const MouseArgs& args) override;

 private:
  void SetPictureName(int state, const std::string& value);

  int16_t value_ = 0;
  bool use_third_option_ = false;
  std::string picture_names_[3];
};

}  // namespace songloom
