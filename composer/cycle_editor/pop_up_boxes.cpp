// The editor's pop-up boxes: one placed at a point inside the window, the property box and the
// source box dragged with the mouse, and the source box shown from "View Waveform".
#include <QCheckBox>

#include "composer/cycle_editor/pop_up_frame.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/shell/shell_routines.h"
#include "platform/numbers.h"

namespace songloom {

// Places, shows and drags the pop-up boxes, whose indexes start at 1. ShowPopUpAt hides the open
// ones first, then puts the box's corner at X, Y (mode 0), centres it there (mode 1) or leaves it
// where it was. A drag runs from PopBox_DragStart through PopBox_DragMove to PopBox_DragEnd, with
// one flag and one grab point shared by all boxes.
void TrackSrcFrm::ShowPopUpAt(int32_t X, int32_t Y, int16_t Index, int32_t Mode) {
  if (Index < 1 || Index >= static_cast<int16_t>(PopSliderPic.size())) return;
  QWidget* box = PopSliderPic[Index];
  PopUps_HideAll();
  PatFilling = true;
  int32_t left = box->x();
  int32_t top = box->y();
  if (Mode == 0) {
    left = X;
    top = Y;
  } else if (Mode == 1) {
    left = CLng(X - box->width() / 2.0);
    top = CLng(Y - box->height() / 2.0);
  }
  // In a window 800 wide, a box 320 wide asked for at 600 lands at 480.
  box->move(HeldInside(left, box->width(), width()), HeldInside(top, box->height(), height()));
  PatFilling = false;
  box->show();
  box->raise();
}

void TrackSrcFrm::PopBox_DragStart(float X, float Y) {
  SrcFramDragging = true;
  SrcFramDragX = CLng(X);
  SrcFramDragY = CLng(Y);
}

void TrackSrcFrm::PopBox_DragMove(QWidget& Box, float X, float Y) {
  StatusBar_ShowTip("");
  if (!SrcFramDragging) return;
  // X counts from the box, which moves too, so X less the grab point is the step still to make:
  // grabbed at 10 and now at 14, a box at 100 goes to 104.
  const int32_t left = HeldInside(CLng(Box.x() + (X - SrcFramDragX)), Box.width(), width());
  const int32_t top = HeldInside(CLng(Box.y() + (Y - SrcFramDragY)), Box.height(), height());
  Box.move(left, top);
}

void TrackSrcFrm::PopBox_DragEnd() {
  SrcFramDragging = false;
}

void TrackSrcFrm::PopSliderPic_MouseDown(int16_t Index, int16_t, int16_t, float X, float Y) {
  if (Index < 1 || Index >= static_cast<int16_t>(PopSliderPic.size())) return;
  PopBox_DragStart(X, Y);
}

void TrackSrcFrm::PopSliderPic_MouseMove(int16_t Index, int16_t, int16_t, float X, float Y) {
  if (Index < 1 || Index >= static_cast<int16_t>(PopSliderPic.size())) return;
  PopBox_DragMove(*PopSliderPic[Index], X, Y);
}

void TrackSrcFrm::PopSliderPic_MouseUp(int16_t, int16_t, int16_t, float, float) {
  PopBox_DragEnd();
}

// The source box is placed before it shows, and the wave is drawn even when the tick was taken
// away.
void TrackSrcFrm::TunBlkViewChk_Click() {
  SrcFramPic_Place();
  SrcFramPic->setVisible(TunBlkViewChk->isChecked());
  SrcFramPic->raise();
  Note_DrawWave();
}

void TrackSrcFrm::ConnectPopUpBoxes() {
  // Each lambda copies i, so a box reports its own index after the loop has ended.
  for (int16_t i = 1; i < static_cast<int16_t>(PopSliderPic.size()); ++i) {
    connect(PopSliderPic[i], &PopUpFrame::MouseDown, this,
            [this, i](int16_t Button, int16_t Shift, float X, float Y) {
              PopSliderPic_MouseDown(i, Button, Shift, X, Y);
            });
    connect(PopSliderPic[i], &PopUpFrame::MouseMove, this,
            [this, i](int16_t Button, int16_t Shift, float X, float Y) {
              PopSliderPic_MouseMove(i, Button, Shift, X, Y);
            });
    connect(PopSliderPic[i], &PopUpFrame::MouseUp, this,
            [this, i](int16_t Button, int16_t Shift, float X, float Y) {
              PopSliderPic_MouseUp(i, Button, Shift, X, Y);
            });
  }
  connect(TunBlkViewChk, &QCheckBox::clicked, this, [this] { TunBlkViewChk_Click(); });
  TunBlkViewChk->setMouseTracking(true);
  TunBlkViewChk->setProperty("StatusTip",
                             "View or Hide the waveform of current block/step. Click to see.");
  TunBlkViewChk->installEventFilter(this);
}

}  // namespace songloom
