// EqalizerEffect: the equaliser's box.
#include "composer/effects/eqalizer_effect.h"

#include <QApplication>
#include <QClipboard>
#include <cmath>

#include "composer/effects/spin_field.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/trans_display.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

namespace {

// Shows one equaliser as a row of bands and turns mouse clicks, a typed or stepped band count,
// menu operations and pasted text into changes of BoxEffect. Those paths write the levels first
// and then go through ReportLevels, which redraws the picture and reports the change. Drawing
// stores the width of a band in BandWidth, and the mouse handlers divide by it to find the band,
// so they rely on the last drawing. Levels are numbered from 1 to BandCount, so the array and the
// count have to change together.
constexpr const char* kClipboardTitle = "Equalizer Copy Paste Error";
constexpr const char* kClipboardField = "Equalizer List";

// A quotient whose divisor is 0 (a preset over one band) counts as 0.
double Ratio(double a, double b) {
  return b == 0 ? 0.0 : a / b;
}

// The field of a clipboard text; one beyond the text is "Subscript out of range".
const std::string& Field(const std::vector<std::string>& fields, size_t i) {
  // Throwing lets the catch block of PasteFromClipboard report a text that is too short:
  // "Equalizer List" alone has a field 0 but no field 1 for the count.
  if (i >= fields.size()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return fields[i];
}

}  // namespace

// Three bands at 50, 0 and -50 give "Equalizer List,3,50,0,-50". PasteFromClipboard expects this
// same order, so the two must change together.
std::string EqualizerClipboardText(const EqualizerEffectType& effect) {
  std::string text = kClipboardField;
  text += "," + std::to_string(effect.BandCount);
  for (int32_t i = 1; i <= effect.BandCount; ++i) text += "," + std::to_string(effect.Levels[i]);
  return text;
}

EqalizerEffect::EqalizerEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips, "Use this to make the Equalizer ON/OFF") {
  EqalizPic = new PictureBox(this, kBoxWhite);
  EqalizPic->setGeometry(16, 36, 400, 103);
  EqalizPic->Cls();
  connect(EqalizPic, &PictureBox::MouseDown, this, &EqalizerEffect::EqalizPic_MouseDown);
  connect(EqalizPic, &PictureBox::MouseMove, this, &EqalizerEffect::EqalizPic_MouseMove);

  const char* design_texts[] = {"1", "100%"};
  for (int i = 0; i < 2; ++i) {
    DisplayLbl[i] = BoxLabel(design_texts[i], QRect(16 + 50 * i, 19, 48, 14), false);
  }
  Label1 = BoxLabel("No of Bands:", QRect(12, 145, 78, 14), true);

  NoofBand_Txt = NewSpinField(this, QRect(90, 143, 36, 18), "", "Set the number of bands here.",
                              [this] { ValidateBandCount(); });
  const char* spin_tips[] = {"Increase the number of bands.", "Decrease the number of bands."};
  for (int i = 0; i < 2; ++i) {
    NoofBand_Up[i] =
        NewSpinButton(this, QPoint(128, 141), i, spin_tips[i], [this, i] { NoofBand_Step(i); });
  }

  EqualizerMnu = new QMenu("Equalizer", this);
  EqualizerNameMnu = EqualizerMnu->addAction("[Equalizer menu]");
  EqualizerMnu->addSeparator();
  EqalizSetFromMotherMnu = EqualizerMnu->addMenu("Set From Style");
  // This item has no handler. It fills the submenu until the first right click, and its visibility
  // tells EqualizSetStyle whether the presets still have to be made.
  EqalizSetFromMnu[0] = EqalizSetFromMotherMnu->addAction("V - Middle");
  for (int k = 1; k <= 4; ++k) EqalizSetFromMnu[k] = nullptr;
  const auto operation_item = [this](const char* caption, int16_t operation) {
    QAction* item = EqualizerMnu->addAction(caption);
    connect(item, &QAction::triggered, this, [this, operation] {
      // EqualizSetStyle takes its arguments by non-const reference and the captured value is const
      // inside the lambda, so each call passes fresh local copies.
      int32_t mode = 2;
      int16_t op = operation;
      EqualizSetStyle(mode, op);
    });
    return item;
  };
  EqalizAllZeroMnu = operation_item("Set All Zero", 5);
  EqalizReverseMnu = operation_item("Reverse", 7);
  EqalizInvertMnu = operation_item("Invert", 8);
  EqualizerMnu->addSeparator();
  // Index 0 stays null so that the subscripts match the header's numbering, 1 Copy and 2 Paste.
  EqalizCopyPasteMnu[0] = nullptr;
  EqalizCopyPasteMnu[1] = EqualizerMnu->addAction("Copy");
  EqalizCopyPasteMnu[2] = EqualizerMnu->addAction("Paste");
  connect(EqalizCopyPasteMnu[1], &QAction::triggered, this, [this] { CopyToClipboard(); });
  connect(EqalizCopyPasteMnu[2], &QAction::triggered, this, [this] { PasteFromClipboard(); });
}

// Brings the field and the picture in line with BoxEffect. It goes to DrawBands and not to
// ReportLevels, because showing an effect does not change it.
void EqalizerEffect::ShowContent() {
  NoofBand_Txt->SetText(QString::number(BoxEffect.BandCount));
  DrawBands();
}

void EqalizerEffect::DrawBands() {
  EqalizPic->Cls();
  const int h = EqalizPic->height();
  const int32_t count = BoxEffect.BandCount;
  // The width keeps its fraction, 57.14 for 7 bands on 400 pixels. Each left edge is rounded from
  // the full product, so rounding errors do not add up from band to band.
  BandWidth = static_cast<double>(EqalizPic->width()) / count;
  const auto band_left = [this](int32_t i) { return CLng(BandWidth * (i - 1)); };
  for (int32_t i = 1; i <= count; ++i) {
    const int x1 = band_left(i);
    EqalizPic->FillBox(x1, 0, CLng(BandWidth + x1), h, i % 2 == 1 ? kBoxWhite : kBoxLightGrey);
  }
  // The line marks level 0. It must follow the band backgrounds, which would cover it, and the
  // level marks come in a second loop so that they lie on top of both.
  EqalizPic->DrawLine(0, 51, EqalizPic->width(), 51, kBoxGrey);
  for (int32_t i = 1; i <= count; ++i) {
    const int x1 = band_left(i);
    const int y = 51 - BoxEffect.Levels[i];
    EqalizPic->FillBox(x1, y - 1, CLng(BandWidth + x1), y + 1, kBoxRed);
  }
}

// With 8 bands on 400 pixels a band is 50 wide, so X = 120 gives 120 / 50 + 0.5 = 2.9, which
// rounds to band 3 (100 to 150). The limits keep an X at or beyond the edges on an existing band,
// since callers use the result as a subscript of Levels.
int32_t EqalizerEffect::BandAt(float X) const {
  double band = RoundEven(X / BandWidth + 0.5);
  if (band < 1) band = 1;
  if (band > BoxEffect.BandCount) band = BoxEffect.BandCount;
  return static_cast<int32_t>(band);
}

// Turns the drawing rule y = 51 - level around: Y = 1 gives 50, Y = 51 gives 0 and Y = 101 gives
// -50.
int32_t EqalizerEffect::LevelAt(float Y) {
  const double level = RoundEven(51.0 - Y);
  if (level > 50) return 50;
  if (level < -50) return -51;
  return static_cast<int32_t>(level);
}

void EqalizerEffect::ReportLevels() {
  DrawBands();
  ReportChange();
}

void EqalizerEffect::EqalizPic_MouseDown(int16_t Button, int16_t, float X, float Y) {
  if (Button == 1) {
    int32_t& level = BoxEffect.Levels[BandAt(X)];
    const int32_t pointed = LevelAt(Y);
    // A click on the level already set ends here, without a redraw or a reported change.
    if (level == pointed) return;
    level = pointed;
    ReportLevels();
  } else if (Button == 2) {
    // The presets have to exist before the menu opens. Mode 1 returns at once on later right
    // clicks, so asking for them each time adds no duplicates.
    int32_t mode = 1;
    int16_t operation = 0;
    EqualizSetStyle(mode, operation);
    EqualizerMnu->exec(EqalizPic->mapToGlobal(QPointF(X, Y)).toPoint());
  }
}

void EqalizerEffect::EqalizPic_MouseMove(int16_t, int16_t, float X, float Y) {
  StatusBar_ShowTip("Click here to set the volume of each band. Right click for menu.");
  const int32_t band = BandAt(X);
  const int32_t level = LevelAt(Y);
  DisplayLbl[0]->setText(QString::number(band));
  QFont font = DisplayLbl[1]->font();
  // Bold type means that the band already stands at the level under the mouse, so a click there
  // would change nothing.
  font.setBold(BoxEffect.Levels[band] == level);
  DisplayLbl[1]->setFont(font);
  // Level 0 reads as 100%, level 10 as 134% and level 50 as 438%.
  DisplayLbl[1]->setText(QString::number(CLng(std::pow(1.03, level) * 100)) + "%");
  // repaint draws the labels at once instead of waiting for the event loop, so they keep up with
  // the mouse.
  DisplayLbl[0]->repaint();
  DisplayLbl[1]->repaint();
}

void EqalizerEffect::EqualizSetStyle(int32_t& Mode, int16_t& Operation) {
  if (Mode == 1) {
    if (!EqalizSetFromMnu[0]->isVisible()) return;
    const char* presets[] = {"", "\"V\" - Middle", "\"A\" - Middle", "Increasing Straight",
                             "Decreasing Straight"};
    for (int16_t k = 1; k <= 4; ++k) {
      EqalizSetFromMnu[k] = EqalizSetFromMotherMnu->addAction(presets[k]);
      // k is captured by value, so each item keeps its own preset number after the loop has moved
      // on.
      connect(EqalizSetFromMnu[k], &QAction::triggered, this, [this, k] {
        int32_t mode = 2;
        int16_t operation = k;
        EqualizSetStyle(mode, operation);
      });
    }
    // Hiding the placeholder also marks the presets as made, which the test at the top of Mode 1
    // relies on.
    EqalizSetFromMnu[0]->setVisible(false);
    return;
  }
  if (Mode != 2) return;
  auto& levels = BoxEffect.Levels;
  const int32_t n = BoxEffect.BandCount;
  // h is the band where the V turns and m the number of bands from h to the end, with h counted in
  // both halves. For 5 bands both are 3.
  const int32_t h = CLng(n / 2.0 + 0.5);
  const int32_t m = n - h + 1;
  switch (Operation) {
    case 1:
    case 2: {
      // The V shape; the A shape is its mirror image.
      const int32_t sign = Operation == 1 ? 1 : -1;
      // With 5 bands the first half runs 50, 0, -50 and the second -50, 0, 50, which makes 50, 0,
      // -50, 0, 50. Band h is written twice with the same value.
      for (int32_t i = 1; i <= h; ++i) levels[i] = CLng(sign * (50 - Ratio(i - 1, h - 1) * 100));
      // With 2 bands h is already the last band, so the first half alone fills the set with 50 and
      // -50.
      if (h < n) {
        for (int32_t i = h; i <= n; ++i) {
          levels[i] = CLng(sign * (Ratio(i - h, m - 1) * 100 - 50));
        }
      }
      break;
    }
    case 3:
    case 4: {
      const int32_t sign = Operation == 3 ? 1 : -1;
      // Five bands get -50, -25, 0, 25 and 50 for the increasing preset, and the same values with
      // opposite signs for the decreasing one.
      for (int32_t i = 1; i <= n; ++i) levels[i] = CLng(sign * (Ratio(i - 1, n - 1) * 100 - 50));
      break;
    }
    case 5:
      for (int32_t i = 1; i <= n; ++i) levels[i] = 0;
      break;
    case 7:
      // Integer division stops the swaps before the middle, so the middle band of an odd count
      // keeps its level.
      for (int32_t i = 1; i <= n / 2; ++i) std::swap(levels[i], levels[n - i + 1]);
      break;
    case 8:
      for (int32_t i = 1; i <= n; ++i) levels[i] = -levels[i];
      break;
    default:
      break;
  }
  ReportLevels();
}

// A count outside 2..50 is refused and the stored one is put back in the field. An unchanged count
// returns before anything is resized or reported.
void EqalizerEffect::ValidateBandCount() {
  const double n = RoundEven(Val(NoofBand_Txt->Text().toStdString()));
  if (n < 2 || n > 50) {
    NoofBand_Txt->SetText(QString::number(BoxEffect.BandCount));
    return;
  }
  if (n == BoxEffect.BandCount) return;
  BoxEffect.BandCount = static_cast<int32_t>(n);
  // DrawBands and BandAt go as far as BandCount, so the array must be resized before ReportLevels
  // draws from it.
  BoxEffect.Levels.RedimPreserve(BoxEffect.BandCount);
  ReportLevels();
}

// Steps from the text in the field, not from the stored count, so a number typed but not yet
// entered counts too. The limits are left to ValidateBandCount: a step up from 50 writes 51, which
// is refused and replaced by 50.
void EqalizerEffect::NoofBand_Step(int Index) {
  const double n = RoundEven(Val(NoofBand_Txt->Text().toStdString()));
  NoofBand_Txt->SetText(QString::number(n + (Index == 0 ? 1 : -1), 'f', 0));
  ValidateBandCount();
}

void EqalizerEffect::CopyToClipboard() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(EqualizerClipboardText(BoxEffect)));
}

// The levels are built in a local array, and BoxEffect is touched only after the whole text has
// been read. An AppError on the way shows its message and leaves the effect as it was.
void EqalizerEffect::PasteFromClipboard() {
  try {
    const std::vector<std::string> fields =
        Split(QApplication::clipboard()->text().toStdString(), ',');
    if (Field(fields, 0) != kClipboardField) {
      ShowMessage("Equalizer Values not found in Clip Board", kClipboardTitle);
      return;
    }
    const int32_t n = CLng(Val(Field(fields, 1)));
    if (n < 2 || n > 50) {
      ShowMessage("Invalid Equalizer Values found in Clip Board", kClipboardTitle);
      return;
    }
    NumberedArray<int32_t> levels(n);
    for (int32_t i = 1; i <= n; ++i) {
      const size_t field = static_cast<size_t>(i) + 1;
      // Level i is in field i + 1, behind the title and the count. Missing levels become 0, so
      // "Equalizer List,3,10" gives 10, 0, 0.
      const int32_t level = field < fields.size() ? CLng(Val(fields[field])) : 0;
      // A level outside -50..50 becomes 0 and is not moved to the nearest limit, so 60 is read as
      // 0.
      levels[i] = level < -50 || level > 50 ? 0 : level;
    }
    BoxEffect.Levels = std::move(levels);
    BoxEffect.BandCount = n;
    NoofBand_Txt->SetText(QString::number(n));
    ReportLevels();
  } catch (const AppError& error) {
    ShowMessage(error.Description, kClipboardTitle);
  }
}

}  // namespace songloom
