// The arrangement window's keys: play, stop, loop, mute, new song, save as and the song's
// information, whichever of its controls has the focus; the name field keeps what is typed in it.
#include <QKeyEvent>

#include "composer/arrangement/tracks_frm.h"
#include "composer/arrangement/tracks_shell.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/option_ball.h"
#include "platform/reporting_failure.h"
#include "playback/loop_setting.h"
#include "playback/play_state.h"

namespace songloom {

namespace {

// Separate bits, so held keys add up: Ctrl with Shift gives 3.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

// Modifiers other than these three are dropped, so Alt with the keypad's Enter still matches
// although Qt adds a keypad flag.
int ShiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? kShift : 0) |
         (modifiers & Qt::ControlModifier ? kCtrl : 0) | (modifiers & Qt::AltModifier ? kAlt : 0);
}

}  // namespace

void TracksFrm::keyPressEvent(QKeyEvent* event) {
  const int shift = ShiftState(event->modifiers());
  const int key = event->key();
  // The state must match exactly: Ctrl+Shift+N gives 3 and so does not pass for Ctrl+N, which
  // wants 2.
  const auto is = [key, shift](int wanted_key, int wanted_shift) {
    return key == wanted_key && shift == wanted_shift;
  };
  // Starts true and is cleared only when no branch matches.
  bool used = true;
  platform::ReportingFailure([&] {
    if (is(Qt::Key_Return, kAlt) || is(Qt::Key_Enter, kAlt)) {
      shell_->ShowSongInfo();
    } else if (is(Qt::Key_Escape, 0)) {
      shell_->PlayDispatch(2, 0, 0);
    } else if (is(Qt::Key_Space, 0)) {
      // Space toggles: it starts play from the stopped state and stops it from any other.
      if (playback::PlayState == playback::kPlayStopped) {
        shell_->PlayDispatch(1, 6, 0);
      } else {
        shell_->PlayDispatch(2, 0, 0);
      }
    } else if (is(Qt::Key_N, kCtrl) || is(Qt::Key_F4, kCtrl)) {
      shell_->CreateNewSong(false);
    } else if (is(Qt::Key_N, kCtrl | kShift)) {
      shell_->CreateNewSong(true);
    } else if (is(Qt::Key_Q, 0)) {
      // Flipped first, so that ApplyLoopSetting works with the new value.
      playback::LoopPlayOn = !playback::LoopPlayOn;
      ApplyLoopSetting();
    } else if (is(Qt::Key_S, kCtrl)) {
      shell_->SaveOrSaveAsFile(1);
    } else if (is(Qt::Key_Z, 0)) {
      // The ball is switched before its click handler is called, since that handler expects the
      // new state.
      TrackActiveChk->SetValue(TrackActiveChk->Value() == 1 ? 0 : 1);
      TrackActiveChk_Click();
    } else {
      used = false;
    }
  });
  // The base class ignores the event, which lets the parent widget have the key; a used key ends
  // here.
  if (!used) QWidget::keyPressEvent(event);
}

}  // namespace songloom
