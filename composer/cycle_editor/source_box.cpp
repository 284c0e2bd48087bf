// The source box: a floating box over the editor showing the waveform of the property box's
// note. It is moved by dragging inside it, sized by dragging its corner image and closed by its
// close image, all in the window's pixels.
//
//   ┌──────────────────────────── SrcFramCloseBtnImg ┐
//   │ WavDisplayPic (the zoom box floats over it)     │
//   │                                SrcFramSizeImg ◢ │
//   └─────────────────────────────────────────────────┘
#include <QCheckBox>
#include <QScrollBar>

#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/pop_up_frame.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/shell/shell_routines.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

constexpr int32_t kLeastSide = 100;  // the box is never narrower or lower
constexpr int32_t kMargin = 2;       // between the box's edges and its pictures
constexpr int32_t kViewTop = 16;     // the waveform view's top, under the close image

// A side of the box after the pointer moved `travel` from where the corner was pressed: no
// more than the room to the window's edge, and then at least the least side.
int32_t SizedSide(int32_t side, float travel, int32_t room) {
  int32_t sized = platform::CLng(side + travel);
  if (room < sized) sized = room;
  return sized < kLeastSide ? kLeastSide : sized;
}

}  // namespace

void TrackSrcFrm::BuildSourceBox() {
  SrcFramCloseBtnImg = new PictureLabel(SrcFramPic);
  SrcFramCloseBtnImg->setPixmap(
      QPixmap::fromImage(DesignPicture(picture_folder_, "CloseBtnImg", 12, 12)));
  SrcFramCloseBtnImg->resize(12, 12);
  SrcFramCloseBtnImg->setToolTip("Close");
  SrcFramSizeImg = new PictureBox(SrcFramPic);
  SrcFramSizeImg->SetPicture(DesignPicture(picture_folder_, "SrcFramSizeImg", 12, 12));
  SrcFramSizeImg->setCursor(Qt::SizeFDiagCursor);
  SrcFramSizeImg->setToolTip("Size");
}

void TrackSrcFrm::ConnectSourceBox() {
  connect(SrcFramPic, &PopUpFrame::MouseDown, this,
          [this](int16_t, int16_t, float X, float Y) { PopBox_DragStart(X, Y); });
  connect(SrcFramPic, &PopUpFrame::MouseMove, this,
          [this](int16_t, int16_t, float X, float Y) { PopBox_DragMove(*SrcFramPic, X, Y); });
  connect(SrcFramPic, &PopUpFrame::MouseUp, this, [this] { PopBox_DragEnd(); });
  connect(SrcFramSizeImg, &PictureBox::MouseDown, this, &TrackSrcFrm::SrcFramSizeImg_MouseDown);
  connect(SrcFramSizeImg, &PictureBox::MouseMove, this, &TrackSrcFrm::SrcFramSizeImg_MouseMove);
  connect(SrcFramSizeImg, &PictureBox::MouseUp, this, &TrackSrcFrm::SrcFramSizeImg_MouseUp);
  connect(SrcFramCloseBtnImg, &PictureLabel::Click, this, [this] { SrcFramCloseBtnImg_Click(); });
}

void TrackSrcFrm::SrcFramPic_Resize() {
  const int32_t W = SrcFramPic->width();
  const int32_t H = SrcFramPic->height();
  SrcFramCloseBtnImg->move(W - SrcFramCloseBtnImg->width() - kMargin, kMargin);
  SrcFramSizeImg->move(W - SrcFramSizeImg->width() - kMargin,
                       H - SrcFramSizeImg->height() - kMargin);
  WavDisplayPic->setGeometry(kMargin, kViewTop, W - 4, H - kViewTop - SrcFramSizeImg->height());
  SrcFramSizeImg->raise();
  ZoomFlotFramPic[1]->raise();
}

void TrackSrcFrm::SrcFramPic_Place() {
  // The grid's drawing area, inside its scroll bars, holds none of the window's buttons.
  QRect grid = TunFramPic->geometry();
  if (TunFramVScroll->isVisibleTo(this)) grid.setRight(grid.right() - TunFramVScroll->width());
  if (TunFramHScroll->isVisibleTo(this)) grid.setBottom(grid.bottom() - TunFramHScroll->height());
  const QSize size = SrcFramPic->size();
  // A window too small for that: at its top, over the output view, clear of the grid's scroll
  // bar.
  QRect place(QPoint(grid.right() - size.width() + 1, 0), size);
  const QWidget* box = PopSliderPic[1];
  if (box->isVisibleTo(this)) {
    const QRect b = box->geometry();
    // Beside the box as near its edge as the grid lets it lie.
    const int32_t top = grid.top() + HeldInside(b.top() - grid.top(), size.height(), grid.height());
    const int32_t left =
        grid.left() + HeldInside(b.left() - grid.left(), size.width(), grid.width());
    const QRect sides[] = {
        {b.right() + 1, top, size.width(), size.height()},
        {b.left() - size.width(), top, size.width(), size.height()},
        {left, b.bottom() + 1, size.width(), size.height()},
        {left, b.top() - size.height(), size.width(), size.height()},
    };
    for (const QRect& side : sides) {
      if (grid.contains(side) && !side.intersects(b)) {
        place = side;
        break;
      }
    }
  }
  SrcFramPic->move(HeldInside(place.x(), size.width(), width()),
                   HeldInside(place.y(), size.height(), height()));
}

void TrackSrcFrm::SrcFramSizeImg_MouseDown(int16_t, int16_t, float X, float Y) {
  SrcFramSizing = true;
  SrcFramSizeX = platform::CLng(X);
  SrcFramSizeY = platform::CLng(Y);
}

void TrackSrcFrm::SrcFramSizeImg_MouseMove(int16_t, int16_t, float X, float Y) {
  StatusBar_ShowTip("Drag the corner to size this box.");
  if (!SrcFramSizing) return;
  const int32_t w = SizedSide(SrcFramPic->width(), X - SrcFramSizeX, width() - SrcFramPic->x());
  const int32_t h = SizedSide(SrcFramPic->height(), Y - SrcFramSizeY, height() - SrcFramPic->y());
  SrcFramPic->resize(w, h);
  SrcFramPic_Resize();
}

void TrackSrcFrm::SrcFramSizeImg_MouseUp(int16_t, int16_t, float, float) {
  if (!SrcFramSizing) return;
  SrcFramSizing = false;
  WavPlayPointerShp->setGeometry(-2, 0, WavPlayPointerShp->width(), WavDisplayPic->height());
  Note_DrawWave();
}

void TrackSrcFrm::SrcFramCloseBtnImg_Click() {
  SrcFramPic->hide();
  TunBlkViewChk->setChecked(false);
}

}  // namespace songloom
