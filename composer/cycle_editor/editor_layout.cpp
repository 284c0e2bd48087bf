// The music-cycle editor's layout: the fixed parts placed at load, the rows stretched on every
// resize, the pattern area fitted to the height, the grid's scroll ranges and "Show more".
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "composer/cycle_editor/editor_settings.h"
#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/shell/picture_button.h"
#include "composer/skin/super_label.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"

namespace songloom {

void TrackSrcFrm::PlaceFixedParts() {
  // Pictures 1 and 3 share the places of 0 and 2, so each pair occupies one spot.
  PatternBtnPic[1]->move(PatternBtnPic[0]->pos());
  PatternBtnPic[3]->move(PatternBtnPic[2]->pos());
  TunPropPic1->move(27, TunPropPic1->y());
  TunPropPic2->move(27, TunPropPic2->y());
  TunDurFrame2->move(TunDurFrame2->x(), TunDurFrame1->y());
  TunPlayPointerShp->resize(TunPlayPointerShp->width(), TunDisplayPic->height());
  // One pixel wide at x -2, the pointer starts out of sight beyond the display's left edge.
  WavPlayPointerShp->setGeometry(-2, 0, 1, WavDisplayPic->height());
  TunFramHScroll->move(0, TunFramHScroll->y());
  TunFramVScroll->move(TunFramVScroll->x(), 0);

  Heading2Lbl->move(0, 0);
  // y runs down the window as the lower edge of what is placed so far: the upper heading, the
  // output display, the second heading, then the pattern area. A part whose height changes has to
  // do so before this point, or those below it land wrongly.
  int y = Heading2Lbl->height();
  TunLeftFramPic->move(0, y);
  TunDisplayPic->move(TunLeftFramPic->width(), y);
  y += TunDisplayPic->height();
  HeadingLbl->move(0, y);
  PosTimeLbl->move(TunPropPic->width(), y);
  y += HeadingLbl->height();
  TunPropPic->move(TunPropPic->x(), y);
  TunFramPic->move(TunFramPic->x(), y);
  ButtonFramPic->move(TunPropPic->width() / 2, ButtonFramPic->y());

  TunDeleteBtn->move(26, TunDeleteBtn->y());
  PatternFramPic->move(25, PatternFramPic->y());
  TunPlayBtn[0]->move(125, TunPlayBtn[0]->y());
  TunStopBtn[0]->move(TunPlayBtn[0]->width() + 125, TunStopBtn[0]->y());
  TunMuteBtn->move(167, TunMuteBtn->y());

  TunFramPic->move(TunLeftFramPic->x() + TunLeftFramPic->width(), TunFramPic->y());
  // Takes its x from TunFramPic, which the line above has just set, so the output wave and the
  // pattern rows start at the same left edge.
  TunDisplayPic->move(TunFramPic->x(), TunDisplayPic->y());
  // One click on the bar's arrow moves the patterns by exactly one row.
  TunFramVScroll->setSingleStep(kRowPitch);
}

void TrackSrcFrm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

void TrackSrcFrm::Form_Resize() {
  // While the form is being filled, or the window is minimised, the sizes are not the ones to lay
  // out for, so nothing is moved or drawn.
  if (FormFilling || isMinimized()) return;
  const int32_t SW = width();
  const int32_t L = TunLeftFramPic->width();
  int32_t HW = SW;
  int32_t GW = 0;
  switch (Track().Kind) {
    case TrackKind_SingleFile:
      HW = std::max(SW, 150);
      GW = SW;
      break;
    case TrackKind_BarCycle:
    case TrackKind_StepCycle:
      // The headings span the left panel as well, the pattern area does not. With L 120 and a
      // window 200 wide, HW is 270 and GW is 80, which the minimum below raises to 150, so both
      // end at the same right edge.
      HW = std::max(SW, L + 150);
      GW = SW - L;
      break;
    default:
      break;
  }
  GW = std::max(GW, 150);
  Heading2Lbl->resize(HW, Heading2Lbl->height());
  HeadingLbl->resize(HW, HeadingLbl->height());
  TunFramPic->resize(GW, TunFramPic->height());
  TunDisplayPic->resize(GW, TunDisplayPic->height());
  ButtonFramPic->move(width() - ButtonFramPic->width(), ButtonFramPic->y());

  QFrame* box = ZoomFlotFramPic[1];
  // Keeps the zoom box inside the wave display. The left edge is tested last: if the box is wider
  // than the display, most is negative and the box ends at 0.
  const int most = WavDisplayPic->width() - box->width();
  if (box->x() > most) box->move(most, box->y());
  if (box->x() < 0) box->move(0, box->y());

  // Has to follow the resizing above, because the horizontal range is worked out from TunFramPic's
  // new width. The drawing comes last, once the scroll offsets and panel heights are settled.
  ScrollBars_Adjust();
  Panels_Arrange();
  Tune_DrawAll();
  Track_DrawOutputWave();
}

void TrackSrcFrm::Panels_Arrange() {
  const int32_t fixed = HeadingLbl->height() + TunLeftFramPic->height() + Heading2Lbl->height() +
                        ButtonFramPic->height();
  // The pattern area takes what the fixed bars leave. With bars of 350, a window 600 high gives
  // 250; one 380 high would give 30 and gets 50, which pushes the button bar past the window's
  // lower edge.
  const int32_t H = std::max(height() - fixed, 50);
  TunPropPic->resize(TunPropPic->width(), H);
  TunFramPic->resize(TunFramPic->width(), H);
  ButtonFramPic->move(ButtonFramPic->x(), TunPropPic->y() + H);
}

void TrackSrcFrm::ScrollBars_Adjust() {
  // Changing a maximum can change a bar's value. The flag makes both scroll handlers return at
  // once, so no drawing happens while the ranges are half set.
  ScrollFilling = true;
  const TrackType& track = Track();
  const ScrollRange range =
      HorizontalRange(track, TunFramPic->width(), TunFramPic->width() - TunFramVScroll->width());
  // Remembered because setMaximum cuts the value to the new range without a word to this method;
  // comparing afterwards shows whether the rows must move.
  const int before = TunFramHScroll->value();
  TunFramHScroll->setMaximum(range.Maximum);
  TunFramHScroll->setSingleStep(range.Step);
  // A shorter range pulls the bar back; the rows follow it, as they do the vertical bar.
  if (TunFramHScroll->value() != before) PatRowLeft = kRowLeftUnscrolled - TunFramHScroll->value();

  int32_t rows = 0;
  if (track.Kind == TrackKind_SingleFile) rows = kRowPitch;
  if (track.Kind == TrackKind_BarCycle || track.Kind == TrackKind_StepCycle) {
    rows = kRowPitch * track.TuneCount;
  }
  // What does not fit: the rows and extra heights, less the view above the horizontal bar. Rows of
  // 400 in a view of 300 with a bar of 20, and extras of 30, give 150. When everything fits the
  // result can be negative, and the maximum becomes 1.
  const int32_t vertical = rows - (TunFramPic->height() - TunFramHScroll->height()) +
                           CurPatExtraHeight + PatternFramPic->height();
  TunFramVScroll->setMaximum(std::max(1, vertical));
  if (TunFramVScroll->value() > TunFramVScroll->maximum()) {
    TunFramVScroll->setValue(TunFramVScroll->maximum());
  }
  // Set here because the handler is muted. A value of 0 puts the first row at 6, a value of 50 at
  // -44.
  PatRowTop = 6 - TunFramVScroll->value();
  ScrollFilling = false;
}

void TrackSrcFrm::TunFramHScroll_Change() {
  if (ScrollFilling) return;
  PatRowLeft = kRowLeftUnscrolled - TunFramHScroll->value();
  Tune_DrawAll();
}

void TrackSrcFrm::TunFramVScroll_Change() {
  if (ScrollFilling) return;
  PatRowTop = 6 - TunFramVScroll->value();
  Tune_DrawAll();
}

void TrackSrcFrm::MorePatPropChk_Click() {
  if (MorePatPropChk->isChecked()) {
    // The second property panel shows only together with the first. isVisibleTo ignores whether
    // the window itself is showing, so the answer also holds before it opens.
    TunPropPic2->setVisible(TunPropPic1->isVisibleTo(this));
  } else {
    TunPropPic2->hide();
  }
  WriteAppIni(kTrkSrcSection, "Show more", MorePatPropChk->isChecked() ? "1" : "0");
}

}  // namespace songloom
