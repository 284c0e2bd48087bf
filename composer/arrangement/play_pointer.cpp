// The play pointer and play time of a mixed play: over the output waveform for the song's
// range, over the track's row for a track's range while that row is in view.
#include <QLabel>

#include "composer/arrangement/position_text.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "playback/play_state.h"

namespace songloom {

namespace {

constexpr int32_t kHidden = -2;
constexpr int32_t kRowHeight = 90;
constexpr int32_t kFoldedRowHeight = 28;

}  // namespace

void TracksFrm::UpdatePlayPointer() {
  const bool track_in_view = PlayTrackNo >= FirstVisibleTrack && PlayTrackNo <= LastVisibleTrack;
  if (playback::PlayState == playback::kPlayStopped ||
      (PlayKind != PlayKind_TrackRange && PlayKind != PlayKind_SongRange) ||
      (PlayKind == PlayKind_TrackRange && !track_in_view)) {
    UpdatePlayPointerEnd();
    return;
  }
  const int64_t x = WaveView_Column(WaveView, Song.Tempo, playback::PlayPosition);
  const float seconds =
      static_cast<float>(playback::PlayPosition) / static_cast<float>(OutSampleRate);
  PlayingPosLbl->setText(QString::fromStdString(MinSecText(seconds)));
  // Our picture boxes have no border: column x of a picture is pixel x of the box.
  if (x > 0 && x < AllWavPic->width()) {
    PlayPointerPic->move(AllWavPic->x() + static_cast<int32_t>(x), PlayPointerPic->y());
  } else {
    PlayPointerPic->move(kHidden, PlayPointerPic->y());
  }
}

void TracksFrm::UpdatePlayPointerHt() {
  if (PlayKind == PlayKind_SongRange) {
    PlayPointerPic->setGeometry(PlayPointerPic->x(), AllWavPic->y(), 1, AllWavPic->height());
  } else if (PlayKind == PlayKind_TrackRange && PlayTrackNo >= FirstVisibleTrack &&
             PlayTrackNo <= LastVisibleTrack && PlayTrackNo >= 1 &&
             PlayTrackNo < static_cast<int32_t>(TrackRows.size())) {
    const TrackRowType& row = TrackRows[PlayTrackNo];
    PlayPointerPic->setGeometry(PlayPointerPic->x(), row.RowTop, 1,
                                row.Folded ? kFoldedRowHeight : kRowHeight);
  } else {
    PlayPointerPic->move(kHidden, PlayPointerPic->y());
  }
}

void TracksFrm::UpdatePlayPointerEnd() {
  PlayingPosLbl->setText("");
  PlayPointerPic->move(kHidden, PlayPointerPic->y());
}

}  // namespace songloom
