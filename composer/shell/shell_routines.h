// Routines that keep the composer's windows in step with shared state: the arrangement window
// after a song was opened or made, the waveform colours, the loop setting, the play pictures,
// the status-bar tip and pending edits. Each skips a window that does not exist.
#pragma once

#include <cstdint>
#include <string>

#include "platform/progress_view.h"

namespace songloom {

using namespace platform;

// Current track 1 when none; the arrangement window cleared and rebuilt track by track, its
// tempo shown and its scroll bars at their start.
void RefreshComposerWindows();

// Reads the seven colours, gives them to the wave displays of the three windows and warns of
// colours that clash.
void LoadWaveColors();
// Gives the seven colours as they are to the wave displays of the three windows.
void ShowWaveColors();

// Shows LoopPlayOn on the loop buttons of the three windows, then passes it to the playback
// front end (made here when there is none).
void ApplyLoopSetting();

// 1 the playing pictures on the play buttons, 2 the stopped ones; any other state nothing.
void ShowPlayButtonState(int32_t State);

// The main window's tip panel; an empty text clears the tip. Nothing else is done.
void StatusBar_ShowTip(const std::string& Text);

// The arrangement window takes the keyboard focus, so its keys serve the whole composer again.
void FocusArrangementWindow();

// The instrument-list command: the collection window shown stand-alone, to browse and edit the
// collection with nothing to choose, every group's chosen item cleared first; its Save button
// offered while the collection has unsaved changes.
void ShowInstrumentList();

// Commits edits still pending in the music-cycle editor, then in the arrangement window.
void ValidateTrackWindows();

// Stops whatever plays. With the sound driver off nothing can play, and nothing is said.
void StopPlaying();

// Deletes the file; a missing file or a refusal is ignored.
void DeleteFileQuiet(const std::string& Path);

}  // namespace songloom
