// The collection window's file preview: the current file read into the preview wave, drawn on
// the waveform display, and the play pointer over it.
#include <QFrame>
#include <QLabel>

#include "composer/collection/wav_src_frm.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/engine/wave_picture.h"
#include "composer/shell/play_row.h"
#include "composer/shell/shell_routines.h"
#include "platform/app_error.h"
#include "platform/busy_pointer.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/reporting_failure.h"
#include "platform/ui/painter_canvas.h"
#include "playback/play_state.h"
#include "wave_core/wave_file.h"

namespace songloom {

using namespace platform;
using namespace playback;

void WavSrcFrm::Preview_Load() {
  BusyPointerScope busy;
  PreviewWave = Wave_NewEmpty();
  preview_read_ = true;
  state_.SelectedGroup = Group_Selected();
  const CollectionGroupType* group = nullptr;
  if (state_.SelectedGroup == -1) {
    group = &Song.MyRecordings;
  } else if (state_.SelectedGroup > 0 && Collection.CurrentGroup >= 1 &&
             Collection.CurrentGroup <= Collection.GroupCount) {
    group = &Collection.Groups[Collection.CurrentGroup];
  }
  if (!group || group->CurItem < 1 || group->CurItem > group->ItemCount) return;
  const std::string path = CollectionItem_Path(group->Items[group->CurItem]);
  if (!IsRegularFile(path)) return;
  WaveType wave = Wave_ReadFile(path, 0);
  // A file the reader refused leaves the empty wave; the reader has said why.
  if (wave.Length > 0) PreviewWave = std::move(wave);
}

void WavSrcFrm::Preview_Show() {
  // A file that gave nothing is not read again until the list changes: every redraw of a
  // damaged file would repeat the reader's message.
  if (PreviewWave.Length == 0 && !preview_read_) Preview_Load();
  {
    ui::PainterCanvas canvas(WavDisplayPic->Image());
    Wave_DrawPicture(canvas, PreviewWave, WaveView);
  }
  WavDisplayPic->update();
  UpdatePlayPointer();
}

void WavSrcFrm::UpdatePlayPointer() {
  int x = -2;
  if (PlayState != kPlayStopped && PlayKind == PlayKind_Preview) {
    const double at = RoundEven((PlayPosition - WaveView.StartPos) * WaveView.XScale);
    if (at > 0 && at < WavDisplayPic->width()) x = static_cast<int>(at);
  }
  PlayPointerShp->move(x, 0);
}

void WavSrcFrm::SetDisplayColors(BgrColor back, BgrColor pointer) {
  WavDisplayPic->SetBackColor(back);
  QPalette palette = PlayPointerShp->palette();
  palette.setColor(QPalette::Window, ui::ToQColor(pointer));
  PlayPointerShp->setPalette(palette);
  Preview_Show();
}

void WavSrcFrm::ViewBtnPic_Click(int16_t Index) {
  switch (Index) {
    case 0:
      WaveView_Zoom(WaveView, WaveZoom::In, WavDisplayPic->width());
      break;
    case 1:
      WaveView_Zoom(WaveView, WaveZoom::Out, WavDisplayPic->width());
      break;
    case 4:
      WaveView_Zoom(WaveView, WaveZoom::OneToOne, WavDisplayPic->width());
      break;
    case 5:
      WaveView_Zoom(WaveView, WaveZoom::All, WavDisplayPic->width());
      break;
    default:
      WaveView.WholeWave = false;
      break;
  }
  Preview_Show();
}

void WavSrcFrm::WavDisplayPic_MouseDown(float X) {
  if (PreviewWave.Length == 0) {
    Panning = false;
    return;
  }
  Panning = true;
  PanStartX = CLng(X);
  WavDisplayImg->setPixmap(QPixmap::fromImage(WavDisplayPic->Image()));
  WavDisplayImg->setGeometry(0, 0, WavDisplayPic->width(), WavDisplayPic->height());
  WavDisplayImg->show();
  WavDisplayPic->Clear();
}

void WavSrcFrm::WavDisplayPic_MouseMove(float X) {
  if (!Panning) return;
  const int32_t dx = CLng(X - PanStartX);
  if (WaveView_PanFollows(WaveView, dx)) WavDisplayImg->move(dx, 0);
}

void WavSrcFrm::WavDisplayPic_MouseUp(float X) {
  if (!Panning) return;
  try {
    Panning = false;
    WaveView_PanEnd(WaveView, PanStartX, X);
    Preview_Show();
    WavDisplayImg->setPixmap(QPixmap());
    WavDisplayImg->hide();
  } catch (const AppError&) {
    // A view that cannot be moved stays where it was.
  }
}

void WavSrcFrm::PlayBtnPic_Click(int16_t Index) {
  ReportingFailure([this, Index] {
    // Unlike the other windows' rows, this one's pause and stop name the preview they act on.
    const auto dispatch = [](int16_t action) { Play_Dispatch(action, PlayKind_Preview, 0); };
    if (PlayRowClick(Index, dispatch) || Index != 0) return;
    if (PreviewWave.Length == 0) Preview_Load();
    Play_Dispatch(PlayAction_Play, PlayKind_Preview, 0);
  });
}

void WavSrcFrm::ShowLoopState(bool loop_on) {
  ShowPlayRowLoop(PlayBtnPic, loop_on);
}

void WavSrcFrm::ShowPlayState(bool playing) {
  ShowPlayRowPlaying(PlayBtnPic, playing);
}

}  // namespace songloom
