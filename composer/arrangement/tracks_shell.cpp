// The main window as the arrangement window's shell.
#include "composer/arrangement/tracks_shell.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "composer/engine/play_dispatch.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/song_info_frm.h"

namespace songloom {

namespace {

// Passes the arrangement window's requests on to the main window's menus and song commands and to
// the play dispatcher. It keeps no state and looks the main window up anew at each call, so it can
// be used before that window exists or after it has gone.
class MainShell final : public TracksShell {
 public:
  void SetMenuItemVisible(const std::string& Name, bool Visible) override {
    if (QAction* item = Item(Name)) item->setVisible(Visible);
  }
  void SetMenuItemEnabled(const std::string& Name, bool Enabled) override {
    if (QAction* item = Item(Name)) item->setEnabled(Enabled);
  }
  void PopUpMenu(const std::string& Name) override {
    if (Mother_Frm* main = MainForm()) {
      if (QMenu* menu = main->Menus.Menu(Name)) menu->popup(QCursor::pos());
    }
  }
  void CreateNewSong(bool Quiet) override {
    if (Mother_Frm* main = MainForm()) main->CreateNewSong(Quiet);
  }
  void SaveOrSaveAsFile(int16_t Mode) override {
    if (Mother_Frm* main = MainForm()) main->SaveOrSaveAsFile(Mode);
  }
  void ShowSongInfo() override {
    SongInfoFrm info(MainForm());
    info.exec();
  }
  void Help_Mnu_Click(int16_t Index) override {
    if (Mother_Frm* main = MainForm()) main->Help_Mnu_Click(Index);
  }
  void PlayDispatch(int16_t Action, int32_t Kind, int32_t PatternNo) override {
    Play_Dispatch(Action, Kind, PatternNo);
  }

 private:
  static QAction* Item(const std::string& Name) {
    const Mother_Frm* main = MainForm();
    // A null item makes both setters do nothing.
    return main ? main->Menus.Item(Name) : nullptr;
  }
};

}  // namespace

TracksShell& MainWindowShell() {
  // Built at the first call and kept until the program ends; callers hold a reference and must not
  // delete it.
  static MainShell shell;
  return shell;
}

}  // namespace songloom
