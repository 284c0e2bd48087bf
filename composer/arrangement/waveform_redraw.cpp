// The redraw timer: one waveform picture from the mixing server per tick, the tracks' first in
// turn and the song's total after them, drawn where the server put the sound.
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <exception>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/arrangement/wave_columns.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/status_tips.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Fetches waveform pictures from the mixing server one timer tick at a time, so that the window
// stays usable between requests. A tick looks for the next track whose picture is missing and
// turns to the song's total when no track needs one or the track's could not be had. The PicDrawn
// flags and TotalPicDrawn record what is done; a picture that fails leaves its flag false and is
// asked for again later. Track and total pictures both write the shared WaveView mapping.
// WireMixedSong must run before the timers are used.
constexpr int kDrawInterval = 300;
constexpr int kFirstStatusInterval = 300;
// A track picture's height; its centre lies on the row's middle line.
constexpr int32_t kTrackPicHeight = 81;
constexpr int32_t kRowAreaTop = 2;

// A button held anywhere: a slider, a block or a range being dragged is never interrupted.
bool MouseHeld() {
  return QWidget::mouseGrabber() != nullptr || QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace

void TracksFrm::WireMixedSong() {
  DrawUpdateTimer = new QTimer(this);
  // Only the interval is set here; drawing begins with EnableDrawUpdateTimer, while the status
  // timer starts at once.
  DrawUpdateTimer->setInterval(kDrawInterval);
  connect(DrawUpdateTimer, &QTimer::timeout, this, [this] { DrawUpdateTimer_Timer(); });
  WorkStatTimer = new QTimer(this);
  connect(WorkStatTimer, &QTimer::timeout, this, [this] { WorkStatTimer_Timer(); });
  WorkStatTimer->start(kFirstStatusInterval);
  AllWavDragImg = new QWidget(AllWavPic);
  AllWavDragImg->setObjectName("AllWavDragImg");
  // Without this a plain child widget would not paint the palette's window colour set below.
  AllWavDragImg->setAutoFillBackground(true);
  QPalette palette = AllWavDragImg->palette();
  palette.setColor(QPalette::Window, QColor(0x40, 0x40, 0x80));
  AllWavDragImg->setPalette(palette);
  AllWavDragImg->setGeometry(0, 0, 1, AllWavPic->height());
  AllWavDragImg->hide();
  SetStatusTip(AllWavDragImg, "Drag and leave the mouse to select the range");
  // Lets move events arrive with no button held, and the event filter then passes them to this
  // window.
  AllWavPic->setMouseTracking(true);
  AllWavPic->installEventFilter(this);
}

void TracksFrm::EnableDrawUpdateTimer() {
  // On a running timer this starts the interval over, so repeated calls put the next draw off.
  DrawUpdateTimer->start();
}

void TracksFrm::DrawUpdateTimer_Timer() {
  // The timer keeps running, so drawing resumes by itself once the editor is closed.
  if (EditorOpen) return;
  // Stopped while drawing and started afterwards, so a full interval lies between two requests
  // however long the server takes. Exceptions are caught inside, or the timer would never be
  // started again.
  DrawUpdateTimer->stop();
  if (!MouseHeld()) {
    try {
      DrawNextWaveform();
    } catch (const std::exception&) {
      // The mixing server could not answer: this tick draws nothing, a later one asks again.
    }
  }
  DrawUpdateTimer->start();
}

void TracksFrm::DrawNextWaveform() {
  const int32_t count = Song.TrackCount;
  const auto folded = [this](int32_t t) {
    return t < static_cast<int32_t>(TrackRows.size()) && TrackRows[t].Folded;
  };
  for (int32_t t = 1; t <= count; ++t) {
    // A folded track counts as drawn without asking the server, so it does not hold up the others.
    if (!Song.Tracks[t].PicDrawn && folded(t)) Song.Tracks[t].PicDrawn = true;
  }
  // The search starts after the track served last and wraps round, so one track that keeps failing
  // cannot starve the rest. With 4 tracks, track 2 served last and only track 1 waiting, it tries
  // 3 and 4 and then finds 1.
  NextWaveTrack += 1;
  if (NextWaveTrack > count) NextWaveTrack = 1;
  const auto waiting = [&](int32_t t) { return !Song.Tracks[t].PicDrawn && !folded(t); };
  int32_t found = 0;
  for (int32_t t = NextWaveTrack; t <= count && found == 0; ++t) {
    if (waiting(t)) found = t;
  }
  for (int32_t t = 1; t <= NextWaveTrack && t <= count && found == 0; ++t) {
    if (waiting(t)) found = t;
  }
  if (found != 0) {
    NextWaveTrack = found;
    // A track without a picture this time leaves the tick to the total, if that is still missing.
    if (!DrawTrackWaveform(found) && !TotalPicDrawn) DrawOutputWaveform();
  } else if (!TotalPicDrawn) {
    DrawOutputWaveform();
  }
}

// Returns false with PicDrawn untouched when the track has no row yet, the request is not valid or
// the server reports failure.
bool TracksFrm::DrawTrackWaveform(int32_t TrackNo) {
  if (TrackNo >= static_cast<int32_t>(TrackGraphPic.size())) return false;
  RowPicture* row = TrackGraphPic[TrackNo];
  const WaveViewRequest request = WaveView_For(row->width(), FirstTick, PixelsPerTick,
                                               Song.TempoTickTime, OutSampleRate, Song.Tempo);
  if (!request.Valid) return false;
  WaveView = request.Mapping;
  int32_t track = TrackNo;
  int32_t wav_pos = WaveView.ViewStartSample;
  int32_t wav_wid = WaveView.ViewWidthSamples;
  int32_t pic_wid = row->width();
  int32_t pic_ht = kTrackPicHeight;
  NumberedArray<int16_t> left(0);
  NumberedArray<int16_t> right(0);
  // Starts as true, so only a call that clears it counts as an answer.
  bool failed = true;
  LocalMixer_Use().ExtractPicTrack(track, wav_pos, wav_wid, pic_wid, pic_ht, left, right, failed);
  if (failed) return false;
  // The middle of the 81 pixel picture set 2 pixels down: 40.5 + 2 = 42.5 before CLng makes it
  // whole.
  const int32_t y0 = CLng(kTrackPicHeight / 2.0 + kRowAreaTop);
  // The bars go over what the row's picture already holds; unlike the total, nothing is filled
  // here first.
  DrawWaveColumns(row->Image(), row->width(), y0, left, right, FromBgr(WaveFormNormalColorL),
                  FromBgr(WaveFormNormalColorR));
  Song.Tracks[TrackNo].PicDrawn = true;
  row->Shown();
  return true;
}

bool TracksFrm::DrawOutputWaveform() {
  const int32_t w = AllWavPic->width();
  const int32_t h = AllWavPic->height();
  const WaveViewRequest request =
      WaveView_For(w, FirstTick, PixelsPerTick, Song.TempoTickTime, OutSampleRate, Song.Tempo);
  if (!request.Valid) return false;
  WaveView = request.Mapping;
  int32_t wav_pos = WaveView.ViewStartSample;
  int32_t wav_wid = WaveView.ViewWidthSamples;
  int32_t pic_wid = w;
  int32_t pic_ht = h;
  NumberedArray<int16_t> left(0);
  NumberedArray<int16_t> right(0);
  bool failed = true;
  LocalMixer_Use().ExtractPicTotal(wav_pos, wav_wid, pic_wid, pic_ht, left, right, failed);
  if (failed) return false;
  const int32_t y0 = CLng(h / 2.0);
  QImage& picture = AllWavPic->Image();
  // The old picture is given up only after the server has answered, so a failure leaves it
  // standing. Selection, centre line and bars then go on in this order, each over the one before.
  picture.fill(FromBgr(NormalBackColor));
  // Worked out in 64 bits, since a selection far from the view times the zoom could overflow 32.
  // With FirstTick 100, 4 pixels per tick and a selection from 90 to 120, x1 is -40, cut to 0, and
  // x2 is 80.
  const int64_t x1 = (int64_t{Song.SelStartTick} - FirstTick) * PixelsPerTick;
  const int64_t x2 = (int64_t{Song.SelEndTick} - FirstTick) * PixelsPerTick;
  const int64_t from = std::max<int64_t>(x1, 0);
  const int64_t to = std::min<int64_t>(x2, picture.width() - 1);
  const QRgb selected = FromBgr(SelectBackColor);
  // A selection wholly outside the view gives from > to and paints nothing; one with equal ends
  // inside it paints a single column.
  for (int32_t y = 0; y < picture.height() && from <= to; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int64_t x = from; x <= to; ++x) line[x] = selected;
  }
  if (y0 >= 0 && y0 < picture.height()) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y0));
    for (int32_t x = 0; x < picture.width(); ++x) line[x] = FromBgr(CenterLineColor);
  }
  DrawWaveColumns(picture, w, y0, left, right, FromBgr(WaveFormNormalColorL),
                  FromBgr(WaveFormNormalColorR));
  TotalPicDrawn = true;
  AllWavPic->Shown();
  return true;
}

}  // namespace songloom
