// The tune editor's plays: the whole tune with the markers following the step that sounds, one
// step as edited, or a step's beat as it is.
#include "kids/engine/play_front.h"
#include "kids/engine/render.h"
#include "kids/ui/tune_edit_frm.h"
#include "playback/play_state.h"

namespace totloom {

namespace {

// Renders the step's sound when it is not ready; a sound of no samples stays not ready.
void ReadyStepWave(KidsStepType& step) {
  if (step.StepWaveReady) return;
  step.StepWave = RenderEditStep(step);
  if (step.StepWave.Length > 0) step.StepWaveReady = true;
}

}  // namespace

void TuneEditFrm::PlayTune(float lead_in_seconds) {
  if (!EditedTune.TuneWaveReady) RenderTune(EditedTune);
  if (!EditedTune.TuneWaveReady) return;
  if (lead_in_seconds <= 0) {
    PlayWave(EditedTune.TuneWave, "Playing Tune", false);
  } else {
    PlayWaveWithLeadIn(EditedTune.TuneWave, lead_in_seconds, "Playing Tune", false);
  }
  PlayPosTimer.start();
}

void TuneEditFrm::PlayStepSound(KidsStepType& step) {
  HidePlayMarkers();
  ReadyStepWave(step);
  if (!step.StepWaveReady) return;
  PlayWave(step.StepWave, "Playing Beat", false);
}

void TuneEditFrm::PlayStepBeat(KidsStepType& step) {
  HidePlayMarkers();
  // Rendering reads an unloaded beat in; the beat as it was clicked decides the play.
  const bool loaded = step.Beat.Loaded;
  ReadyStepWave(step);
  if (loaded) PlayWave(step.Beat.Wave, "Playing Step", false);
}

void TuneEditFrm::HidePlayMarkers() {
  PlayPosTimer.stop();
  MarkerStep = 1;
  MarkersShown = false;
  PlayingStepImg->hide();
  PlayingOnStepImg->hide();
}

void TuneEditFrm::PlayPosTimerTick() {
  UpdatePlayPosition();
  if (playback::PlayState != 0) {
    ShowMarkers(
        PlayedStep(playback::PlayPosition, PlayedSampleRate, CurSong.Tempo, EditedTune.StepCount));
  } else if (MarkersShown) {
    HidePlayMarkers();
  }
}

void TuneEditFrm::ShowMarkers(int32_t s) {
  const int left = StepLeft(s, LeftMargin);
  PlayingStepImg->move(left, PlayingStepImg->y());
  PlayingStepImg->show();
  if (s >= 1 && s <= EditedTune.StepCount && EditedTune.Steps[s].On == 1) {
    PlayingOnStepImg->move(left, PlayingOnStepImg->y());
    PlayingOnStepImg->show();
    PlayingOnStepImg->raise();
  }
  MarkersShown = true;
  MarkerStep = s;
}

}  // namespace totloom
