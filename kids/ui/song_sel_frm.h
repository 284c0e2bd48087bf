// SongSelFrm, the song chooser: the saved songs listed by name, one picked to open or a name
// confirmed to save under; Copy, Delete and Rename of the listed songs; in Save mode the export
// of the open song as a WAVE or WMA file.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "platform/numbered_array.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace totloom {

inline constexpr int32_t kOpenMode = 1;
inline constexpr int32_t kSaveMode = 2;

// The two exports' texts and writers.
struct SongExportKind;

// The chooser's question before another song's file is replaced by a save under its name; true
// when the child answered Yes.
bool AskOverwriteSong(const std::string& name);

class SongSelFrm final : public QDialog {
 public:
  explicit SongSelFrm(QWidget* parent);

  // Prepares the window for the mode (kOpenMode, kSaveMode) and fills the list.
  void InitilizeThisWindow(int32_t mode);

  // The name accepted by OK, read by the caller once the window has hidden itself.
  std::string ChosenSongName;
  // True once OK accepted a name; the caller sets it false before showing the window.
  bool SongChosen = false;
  // The song whose file the open song came from, empty for none: the caller puts its own record
  // here before showing the window and takes it back afterwards. A Rename of that file carries
  // it to the new name and a Delete of it empties it, so that a later save under the old name is
  // known to reach another song's file (and asks) or a new one.
  std::string OpenSongFile;
  int32_t DialogMode = kOpenMode;
  platform::NumberedArray<std::string> SongNames;  // 1..SongCount, in list order
  int32_t SongCount = 0;

  QLabel* ListTitleLbl;
  QListWidget* SngNmLst;
  QLabel* TextTitleLbl;
  QLabel* SongNmLbl;
  QLineEdit* SongNameTxt;
  QPushButton *CopyBtn, *RenameBtn, *DeleteBtn, *SavWmaBtn, *SavWavBtn;
  QPushButton *OkBtn, *CancelBtn, *HelpBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillSongList();
  // The selected song's number, 1..SongCount; 0 when the selection is no song.
  int32_t SelectedSong() const;
  // True when the listed song's file is the one the open song came from.
  bool IsOpenSongFile(const std::string& name) const;
  // Selects item number (1-based) as the program does; 0 selects nothing.
  void SelectSong(int32_t number);
  // Clue, message without a note, clue cleared: the answer to a missing selection or name.
  void Refuse(const std::string& clue, const std::string& message);
  void SngNmLst_Click();
  void SongNameTxt_Change();
  void OkBtn_Click();
  void CopyBtn_Click();
  void DeleteBtn_Click();
  void RenameBtn_Click();
  void CancelBtn_Click();
  void HelpBtn_Click();
  // The export of the open song as an audio file (SavWavBtn, SavWmaBtn).
  void ConnectExports();
  void ExportSong(const SongExportKind& kind);
};

}  // namespace totloom
