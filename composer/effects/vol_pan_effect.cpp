// VolPanEffect: the volume-and-pan envelope's box.
#include "composer/effects/vol_pan_effect.h"

#include <cmath>

#include "composer/shell/shell_routines.h"
#include "platform/numbers.h"

namespace songloom {

namespace {

// Draws a volume-and-pan envelope on three strips and lets the mouse add, remove and adjust its
// columns. A mouse event's x becomes a position through VolPanPosition and then a column index
// through ColumnAt; a press changes BoxEffect, redraws the strips and reports the change, while a
// move only updates the labels and the cursor. Columns are numbered from 1 and must stay in
// ascending order of position, because the curves join neighbours and the first and last columns
// count as the ends.
constexpr BgrColor kBlue = 0xFF0000;

constexpr int kStripLeft = 16;
constexpr int kStripWidth = 400;

constexpr const char* kStripTips[] = {
    "Click on this scale to add a new column to set value at that position.",
    "Click on white column to set the volume at that position.",
    "Click on white column to set the pan(side) at that position.",
};

// The volume step a height on the volume strip sets: above 50 is 50, below -50 is -51.
int32_t LimitedVolume(double v) {
  if (v > 50) return 50;
  if (v < -50) return -51;
  return static_cast<int32_t>(v);
}

QString PanText(int32_t pan) {
  if (pan <= -10) return "-10(Left)";
  if (pan >= 10) return "10(Right)";
  return QString::number(pan);
}

}  // namespace

// X = 41 gives (41 - 1) / 4 + 1 = 11, the position whose column is drawn from x 40.
int32_t VolPanPosition(float X) {
  double pos = RoundEven((X - 1.0) / 4.0 + 1.0);
  if (pos < 0) pos = 0;
  if (pos > 100) pos = 100;
  return static_cast<int32_t>(pos);
}

// The step of 20 that a new column gets reads as 102%: 1.08 ^ 45 is about 31.9, and 20 + 50 is
// added.
int32_t VolPanPercent(int32_t volume) {
  return CLng(std::pow(1.08, volume + 25) + volume + 50);
}

VolPanEffect::VolPanEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips,
                  "Use this to make the Volume and Pan modifying ON/OFF") {
  const char* captions[] = {"X/Time: (%)", "(Select / UnSelect Points here to draw)",
                            "Volume:", "Pan:"};
  const QRect caption_places[] = {
      {4, 18, 80, 14}, {150, 18, 260, 14}, {4, 48, 50, 14}, {4, 168, 50, 14}};
  for (int i = 0; i < 4; ++i) {
    Label1[i] = BoxLabel(captions[i], caption_places[i], true);
  }
  const char* design_texts[] = {"100", "100%", "-10(Left)"};
  const QRect display_places[] = {{86, 18, 40, 14}, {60, 48, 60, 14}, {60, 168, 70, 14}};
  for (int i = 0; i < 3; ++i) {
    DisplayLbl[i] = BoxLabel(design_texts[i], display_places[i], false);
  }
  const QRect strip_places[] = {{kStripLeft, 34, kStripWidth, 10},
                                {kStripLeft, 64, kStripWidth, 103},
                                {kStripLeft, 184, kStripWidth, 43}};
  for (int i = 0; i < 3; ++i) {
    CompenPic[i] = new PictureBox(this, i == 0 ? kBoxLightGrey : kBoxGrey);
    CompenPic[i]->setGeometry(strip_places[i]);
    CompenPic[i]->Cls();
    // i is captured by value, so one pair of handlers serves all three strips and still knows
    // which one was used.
    connect(CompenPic[i], &PictureBox::MouseDown, this,
            [this, i](int16_t Button, int16_t Shift, float X, float Y) {
              CompenPic_MouseDown(i, Button, Shift, X, Y);
            });
    connect(CompenPic[i], &PictureBox::MouseMove, this,
            [this, i](int16_t Button, int16_t Shift, float X, float Y) {
              CompenPic_MouseMove(i, Button, Shift, X, Y);
            });
  }
}

// Passes over the columns swap neighbours until one pass makes no swap. A column appended to a
// sorted list moves one place forward per pass. Equal positions are not swapped and keep their
// order, and a count of 0 or 1 compares nothing.
void VolPanEffect::SortColumns(NumberedArray<VolPanColumnType>& Columns, int32_t count) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int32_t i = 1; i < count; ++i) {
      if (Columns[i].Position > Columns[i + 1].Position) {
        std::swap(Columns[i], Columns[i + 1]);
        swapped = true;
      }
    }
  }
}

void VolPanEffect::DrawColumns() {
  for (PictureBox* strip : CompenPic) strip->Cls();
  const int h0 = CompenPic[0]->height();
  const int h1 = CompenPic[1]->height();
  const int h2 = CompenPic[2]->height();
  const int32_t count = BoxEffect.ColumnCount;
  const auto& columns = BoxEffect.Columns;
  for (int32_t i = 1; i <= count; ++i) {
    // Position 1 starts at x 0 and position 100 at x 396. The fill to x1 + 3 follows the 4 pixel
    // scale that VolPanPosition reads back.
    const int x1 = (columns[i].Position - 1) * 4;
    const int x2 = x1 + 3;
    // Blue marks the two end columns, which a click on the scale does not remove; the columns
    // between them are red.
    CompenPic[0]->FillBox(x1, 0, x2, h0, i == 1 || i == count ? kBlue : kBoxRed);
    CompenPic[1]->FillBox(x1, 0, x2, h1, kBoxWhite);
    CompenPic[2]->FillBox(x1, 0, x2, h2, kBoxWhite);
  }
  CompenPic[1]->DrawLine(0, 30, kStripWidth, 30, kBoxLightGrey);
  // For the strip's height of 43 this gives 21, the y at which a pan of 0 is drawn.
  const int pan_centre = CLng(h2 / 2.0 - 0.5);
  CompenPic[2]->DrawLine(0, pan_centre, kStripWidth, pan_centre, kBoxLightGrey);
  // Joins each column to the next, so the last one starts no line. The order of the columns
  // matters here: unsorted ones would send the curve backwards.
  for (int32_t i = 1; i < count; ++i) {
    const VolPanColumnType& left = columns[i];
    const VolPanColumnType& right = columns[i + 1];
    const int x1 = (left.Position - 1) * 4 + 2;
    const int x2 = (right.Position - 1) * 4 + 1;
    CompenPic[1]->DrawLine(x1, 51 - left.Volume, x2, 51 - right.Volume, kBoxRed);
    CompenPic[2]->DrawLine(x1, 21 - 2 * left.Pan, x2, 21 - 2 * right.Pan, kBoxRed);
  }
  // The marks get their own loop after the lines, so that no line covers them. A volume of 20
  // stands at y 31 and a pan of 5 at y 11.
  for (int32_t i = 1; i <= count; ++i) {
    const int x1 = (columns[i].Position - 1) * 4;
    const int vy = 51 - columns[i].Volume;
    const int py = 21 - 2 * columns[i].Pan;
    CompenPic[1]->FillBox(x1, vy - 1, x1 + 3, vy + 1, kBoxRed);
    CompenPic[2]->FillBox(x1, py - 1, x1 + 3, py + 1, kBoxRed);
  }
}

int32_t VolPanEffect::ColumnAt(int32_t pos) const {
  for (int32_t i = 1; i <= BoxEffect.ColumnCount; ++i) {
    if (BoxEffect.Columns[i].Position == pos) return i;
  }
  // Columns are numbered from 1, so 0 cannot be mistaken for a real column.
  return 0;
}

void VolPanEffect::CompenPic_MouseDown(int strip, int16_t, int16_t, float X, float Y) {
  const int32_t pos = VolPanPosition(X);
  const int32_t column = ColumnAt(pos);
  // count refers to BoxEffect.ColumnCount itself, so changing it here changes the effect. The
  // array has to be resized along with it.
  int32_t& count = BoxEffect.ColumnCount;
  if (strip == 0 && column == 0) {
    // The new column is appended and then sorted into place. With columns at 1 and 100, a click at
    // X = 201 adds position 51 as column 3, and sorting makes it column 2.
    ++count;
    BoxEffect.Columns.RedimPreserve(count);
    BoxEffect.Columns[count] = {.Position = pos, .Volume = 20, .Pan = 0};
    SortColumns(BoxEffect.Columns, count);
  } else if (column == 0) {
    // The volume and pan strips only adjust columns that exist; a press beside them changes
    // nothing and reports nothing.
    return;
  } else if (strip == 0) {
    // The envelope's two ends stay.
    if (column == 1 || column == count) {
      DrawColumns();
      return;
    }
    // Later columns move down one place over the removed one before the array is shortened, which
    // keeps them in order without another sort.
    for (int32_t i = column; i < count; ++i) BoxEffect.Columns[i] = BoxEffect.Columns[i + 1];
    --count;
    BoxEffect.Columns.RedimPreserve(count);
  } else if (strip == 1) {
    // Y = 31 sets a volume of 20, the reverse of the rule used for drawing.
    BoxEffect.Columns[column].Volume = LimitedVolume(RoundEven(51.0 - Y));
  } else {
    // The pan strip has 2 pixels per pan step, so Y = 11 sets (21 - 11) / 2 = 5.
    BoxEffect.Columns[column].Pan = CLng((21.0 - Y) / 2.0);
  }
  DrawColumns();
  ReportChange();
}

void VolPanEffect::CompenPic_MouseMove(int strip, int16_t, int16_t, float X, float Y) {
  StatusBar_ShowTip(kStripTips[strip]);
  const int32_t pos = VolPanPosition(X);
  DisplayLbl[0]->setText(QString::number(pos));
  DisplayLbl[0]->repaint();
  const int32_t column = ColumnAt(pos);
  const Qt::CursorShape pointer = column == 0 ? Qt::ArrowCursor : Qt::CrossCursor;
  // The cross on the volume and pan strips shows that a column stands at this position and a press
  // there would set its value.
  CompenPic[1]->setCursor(pointer);
  CompenPic[2]->setCursor(pointer);
  if (column == 0) {
    DisplayLbl[1]->clear();
    DisplayLbl[2]->clear();
  } else {
    const VolPanColumnType& shown = BoxEffect.Columns[column];
    // The strip under the mouse shows the value a press would set, while the other label shows the
    // column's stored value. On the position scale both are the stored ones.
    const int32_t volume =
        LimitedVolume(strip == 1 ? RoundEven(51.0 - Y) : static_cast<double>(shown.Volume));
    const int32_t pan = strip == 2 ? CLng((21.0 - Y) / 2.0) : shown.Pan;
    DisplayLbl[1]->setText(QString::number(VolPanPercent(volume)) + "%");
    DisplayLbl[2]->setText(PanText(pan));
  }
  DisplayLbl[1]->repaint();
  DisplayLbl[2]->repaint();
}

}  // namespace songloom
