// WowEffect: the wave-on-wave effect's box.
#include "composer/effects/wow_effect.h"

#include <cmath>
#include <limits>

#include "composer/effects/spin_field.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

namespace {

// Builds the box's controls and carries values between them and BoxEffect. ShowContent goes from
// BoxEffect to the controls; the typed fields, spin buttons and style lists go the other way
// through SwitchOnAndStore. The spin buttons only rewrite a field's text and leave range checks
// and storing to the Validate methods. Strokes on the graph take a separate path: MouseDown starts
// one, MouseMove fills in the points since the last position, and PlotGraphPoint writes each into
// BoxEffect.Graph.
constexpr int32_t kMostFreq = 40000;

// Whether a number read from a field fits a 32-bit whole number; a larger one is not read.
bool Readable(double value) {
  // Callers test this before their cast, because casting a double outside the 32-bit range is
  // undefined. Not-a-number fails the comparison and is refused too.
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

WowEffect::WowEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips,
                  "Use this to make the Wave-On-Wave-Effect ON/OFF. Click to toggle.") {
  const char* captions[] = {"Freq. Range", "Frequency Style", "Amplitude Style", "Use %"};
  const QRect caption_places[] = {
      {10, 130, 100, 14}, {10, 54, 100, 14}, {10, 92, 100, 14}, {10, 24, 40, 14}};
  for (int i = 0; i < 4; ++i) {
    Label10[i] = BoxLabel(captions[i], caption_places[i], true);
  }

  WoWUsePTxt = NewSpinField(this, QRect(56, 22, 44, 18), "% to apply WOW",
                            "Percentage of Wav-On-Wav-Filter to be applied (1~100%). Click to "
                            "edit or use arrow to change.",
                            [this] { ValidateUsePercent(); });
  const char* use_tips[] = {"Increase the filter value.", "Decrease the filter value."};
  for (int i = 0; i < 2; ++i) {
    WoWUseP_Up[i] =
        NewSpinButton(this, QPoint(102, 20), i, use_tips[i], [this, i] { WoWUseP_Step(i); });
    // A double click steps too: its second click comes as no press.
    connect(WoWUseP_Up[i], &SkinButton::DblClick, this, [this, i] { WoWUseP_Step(i); });
  }

  const char* limit_hints[] = {"Min FreQ.", "Max FreQ."};
  for (int i = 0; i < 2; ++i) {
    WoWFriqLimtTxt[i] = NewSpinField(
        this, QRect(10 + 62 * i, 146, 58, 18), limit_hints[i],
        "Frequency Range for Wav-On-Wav-Filter. Click to enter or use up/down arrow to change.",
        [this, i] { ValidateFreqLimit(i); });
  }
  const char* limit_tips[] = {"Increase the frequency range value.",
                              "Decrease the frequency range value."};
  for (int i = 0; i < 2; ++i) {
    WoWFriqUpDn[i] =
        NewSpinButton(this, QPoint(134, 144), i, limit_tips[i], [this, i] { WoWFriqUpDn_Step(i); });
  }

  WowFreQCmb = new QComboBox(this);
  // The order matters: FreqStyle is the list position plus 1, so Single is 1 and Inv Modulate! is
  // 7.
  WowFreQCmb->addItems({"Single", "Random Steps", "Random Contin..", "Graph", "From~To", "Modulate",
                        "Inv Modulate!"});
  WowFreQCmb->setGeometry(10, 68, 150, 22);
  // Qt sends activated for the user's choices and not for setCurrentIndex, so ShowContent can set
  // the list without storing anything or switching the effect on.
  connect(WowFreQCmb, &QComboBox::activated, this, [this](int position) {
    if (position + 1 == BoxEffect.FreqStyle) return;
    SwitchOnAndStore([this, position] { BoxEffect.FreqStyle = position + 1; });
  });
  WowVolCmb = new QComboBox(this);
  WowVolCmb->addItems({"Graph", "Modulate", "Inv Modulate!"});
  WowVolCmb->setGeometry(10, 106, 150, 22);
  connect(WowVolCmb, &QComboBox::activated, this, [this](int position) {
    if (position + 1 == BoxEffect.AmpStyle) return;
    SwitchOnAndStore([this, position] { BoxEffect.AmpStyle = position + 1; });
  });

  VolGrphpic = new PictureBox(this, kBoxLightGrey);
  VolGrphpic->setGeometry(214, 24, 200, 101);
  VolGrphpic->Cls();
  connect(VolGrphpic, &PictureBox::MouseDown, this, &WowEffect::VolGrphpic_MouseDown);
  connect(VolGrphpic, &PictureBox::MouseMove, this, &WowEffect::VolGrphpic_MouseMove);
  connect(VolGrphpic, &PictureBox::MouseUp, this, [this] { IsDrawing = false; });
  Display_Lbl = new QLabel("--------------", this);
  Display_Lbl->setGeometry(214, 130, 120, 14);
}

void WowEffect::ShowContent() {
  WoWUsePTxt->SetText(QString::number(BoxEffect.UsePercent));
  WowFreQCmb->setCurrentIndex(BoxEffect.FreqStyle - 1);
  WowVolCmb->setCurrentIndex(BoxEffect.AmpStyle - 1);
  for (int i = 0; i < 2; ++i) WoWFriqLimtTxt[i]->SetText(QString::number(BoxEffect.Freq[i]));
  DrawGraph();
}

template <typename Store>
void WowEffect::SwitchOnAndStore(Store store) {
  if (BoxEffect.Active != 1) {
    BoxEffect.Active = 1;
    ShowActive(1);
  }
  store();
  ReportChange();
}

void WowEffect::ValidateUsePercent() {
  const double read = Int(Val(WoWUsePTxt->Text().toStdString()));
  if (!Readable(read)) return;
  int32_t p = static_cast<int32_t>(read);
  if (p < 1) p = 1;
  if (p > 100) p = 100;
  // The corrected number is shown even when nothing is stored: typing 250 while 100 is in use puts
  // 100 back, without a report or switching on.
  WoWUsePTxt->SetText(QString::number(p));
  if (p == BoxEffect.UsePercent) return;
  SwitchOnAndStore([this, p] { BoxEffect.UsePercent = p; });
}

void WowEffect::WoWUseP_Step(int Index) {
  const double read = RoundEven(Val(WoWUsePTxt->Text().toStdString()));
  // The result may leave the range, such as 100 + 1 = 101; ValidateUsePercent brings it back to
  // 100.
  WoWUsePTxt->SetText(QString::number(read + (Index == 0 ? 1 : -1), 'f', 0));
  ValidateUsePercent();
}

void WowEffect::ValidateFreqLimit(int Index) {
  const double read = RoundEven(Val(WoWFriqLimtTxt[Index]->Text().toStdString()));
  if (!Readable(read)) return;
  int32_t f = static_cast<int32_t>(read);
  if (f > kMostFreq) f = kMostFreq;
  if (f < 1) f = 1;
  WoWFriqLimtTxt[Index]->SetText(QString::number(f));
  int32_t& limit = BoxEffect.Freq[Index];
  // This test comes before the one for 1, so a stored limit of 1 counts as unchanged. Otherwise an
  // entry that ends as 1, such as 0 or a negative number, is turned down and the stored limit
  // shown again.
  if (f == limit) return;
  if (f <= 1) {
    WoWFriqLimtTxt[Index]->SetText(QString::number(limit));
    return;
  }
  SwitchOnAndStore([&limit, f] { limit = f; });
}

void WowEffect::WoWFriqUpDn_Step(int Index) {
  const int sign = Index == 0 ? 1 : -1;
  for (TransDisplay* field : WoWFriqLimtTxt) {
    const double value = RoundEven(Val(field->Text().toStdString()));
    // Each limit moves by 5% of itself, at least 1: 2000 goes up by 100 to 2100, but comes down by
    // 105 to 1995.
    double step = RoundEven(value * 0.05);
    if (step == 0) step = 1;
    field->SetText(QString::number(value + sign * step, 'f', 0));
  }
  ValidateFreqLimit(0);
  ValidateFreqLimit(1);
}

int32_t WowEffect::EntryAt(float X) {
  return CLng(X + 1.0);
}

// Row 30 gives 100 - 30 = 70; row 100 gives 0, which OnGraph refuses, so drawing cannot set an
// entry back to 0.
int32_t WowEffect::ValueAt(float Y) {
  return CLng(100.0 - Y);
}

void WowEffect::DrawGraph() {
  VolGrphpic->Cls();
  for (int32_t x = 1; x <= WowEffectType::GraphUpper; ++x) {
    VolGrphpic->SetPoint(x - 1, 100 - BoxEffect.Graph[x], kBoxRed);
  }
}

// X and Y must already lie on the graph, since nothing is checked here; the mouse handlers come
// through PlotIfOnGraph.
void WowEffect::PlotGraphPoint(int32_t X, int32_t Y) {
  VolGrphpic->DrawLine(X - 1, 0, X - 1, 101, VolGrphpic->BackColor());
  VolGrphpic->SetPoint(X - 1, 100 - Y, kBoxRed);
  BoxEffect.Graph[X] = Y;
  ReportChange();
}

void WowEffect::PlotIfOnGraph(int32_t x, int32_t v) {
  if (OnGraph(x, v)) PlotGraphPoint(x, v);
}

void WowEffect::VolGrphpic_MouseDown(int16_t Button, int16_t, float X, float Y) {
  if (Button != 1) return;
  const int32_t x = EntryAt(X);
  const int32_t v = ValueAt(Y);
  IsDrawing = true;
  // Remembered even when the point is off the graph, so a stroke begun at value 0 still joins up
  // with the next position.
  LastX = x;
  LastY = v;
  PlotIfOnGraph(x, v);
}

void WowEffect::VolGrphpic_MouseMove(int16_t, int16_t, float X, float Y) {
  StatusBar_ShowTip("Volume/Freq. Graph - Use left mouse to draw");
  const int32_t x = EntryAt(X);
  const int32_t v = ValueAt(Y);
  if (IsDrawing) {
    // Every column or row between the last point and this one gets its point.
    const int32_t dx = x - LastX;
    const int32_t dy = v - LastY;
    // The longer direction is walked in steps of one, so the stroke has no gaps. From entry 10,
    // value 50 to entry 13, value 51, entries 10 to 13 get 50, 50, 51, 51. The divisor dx cannot
    // be 0 in this branch.
    if (std::abs(dx) > std::abs(dy)) {
      const int32_t step = dx > 0 ? 1 : -1;
      for (int32_t c = LastX; c != x + step; c += step) {
        PlotIfOnGraph(c, CLng(static_cast<double>(c - LastX) / dx * dy + LastY));
      }
    } else if (dy != 0) {
      const int32_t step = dy > 0 ? 1 : -1;
      // In a steep stroke several rows can fall on one entry; each plot replaces the one before,
      // so the entry keeps the last.
      for (int32_t r = LastY; r != v + step; r += step) {
        PlotIfOnGraph(CLng(static_cast<double>(r - LastY) / dy * dx + LastX), r);
      }
    }
    LastX = x;
    LastY = v;
  }
  if (OnGraph(x, v)) Display_Lbl->setText(QString("%1 , %2").arg(x).arg(v));
}

}  // namespace songloom
