// The composer's main window: a frame for the child windows with the menu bar and the pop-up
// menus they show, the working-status display, the status bar, the file commands and the timers.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "composer/shell/child_windows.h"
#include "composer/shell/menu_tree.h"
#include "composer/shell/recent_files.h"
#include "platform/ui/busy_cursor.h"

class QLabel;
class QMdiArea;
class QTimer;

namespace songloom {

class StatusBar1;

class Mother_Frm final : public QMainWindow, public MotherWindow, public RecentFilesMenu {
 public:
  // Builds the window with its design caption "Songloom [ Starting ... ]", its timers off; it
  // becomes the shell's main window and the engine's main-window view.
  Mother_Frm();
  ~Mother_Frm() override;

  // The load steps: progress window, resolution hint, size, help, the child windows that exist,
  // the recent-files menu.
  void Load();

  // The caption "Songloom [" + SongFileName + "]".
  void ShowCaption();

  // Public operations, in the order of the window's interface.
  void Help_Mnu_Click(int16_t Index);
  void CreateNewSong(bool Quiet);
  void OpenOrMergeOrRecentFile(int16_t Mode, int16_t RecentNo);
  void SaveOrSaveAsFile(int16_t Mode);
  bool Old_DownloadUserMsgGif() { return false; }

  // On a screen narrower than 1000 pixels the hint shows with the chance 1 / "ScrRes Tld" and
  // raises the setting; a wide screen writes "0".
  static void ShowResolutionHint(int screen_width);

  // One tick of PlayPosTimer: the play pointer of the window that plays, or after the end the
  // stopped buttons, both pointers' ends and the timer off.
  void PlayPosTimer_Timer();

  // MotherWindow.
  void ShowPlayButtonState(int32_t State) override;
  void StartPlayPosTimer() override;
  void ShowDefaultPointer() override;
  void ShowTip(const std::string& Text) override;
  void SetPanelText(const std::string& Key, const std::string& Text) override;
  void SetWorkStatus(const std::string& Text, WorkStatusBall Ball) override;

  // RecentFilesMenu.
  void Rebuild(const std::vector<RecentMenuEntry>& entries) override;

  MenuTree Menus;
  QMdiArea* MdiArea;
  QWidget* TopFramePic;
  QLabel* StatusBackImg;
  QLabel* WorkStatImg;
  QLabel* WorkStatLbl;
  StatusBar1* SBar1;
  QTimer* BtnPosiTimer;
  QTimer* BtnToolTipShowTimer;
  QTimer* BtnToolTipHideTimer;
  QTimer* BtnToolTipAutoHideTimer;
  QTimer* PlayPosTimer;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WireFileMenu();
  void WireHelpMenu();
  void WireTrackMenus();
  void SaveOutputWave();
  // Asks about unsaved edits with the command's last line; false when the command ends here.
  bool AskToSave(const std::string& question);
  // The exit sequence after the question: settings, driver, player, windows, help, mixer.
  void ShutDown();

  platform::ui::BusyCursor busy_cursor_;
  std::vector<QAction*> recent_items_;
};

// The main window while it exists; nullptr before and after.
Mother_Frm* MainForm();

}  // namespace songloom
