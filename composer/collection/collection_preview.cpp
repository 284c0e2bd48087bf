// The collection window's file preview: the current file read into the preview wave, drawn on
// the waveform display, and the play pointer over it.
#include <QFrame>

#include "composer/collection/wav_src_frm.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/engine/wave_picture.h"
#include "platform/busy_pointer.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/ui/painter_canvas.h"
#include "playback/play_state.h"
#include "wave_core/wave_file.h"

namespace songloom {

using namespace platform;
using namespace playback;

void WavSrcFrm::Preview_Load() {
  BusyPointerScope busy;
  PreviewWave = Wave_NewEmpty();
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
  if (PreviewWave.Length == 0) Preview_Load();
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

// The play and loop pictures come with the display's play buttons.
void WavSrcFrm::ShowLoopState(bool) {}
void WavSrcFrm::ShowPlayState(bool) {}

}  // namespace songloom
