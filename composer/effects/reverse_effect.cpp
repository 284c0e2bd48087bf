// ReverseEffect: the reverse effect's box.
#include "composer/effects/reverse_effect.h"

#include "composer/effects/spin_field.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

namespace {

// Lets the user set the From and To percentages of a reverse effect by typing or with spin
// buttons, and shows the range as a bar. Both ways end in ValidateRange, which stores a value in
// BoxEffect.Range only if From stays below To and both lie within 0..100. It then writes the
// stored value back to the field, so a refused entry disappears. Numbers are shown and read with
// two decimals, which keeps the field and the stored value in step.
QString RangeText(double value) {
  return QString::fromStdString(FormatNumber(value, "0.00"));
}

}  // namespace

float RangeFieldValue(const QString& text) {
  const std::string typed = text.toStdString();
  try {
    // "12.346" is formatted as "12.35" and read back as 12.35. Text that StrictNumber refuses goes
    // to the catch block, where only its leading number counts.
    return static_cast<float>(Val(FormatNumber(StrictNumber(typed), "0.00")));
  } catch (const AppError&) {
    // Not a number: the text stays as it is.
    return static_cast<float>(Val(typed));
  }
}

ReverseEffect::ReverseEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips, "Use this to make the Reverse ON/OFF") {
  ReverPic = new PictureBox(this, 0xC0C0C0);
  ReverPic->setGeometry(16, 22, 400, 10);
  ReverPic->Cls();
  connect(ReverPic, &PictureBox::MouseMove, this,
          [] { StatusBar_ShowTip("This scale shows the reverse range."); });

  const char* captions[] = {"Reverse Range:", "From %:", "To %:"};
  const QRect places[] = {{16, 44, 98, 14}, {114, 44, 50, 14}, {262, 44, 34, 14}};
  for (int i = 0; i < 3; ++i) {
    Label1[i] = BoxLabel(captions[i], places[i], true);
  }
  RevFrom_Txt = NewSpinField(this, QRect(166, 42, 54, 18), "",
                             "Set the start percentage value here.", [this] { ValidateRange(0); });
  RevTo_Txt = NewSpinField(this, QRect(298, 42, 54, 18), "", "Set the end percentage value here.",
                           [this] { ValidateRange(1); });
  const char* from_tips[] = {"Increase the start percentage value.",
                             "Decrease the start percentage value."};
  const char* to_tips[] = {"Increase the end percentage value.",
                           "Decrease the end percentage value."};
  for (int i = 0; i < 2; ++i) {
    RevFrom_Up[i] =
        NewSpinButton(this, QPoint(222, 40), i, from_tips[i], [this, i] { SpinStep(0, i); });
    RevTo_Up[i] =
        NewSpinButton(this, QPoint(354, 40), i, to_tips[i], [this, i] { SpinStep(1, i); });
    // Releasing any of the four buttons resets the shared count, so the next press starts again
    // with the smallest step.
    for (SkinButton* button : {RevFrom_Up[i], RevTo_Up[i]}) {
      connect(button, &SkinButton::MouseUp, this,
              [this](int16_t, int16_t, float, float) { RepeatCount = 0; });
    }
  }
}

void ReverseEffect::ShowContent() {
  RevFrom_Txt->SetText(RangeText(BoxEffect.Range[0]));
  RevTo_Txt->SetText(RangeText(BoxEffect.Range[1]));
  DrawRange();
}

void ReverseEffect::DrawRange() {
  ReverPic->Cls();
  const int h = ReverPic->height();
  const double w = ReverPic->width();
  const float from = BoxEffect.Range[0];
  const float to = BoxEffect.Range[1];
  // The full range 0 to 100 fills the bar in blue and any other range is drawn in red, the colours
  // being in BGR order. On the 400 pixel bar, 25 to 75 covers x 100 to 300.
  if (from != 0 || to != 100) {
    ReverPic->FillBox(CLng(from / 100.0 * w), 0, CLng(to / 100.0 * w), h, 0x0000FF);
  } else {
    ReverPic->FillBox(0, 0, CLng(w), h, 0xFF0000);
  }
}

void ReverseEffect::ValidateRange(int end) {
  const float v = RangeFieldValue(Field(end)->Text());
  float& from = BoxEffect.Range[0];
  float& to = BoxEffect.Range[1];
  // The strict comparison with the other end keeps the range from becoming empty. From may be 0
  // but not 100, and To may be 100 but not 0.
  const bool accepted = end == 0 ? v >= 0 && v < 100 && v < to : v > 0 && v <= 100 && v > from;
  float& stored = BoxEffect.Range[end];
  if (accepted && v != stored) {
    stored = v;
    DrawRange();
    ReportChange();
  }
  // This runs for accepted and refused values alike: "25" becomes "25.00", and a refused entry
  // gives way to the stored value.
  Field(end)->SetText(RangeText(stored));
}

void ReverseEffect::SpinStep(int end, int Index) {
  // The count goes up before the step is chosen, so steps 1 to 10 move by 0.01, steps 11 to 20 by
  // 0.1 and later ones by 1. It stops at 21 because the step grows no further.
  if (RepeatCount < 21) ++RepeatCount;
  const double step = RepeatCount <= 10 ? 0.01 : RepeatCount <= 20 ? 0.1 : 1;
  float v = static_cast<float>(RangeFieldValue(Field(end)->Text()) + (Index == 0 ? step : -step));
  if (v < 0) v = 0;
  if (v > 100) v = 100;
  // A step that would reach the other end stops 0.01 short of it, where ValidateRange would
  // otherwise refuse it. With To at 50, a step of 1 from 49.50 gives 49.99.
  if (end == 0 && v >= BoxEffect.Range[1]) v = BoxEffect.Range[1] - 0.01f;
  if (end == 1 && v <= BoxEffect.Range[0]) v = BoxEffect.Range[0] + 0.01f;
  Field(end)->SetText(RangeText(v));
  ValidateRange(end);
}

}  // namespace songloom
