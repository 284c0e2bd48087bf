// The composer's main window: a frame for the child windows with the menu bar and the pop-up
// menus they show, the working-status display, the status bar, the file commands and the timers.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "composer/shell/child_windows.h"
#include "composer/shell/menu_tree.h"
#include "composer/shell/picture_button.h"
#include "composer/shell/recent_files.h"
#include "platform/ui/busy_cursor.h"

class QLabel;
class QMdiArea;
class QTimer;

namespace songloom {

class StatusBar1;
class ToolTipFrm;

// What the sound driver binds its players to in place of the main window's handle; any value
// above 0 names a window.
inline constexpr int32_t kMainWindowToken = 1;

// Pictures under button keys.
using ImageList = std::map<std::string, QPixmap>;

class Mother_Frm final : public QMainWindow,
                         public MotherWindow,
                         public RecentFilesMenu,
                         public ButtonPicHandler {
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
  void ButtonPicMouseDown(PictureButton& Pic, int16_t Index) override;
  void ButtonPicMouseMove(PictureButton& Pic, int16_t Index, float X, float Y) override;
  void ButtonPicMouseUp(PictureButton& Pic, int16_t Index) override;
  void PrepareButtonArray(const std::vector<PictureButton*>& buttons) override;

  // The tool-button groups in rows, each shown or folded as its setting says; the frame's height
  // follows.
  void LayoutButtonGroups();
  // A click on a group's fold arrow: the setting turned over, the groups laid out again, the
  // arrangement window focused.
  void BtnFrmFoldImg_Click(int16_t Index);

  // The tip timers' ticks; each timer stops itself.
  void BtnToolTipShowTimer_Timer();
  void BtnToolTipHideTimer_Timer();
  void BtnToolTipAutoHideTimer_Timer();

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
  void FitPanel(const std::string& Key, const std::string& LongestText) override;
  void SetWorkStatus(const std::string& Text, WorkStatusBall Ball) override;

  // RecentFilesMenu.
  void Rebuild(const std::vector<RecentMenuEntry>& entries) override;

  MenuTree Menus;
  QMdiArea* MdiArea;
  QWidget* TopFramePic;
  std::array<QWidget*, 3> BtnFramePic;
  std::array<QLabel*, 3> BtnFrmFoldImg;
  QPixmap BtnFrmFoldLeftImg;
  QPixmap BtnFrmFoldRightImg;
  std::array<PictureButton*, 7> FileBtnPic;
  std::array<PictureButton*, 5> ToolsBtnPic;
  ImageList ToolbarImgList0;  // normal pictures
  ImageList ToolbarImgList1;  // hover pictures
  ImageList ToolbarImgList2;  // pressed pictures
  std::array<int32_t, 3> GroupWidth{};
  bool BtnHover = false;    // a button shows its hover picture and holds the mouse
  bool BtnPressed = false;  // a button shows its pressed picture
  std::unique_ptr<ToolTipFrm> ToolTip;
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
  void WireShellMenus();
  void BuildToolButtons();
  void PrepareButtonPictures();
  void MakeButtonStatePictures(PictureButton& Pic);
  // Shows the picture of the list under the button's key; a button without one keeps its own.
  static void ShowListPicture(PictureButton& Pic, const ImageList& list);
  // The fold arrows' and the frame's own mouse events; true when the event is used up.
  bool ToolFrameEvent(QObject* watched, QEvent* event);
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
