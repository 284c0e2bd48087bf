// The hints of the window's passive parts, shown while the mouse moves over them; the window
// itself clears the hint and the block panel.
#include <QLabel>
#include <QMouseEvent>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/shell/status_tips.h"

namespace songloom {

void TracksFrm::SetPassiveHints() {
  SetStatusTip(OutTrackLeftPic, "Output Track (all tracks mixed)");
  SetStatusTip(PlayPointerPic, "Current play position indicator");
  SetStatusTip(PlayingPosLbl, "Displays time of Play cursor position");
  SetStatusTip(TrackBtnLeftFramePic, "");
  SetStatusTip(this, "");
}

void TracksFrm::mouseMoveEvent(QMouseEvent* event) {
  // A move that a control passed on to the window is the control's.
  if (!childAt(event->position().toPoint())) BlkPropPopPic->hide();
  QWidget::mouseMoveEvent(event);
}

}  // namespace songloom
