// The tick under the mouse and its place in the main window's position panels.
#include "composer/arrangement/position_text.h"
#include "composer/arrangement/tracks_frm.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"

namespace songloom {

int32_t TracksFrm::TickAtX(double X) const {
  return platform::CLng(X / PixelsPerTick + FirstTick);
}

void TracksFrm::ShowTickInPanels(int32_t Tick) {
  MotherWindow* mother = Children().Mother;
  if (mother == nullptr) return;
  mother->SetPanelText("BeatTick", BeatTickText(Tick, Song.TicksPerCycle));
  // The time at which the mixing server places the tick.
  const auto seconds =
      static_cast<float>(blendrick::Tick_ToSeconds(Song.TempoTickTime, Tick, Song.Tempo));
  mother->SetPanelText("MinSec", MinSecText(seconds));
}

void TracksFrm::FitPositionPanels() {
  MotherWindow* mother = Children().Mother;
  if (mother == nullptr) return;
  const PositionTexts longest = LongestPositionTexts(Song);
  mother->FitPanel("BeatTick", longest.BeatTick);
  mother->FitPanel("MinSec", longest.MinSec);
  mother->FitPanel("PlayPos", longest.PlayPos);
}

}  // namespace songloom
