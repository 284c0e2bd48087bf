// What the arrangement window asks of the main window and the play dispatcher: its pop-up menus,
// the song commands, the song information window, help and playing. The program's main window
// answers; tests install a recording stand-in.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

class TracksShell {
 public:
  virtual ~TracksShell() = default;
  // Items of the main window's menu tree, by name.
  virtual void SetMenuItemVisible(const std::string& Name, bool Visible) = 0;
  virtual void SetMenuItemEnabled(const std::string& Name, bool Enabled) = 0;
  // Pops the menu up at the mouse and returns; a chosen item's command runs from the event loop,
  // after the mouse event that asked for the menu has ended.
  virtual void PopUpMenu(const std::string& Name) = 0;
  virtual void CreateNewSong(bool Quiet) = 0;
  virtual void SaveOrSaveAsFile(int16_t Mode) = 0;
  // The song information window, modal, unloaded when it closes.
  virtual void ShowSongInfo() = 0;
  virtual void Help_Mnu_Click(int16_t Index) = 0;
  // Play_Dispatch; its failures reach the caller.
  virtual void PlayDispatch(int16_t Action, int32_t Kind, int32_t PatternNo) = 0;
};

// The main window's answers; without a main window the menus and commands do nothing.
TracksShell& MainWindowShell();

}  // namespace songloom
