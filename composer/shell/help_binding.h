// The composer's help: its pages in the program folder's "help/<program name>/", opened by F1
// in every window at the window's topic (100, the contents, for a window without one).
#pragma once

class QWidget;

namespace songloom {

inline constexpr int kHelpContentsTopic = 100;
// The page on the song's timing: cycle time, ticks, steps, duration and tempo.
inline constexpr int kSongTimingHelpTopic = 540;

// Binds the help pages while the main window lives.
void Help_Init();
// Unbinds them at exit: F1 then opens nothing.
void Help_Close();

// A Help button: the F1 key pressed in the button's window.
void SendF1(QWidget* widget);

// Opens the topic as F1 in a window with that topic would.
void Help_ShowTopic(int topic);

}  // namespace songloom
