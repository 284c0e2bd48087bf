// The effect boxes' number fields and spin buttons.
#include "composer/effects/spin_field.h"

#include "composer/shell/shell_routines.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"

namespace songloom {

namespace {

// Builds the number fields and spin buttons that the effect boxes share, and connects their
// signals to the callbacks a box passes in. The box is the context object of each connection, so
// the callbacks, which may refer to the box, are no longer called once it is destroyed.
constexpr int kSpinWidth = 26;
constexpr int kSpinHeight = 11;
constexpr int16_t kFirstRepeat = 250;  // milliseconds
constexpr int16_t kNextRepeat = 75;

}  // namespace

TransDisplay* NewSpinField(QWidget* box, QRect place, const QString& hint, const std::string& tip,
                           std::function<void()> validate) {
  auto* field = new TransDisplay(box);
  field->setGeometry(place);
  field->SetPictureName("Txt_Lbl");
  field->SetAlignment(2);
  if (!hint.isEmpty()) field->SetToolTip(hint);
  QObject::connect(field, &TransDisplay::KeyPress, box, [field, validate](int16_t& KeyAscii) {
    if (KeyAscii == 13) {
      // Validation comes first because it may rewrite the text, for example to put a refused
      // number back. AcceptEdit then takes the text that validation left.
      validate();
      field->AcceptEdit();
    } else if (KeyAscii == 27) {
      field->CancelEdit();
    }
  });
  QObject::connect(field, &TransDisplay::MouseMove, box,
                   [tip](int16_t, int16_t, float, float) { StatusBar_ShowTip(tip); });
  return field;
}

SkinButton* NewSpinButton(QWidget* box, QPoint top, int index, const std::string& tip,
                          std::function<void()> step) {
  const char* pictures[][2] = {{"Arrow-UP-Up", "Arrow-UP-Dn"}, {"Arrow-DOWN-Up", "Arrow-DOWN-Dn"}};
  auto* button = new SkinButton(box);
  button->SetPictureName(pictures[index][0]);
  button->SetPictureDownName(pictures[index][1]);
  // The index moves the down button one button height lower: with top at y 141 it stands at y 152.
  button->setGeometry(top.x(), top.y() + kSpinHeight * index, kSpinWidth, kSpinHeight);
  button->SetAMDn_1st_Delay(kFirstRepeat);
  button->SetAMDn_next_Delay(kNextRepeat);
  // The press and the repeats while held run the same step, so a callback that counts its calls,
  // as in ReverseEffect, can speed up during a long press.
  QObject::connect(button, &SkinButton::MouseDown, box,
                   [step](int16_t, int16_t, float, float) { step(); });
  QObject::connect(button, &SkinButton::AutoMouseDown, box, step);
  QObject::connect(button, &SkinButton::MouseMove, box,
                   [tip](int16_t, int16_t, float, float) { StatusBar_ShowTip(tip); });
  return button;
}

}  // namespace songloom
