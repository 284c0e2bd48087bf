// The mouse on the output waveform: the mouse-position line, the position panels and the
// selection of the song's play range.
#include <QMouseEvent>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/shell/shell_routines.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace songloom {

namespace {

// Selects the song's play range by dragging over the waveform. AllWavPic_Event sorts the events
// into press, move and release: the press stores the start pixel and button in RangeDrag, moves
// stretch the band AllWavDragImg between start and mouse, and the release hands both ends to
// RangeSelection_Release along with the song's selection ticks. Moves refresh the tip, line and
// panels even when no drag is running. A release relies on the start pixel left by the press
// before it.
constexpr char kOutputTip[] =
    "Output waveform (shown with play select range). Drag mouse to select range, or Use "
    "Left/Right mouse to select start/end.";

// The button numbers of the range drag: 1 left, 2 right, 4 middle.
int32_t ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

int32_t MouseX(const QMouseEvent* mouse) {
  return platform::CLng(mouse->position().x());
}

}  // namespace

bool TracksFrm::AllWavPic_Event(QEvent* event) {
  // The cast happens only when the lambda is called, so only the mouse event types below reach it.
  const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // a quick second click is a press like any other
      AllWavPic_MouseDown(ButtonNumber(mouse()->button()), MouseX(mouse()));
      return true;
    case QEvent::MouseMove:
      AllWavPic_MouseMove(MouseX(mouse()));
      return true;
    case QEvent::MouseButtonRelease:
      AllWavPic_MouseUp(MouseX(mouse()));
      return true;
    default:
      return false;
  }
}

void TracksFrm::AllWavPic_MouseDown(int32_t Button, int32_t X) {
  RangeDrag.WaveDragging = true;
  RangeDrag.WaveDragStartX = X;
  RangeDrag.WaveDragButton = Button;
  AllWavDragImg->setGeometry(X, 0, 1, AllWavPic->height());
  AllWavDragImg->show();
}

void TracksFrm::AllWavPic_MouseMove(int32_t X) {
  MouseTick = TickAtX(X);
  StatusBar_ShowTip(kOutputTip);
  AllWavMouShp->move(X, AllWavMouShp->y());
  ShowTickInPanels(MouseTick);
  if (RangeDrag.WaveDragging) {
    // A drag may run to the left: from 120 to 80 the band starts at 80 and is 40 wide.
    const int32_t left = std::min(X, RangeDrag.WaveDragStartX);
    const int32_t right = std::max(X, RangeDrag.WaveDragStartX);
    AllWavDragImg->setGeometry(left, 0, right - left, AllWavPic->height());
  }
}

void TracksFrm::AllWavPic_MouseUp(int32_t X) {
  MouseTick = TickAtX(X);
  AllWavDragImg->hide();
  // Multiplied in 64 bits and clamped below, because 20,000,000 cycles of 200 ticks would overflow
  // 32 bits.
  const int64_t song_end = int64_t{Song.TotalCycles} * Song.TicksPerCycle;
  const RangeRelease release = RangeSelection_Release(
      RangeDrag, X, MouseTick, TickAtX(RangeDrag.WaveDragStartX), Song.TicksPerCycle,
      static_cast<int32_t>(std::clamp<int64_t>(song_end, INT32_MIN, INT32_MAX)), Song.SelStartTick,
      Song.SelEndTick);
  if (release.Changed) {
    SongChanged = true;
    TotalPicDrawn = false;
  }
  if (release.ShowHint) platform::ShowMessage(kRangeHint, "");
}

}  // namespace songloom
