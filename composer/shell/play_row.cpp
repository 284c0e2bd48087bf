// The shared buttons of the play row.
#include "composer/shell/play_row.h"

#include "composer/engine/play_dispatch.h"
#include "composer/shell/shell_routines.h"
#include "playback/loop_setting.h"

namespace songloom {

// Turns clicks on the shared play-row buttons into play actions or a flip of the global loop
// setting, and swaps the paired buttons to match a given state.
bool PlayRowClick(int16_t Index, const std::function<void(int16_t Action)>& dispatch) {
  switch (Index) {
    case 1:
    case 4:
      dispatch(PlayAction_PauseKey);
      return true;
    case 2:
      dispatch(PlayAction_Stop);
      return true;
    case 3:
    case 5:
      playback::LoopPlayOn = !playback::LoopPlayOn;
      ApplyLoopSetting();
      return true;
    default:
      return false;
  }
}

// The span's index is unchecked, so the row needs at least five elements here, and six in
// ShowPlayRowLoop.
void ShowPlayRowPlaying(std::span<PictureButton* const> row, bool playing) {
  row[1]->setVisible(!playing);
  row[4]->setVisible(playing);
}

void ShowPlayRowLoop(std::span<PictureButton* const> row, bool loop_on) {
  row[3]->setVisible(!loop_on);
  row[5]->setVisible(loop_on);
}

}  // namespace songloom
