// The folder chooser: a drive, a folder in it and some or all of the folder's wave files, for
// adding many files to a collection group at once. The caller prepares it, shows it modally and
// reads OkClicked, FolderPath() and the selected entries of FileLst.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace songloom {

class TipRegistry;

class ChosFldrFrm final : public QDialog {
 public:
  explicit ChosFldrFrm(QWidget* parent = nullptr);

  // Public variables.
  bool OkClicked = false;
  std::string LastDrive;  // the last drive that could be opened
  std::string ThisDrive;  // the drive being changed to

  // The drive whose mount point holds the path (the longest one), chosen in DriveLst without a
  // drive change.
  void SetDrive(const std::string& path);
  // The drive chosen in DriveLst.
  std::string Drive() const;
  // FolderLst's folder; a new one refills the folder and file lists, selects every file and
  // counts them. False, with nothing changed, for a folder that cannot be read.
  const std::string& FolderPath() const { return folder_path_; }
  bool SetFolderPath(const std::string& path);
  // The names of the selected wave files, in list order.
  std::vector<std::string> SelectedFiles() const;

  // A drive chosen in the list: the folder list goes there, or back to LastDrive.
  void DriveLst_Change();
  // Writes the number of selected files into FilesLbl.
  void FileCount_Show();

  QComboBox* DriveLst;
  QListWidget* FolderLst;
  QListWidget* FileLst;
  QLineEdit* SelTxt;
  QLabel* FilesLbl;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  std::array<QLabel*, 4> Label1{};
  TipRegistry* Tips;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string folder_path_;
  bool drive_filling_ = false;  // the window chooses the drive itself
};

}  // namespace songloom
