// The music-cycle editor's two wave views, the block view of the property box's note and the
// output view of the rendered music cycle, and the play pointers and play time over them.
#include <QLabel>

#include "composer/cycle_editor/play_time_text.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/note_prepare.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/track_mix.h"
#include "composer/engine/wave_picture.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/picture_box.h"
#include "playback/play_state.h"

namespace songloom {

namespace {

// Left of the view's first pixel. Pointers are parked here and stay shown as widgets, so making
// one visible again takes only a move.
constexpr int32_t kHidden = -2;

// Where the play position lies over a view of that width, or hidden outside it.
int32_t PointerX(const WaveViewType& view, int32_t width) {
  // StartPos is the position at the view's left edge and XScale the pixels per position: with
  // StartPos 1000 and XScale 0.05, play position 5000 gives x = 200.
  const double x =
      RoundEven((static_cast<double>(playback::PlayPosition) - view.StartPos) * view.XScale);
  // Pixel 0 counts as outside, so a view 300 wide shows pointers at 1 to 299. The cast comes after
  // the range test, so a far-off position cannot overflow the int32_t.
  return x > 0 && x < width ? static_cast<int32_t>(x) : kHidden;
}

void DrawWave(PictureBox& box, const WaveType& wave, WaveViewType& view) {
  {
    // The inner block destroys the canvas, and so ends its use of the surface, before update()
    // asks for the repaint.
    ui::PainterCanvas canvas(box.Surface());
    Wave_DrawPicture(canvas, wave, view);
  }
  box.update();
}

}  // namespace

void TrackSrcFrm::Note_DrawWave() {
  if (SrcFramPic->isHidden()) return;
  NoteType* note = PropNote();
  if (!note) return;
  if (Track().Kind == TrackKind_StepCycle) {
    // Either preparation has to run before note->Wave is read below; the track's kind decides
    // which one.
    Step_PrepareWave(*note);
  } else {
    Note_PrepareWave(*note);
  }
  DrawWave(*WavDisplayPic, note->Wave.Read(), NoteWaveView);
  // DrawWave takes the view by non-const reference, so the pointer is placed afterwards, from the
  // view as the drawing left it.
  UpdateWavPlayPointer();
}

void TrackSrcFrm::Track_DrawOutputWave() {
  TrackType& track = Track();
  // The mix comes before both the picture and the duration, which are read from track.Wave.
  Track_MixOutput(track);
  DrawWave(*TunDisplayPic, track.Wave, TrackWaveView);
  UpdateTunPlayPointer();
  const WaveType& wave = track.Wave;
  // 66150 samples at a rate of 44100 show as 1.50. A zero rate or length leaves the label empty,
  // which also keeps the division from running on zero.
  DurLbl->setText(wave.SampleRate > 0 && wave.Length > 0
                      ? QString::fromStdString(FormatNumber(
                            static_cast<double>(wave.Length) / wave.SampleRate, "0.00"))
                      : QString());
}

void TrackSrcFrm::UpdateWavPlayPointer() {
  const bool shown = playback::PlayState != 0 && PlayKind == PlayKind_Note;
  WavPlayPointerShp->move(shown ? PointerX(NoteWaveView, WavDisplayPic->width()) : kHidden, 0);
}

void TrackSrcFrm::UpdateTunPlayPointer() {
  // This method and UpdatePatternPlayPointer write the same PlayingPosLbl, and each blanks it when
  // the kind being played is not its own. The one matching PlayKind must therefore be called last.
  if (playback::PlayState != 0 && PlayKind == PlayKind_Cycle) {
    PlayingPosLbl->setText(
        QString::fromStdString(PlayTimeText(playback::PlayPosition, OutSampleRate)));
    TunPlayPointerShp->move(PointerX(TrackWaveView, TunDisplayPic->width()), 0);
  } else {
    TunPlayPointerShp->move(kHidden, 0);
    PlayingPosLbl->setText("");
  }
}

void TrackSrcFrm::UpdatePatternPlayPointer() {
  const bool shown = playback::PlayState != 0 && PlayKind == PlayKind_Pattern;
  PlayingPosLbl->setText(
      shown ? QString::fromStdString(PlayTimeText(playback::PlayPosition, OutSampleRate))
            : QString());
}

void TrackSrcFrm::UpdateTunPlayPointerEnd() {
  // Clears without asking PlayState, so it works even while the state still says playing.
  PlayingPosLbl->setText("");
  TunPlayPointerShp->move(kHidden, 0);
}

}  // namespace songloom
