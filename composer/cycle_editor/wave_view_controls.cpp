// Zoom and pan of the editor's two wave views, the output view of the music cycle and the block
// view in the source box, and the zoom box that carries the block view's zoom buttons.
#include <QLabel>

#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/shell/picture_button.h"
#include "composer/shell/shell_routines.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// The zoom of a button: the output view's ViewBtnPic 0, 1, 4, 5 and the zoom box's 0 to 3.
struct ZoomDesign {
  // The same zoom has a different number in each place: 1:1 is button 4 of the output view but
  // button 2 of the zoom box. ZoomIndex is also the subscript into ZoomBtn and the button's place
  // in the row.
  int16_t ViewIndex;
  int16_t ZoomIndex;
  WaveZoom Zoom;
  const char* Tip;
};

// Clicks, picture names, positions and tips are all driven by this table. A further row would also
// need room in ZoomBtn and in the box width, which is worked out for four buttons.
constexpr ZoomDesign kZooms[] = {
    {.ViewIndex = 0, .ZoomIndex = 0, .Zoom = WaveZoom::In, .Tip = "Zoom in button"},
    {.ViewIndex = 1, .ZoomIndex = 1, .Zoom = WaveZoom::Out, .Tip = "Zoom out button"},
    {.ViewIndex = 4, .ZoomIndex = 2, .Zoom = WaveZoom::OneToOne, .Tip = "Zoom 1:1 button"},
    {.ViewIndex = 5, .ZoomIndex = 3, .Zoom = WaveZoom::All, .Tip = "Zoom all button"},
};

constexpr int kGrabWidth = 10;  // the zoom box's blue strip, left of its buttons
constexpr int kZoomButtonSize = 18;

}  // namespace

void TrackSrcFrm::ViewBtnPic_Click(int16_t Index) {
  for (const ZoomDesign& zoom : kZooms) {
    // An Index without a row, such as 2 or 3, changes no zoom here, yet the wave is still drawn
    // again below. ZoomBtn_Click differs: it redraws only on a match.
    if (zoom.ViewIndex == Index) WaveView_Zoom(TrackWaveView, zoom.Zoom, TunDisplayPic->width());
  }
  Track_DrawOutputWave();
}

void TrackSrcFrm::ZoomBtn_Click(int16_t Index) {
  for (const ZoomDesign& zoom : kZooms) {
    if (zoom.ZoomIndex != Index) continue;
    WaveView_Zoom(NoteWaveView, zoom.Zoom, WavDisplayPic->width());
    Note_DrawWave();
  }
}

void TrackSrcFrm::WavePan_Start(PictureBox& Pic, QLabel& Img, bool& Dragging, int32_t& StartX,
                                float X) {
  Dragging = true;
  StartX = CLng(X);
  // The image must be copied before Cls() wipes it. The copy then slides over a cleared picture,
  // so the old wave does not show through where the copy has moved away.
  Img.setPixmap(QPixmap::fromImage(Pic.Image));
  Img.setGeometry(0, 0, Pic.width(), Pic.height());
  Img.show();
  Img.raise();
  Pic.Cls();
}

void TrackSrcFrm::WavePan_Move(QLabel& Img, const WaveViewType& View, bool Dragging, int32_t StartX,
                               float X) {
  if (!Dragging) return;
  // The distance is counted from the press, not from the last move: pressed at 100 and now at 130,
  // the snapshot sits at 30. The view itself is unchanged until WavePan_End. When
  // WaveView_PanFollows refuses, the snapshot stays where it was.
  const int32_t dx = CLng(X - StartX);
  if (WaveView_PanFollows(View, dx)) Img.move(dx, 0);
}

void TrackSrcFrm::WavePan_End(QLabel& Img, WaveViewType& View, bool& Dragging, int32_t StartX,
                              float X, void (TrackSrcFrm::*Redraw)()) {
  if (!Dragging) return;
  // Cleared before anything that can throw, so a failed redraw does not leave the drag running. A
  // release without a press has already returned above.
  Dragging = false;
  try {
    WaveView_PanEnd(View, StartX, X);
    (this->*Redraw)();
  } catch (const AppError&) {
    // The view is drawn again by the next routine that draws it.
  }
  // Reached after an AppError as well, so the snapshot does not stay on top of the view. Setting
  // an empty pixmap lets go of the copied image.
  Img.setPixmap(QPixmap());
  Img.hide();
}

void TrackSrcFrm::ZoomFlotFramPic_MouseDown(int16_t Index, float X, float Y) {
  if (Index != 1) return;
  ZoomBoxDragging = true;
  // The grab point is kept in the box's own coordinates, which the move handler depends on.
  ZoomBoxGrabX = CLng(X);
  ZoomBoxGrabY = CLng(Y);
}

void TrackSrcFrm::ZoomFlotFramPic_MouseMove(int16_t Index, float X, float Y) {
  if (Index != 1) return;
  StatusBar_ShowTip("Zoom box. Use mouse on this blue area to drag this box.");
  if (!ZoomBoxDragging) return;
  QWidget* box = ZoomFlotFramPic[1];
  // X and Y are measured from the box, which itself moves. With the box at 50, grabbed at 4 and
  // the pointer now at 9, it goes to 55, and the pointer is over point 4 again.
  box->move(CLng(box->x() + X - ZoomBoxGrabX), CLng(box->y() + Y - ZoomBoxGrabY));
}

void TrackSrcFrm::ZoomFlotFramPic_MouseUp(int16_t Index) {
  if (Index != 1) return;
  ZoomBoxDragging = false;
  QWidget* box = ZoomFlotFramPic[1];
  // During the drag the box may go past the edges of the wave picture; its position is corrected
  // on both axes only at release.
  box->move(HeldInside(box->x(), box->width(), WavDisplayPic->width()),
            HeldInside(box->y(), box->height(), WavDisplayPic->height()));
}

// Needs WavDisplayPic, the parent of the box, and must run before ConnectWaveViews, which uses the
// box and the buttons made here.
void TrackSrcFrm::BuildZoomBox() {
  ZoomFlotFramPic[0] = nullptr;
  ZoomFlotFramPic[1] = new PopUpFrame(WavDisplayPic, 0xC08040);
  ZoomFlotFramPic[1]->setFrameStyle(QFrame::Box | QFrame::Plain);
  // This gives 10 + 4 * 18 + 2 = 84 by 20 pixels. The last button starts at 64 and ends at 82, and
  // the one-pixel top offset keeps the buttons off the frame line.
  ZoomFlotFramPic[1]->resize(kGrabWidth + 4 * kZoomButtonSize + 2, kZoomButtonSize + 2);
  ZoomBtn.fill(nullptr);
  for (const ZoomDesign& zoom : kZooms) {
    const std::string name = "ZoomBtn" + std::to_string(zoom.ZoomIndex);
    auto* button = new PictureLabel(ZoomFlotFramPic[1]);
    button->setPixmap(QPixmap::fromImage(
        DesignPicture(picture_folder_, name.c_str(), kZoomButtonSize, kZoomButtonSize)));
    button->setGeometry(kGrabWidth + zoom.ZoomIndex * kZoomButtonSize, 1, kZoomButtonSize,
                        kZoomButtonSize);
    ZoomBtn[zoom.ZoomIndex] = button;
  }
}

void TrackSrcFrm::ConnectWaveViews() {
  for (const ZoomDesign& zoom : kZooms) {
    PictureLabel* button = ZoomBtn[zoom.ZoomIndex];
    // The index is captured by value because the lambda outlives the loop.
    connect(button, &PictureLabel::Click, this,
            [this, index = zoom.ZoomIndex] { ZoomBtn_Click(index); });
    connect(button, &PictureLabel::MouseMove, this, [tip = zoom.Tip] { StatusBar_ShowTip(tip); });
  }
  // The box is always reported as index 1, the one the three handlers act on; entry 0 of the array
  // is null.
  connect(ZoomFlotFramPic[1], &PopUpFrame::MouseDown, this,
          [this](int16_t, int16_t, float X, float Y) { ZoomFlotFramPic_MouseDown(1, X, Y); });
  connect(ZoomFlotFramPic[1], &PopUpFrame::MouseMove, this,
          [this](int16_t, int16_t, float X, float Y) { ZoomFlotFramPic_MouseMove(1, X, Y); });
  connect(ZoomFlotFramPic[1], &PopUpFrame::MouseUp, this,
          [this](int16_t, int16_t, float, float) { ZoomFlotFramPic_MouseUp(1); });

  // Both views share the WavePan routines, but each passes its own snapshot, drag flag and start
  // position, so a drag in one does not disturb the other. The redraw routine given at mouse up
  // must belong to the same view.
  connect(TunDisplayPic, &PictureBox::MouseDown, this, [this](int16_t, int16_t, float X, float) {
    WavePan_Start(*TunDisplayPic, *TunDisplayImg, CycleDragging, CycleDragStartX, X);
  });
  connect(TunDisplayPic, &PictureBox::MouseMove, this, [this](int16_t, int16_t, float X, float) {
    StatusBar_ShowTip("Waveform of the current track source / music cycle out put");
    WavePan_Move(*TunDisplayImg, TrackWaveView, CycleDragging, CycleDragStartX, X);
  });
  connect(TunDisplayPic, &PictureBox::MouseUp, this, [this](int16_t, int16_t, float X, float) {
    WavePan_End(*TunDisplayImg, TrackWaveView, CycleDragging, CycleDragStartX, X,
                &TrackSrcFrm::Track_DrawOutputWave);
  });
  connect(WavDisplayPic, &PictureBox::MouseDown, this, [this](int16_t, int16_t, float X, float) {
    WavePan_Start(*WavDisplayPic, *WavDisplayImg, BlockDragging, BlockDragStartX, X);
  });
  connect(WavDisplayPic, &PictureBox::MouseMove, this, [this](int16_t, int16_t, float X, float) {
    StatusBar_ShowTip("Waveform display for the current block/step.");
    WavePan_Move(*WavDisplayImg, NoteWaveView, BlockDragging, BlockDragStartX, X);
  });
  connect(WavDisplayPic, &PictureBox::MouseUp, this, [this](int16_t, int16_t, float X, float) {
    WavePan_End(*WavDisplayImg, NoteWaveView, BlockDragging, BlockDragStartX, X,
                &TrackSrcFrm::Note_DrawWave);
  });
  // The snapshots pass the mouse to the view under them; over them the tip is cleared.
  for (PictureLabel* snapshot : {TunDisplayImg, WavDisplayImg}) {
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    snapshot->hide();
  }
}

}  // namespace songloom
