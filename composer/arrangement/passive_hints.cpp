// The titles and hints of the window's passive parts, the hints shown while the mouse moves over
// them; the window itself clears the hint and the block panel.
#include <QLabel>
#include <QMouseEvent>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/shell/status_tips.h"

namespace songloom {

namespace {

struct TitleDesign {
  const char* Caption;
  QRect Place;
};

// TitleLbl by element: the first on the track-button band, the others on the output row's header.
constexpr TitleDesign kTitles[] = {
    {.Caption = "Tracks:", .Place = QRect(6, 7, 46, 16)},
    {.Caption = "Output Track:", .Place = QRect(6, 6, 120, 16)},
    {.Caption = "(All tracks mixed)", .Place = QRect(6, 22, 150, 16)},
};

}  // namespace

void TracksFrm::SetPassiveHints() {
  for (std::size_t i = 0; i < TitleLbl.size(); ++i) {
    TitleLbl[i] = new QLabel(kTitles[i].Caption, i == 0 ? TrackBtnLeftFramePic : OutTrackLeftPic);
    TitleLbl[i]->setObjectName(QString("TitleLbl%1").arg(i));
    TitleLbl[i]->setGeometry(kTitles[i].Place);
    SetStatusTip(TitleLbl[i], "");
  }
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
