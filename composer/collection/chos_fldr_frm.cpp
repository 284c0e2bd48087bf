// The folder chooser.
#include "composer/collection/chos_fldr_frm.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "composer/collection/tip_registry.h"
#include "composer/shell/shell_routines.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// The mount points of real file systems: "/" first, then the others in name order. Kernel and
// device views (/proc, /sys, /dev, /run) are no place for wave files.
std::vector<std::string> MountedDrives() {
  std::vector<std::string> drives;
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  // Each line names the device and then its mount point. If the table cannot be opened, the loop
  // does not run and only "/" is offered.
  for (int lines = 0; lines < 10000 && std::getline(mounts, line); ++lines) {
    std::istringstream fields(line);
    std::string device;
    std::string point;
    fields >> device >> point;
    if (point.empty() || point == "/") continue;
    bool system = false;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run"}) {
      system = system || point.rfind(prefix, 0) == 0;
    }
    // A place mounted more than once appears in the table repeatedly but is listed once.
    if (!system && std::find(drives.begin(), drives.end(), point) == drives.end()) {
      drives.push_back(point);
    }
  }
  std::sort(drives.begin(), drives.end());
  drives.insert(drives.begin(), "/");
  return drives;
}

bool Under(const std::string& path, const std::string& drive) {
  if (drive == "/") return path.rfind('/', 0) == 0;
  // The slash is part of the comparison so that "/mnt/data2" does not count as lying under
  // "/mnt/data".
  return path == drive || path.rfind(drive + "/", 0) == 0;
}

}  // namespace

ChosFldrFrm::ChosFldrFrm(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setFixedSize(470, 330);
  const char* captions[] = {"Drives:", "Folders:", "Folder Chosen:", "Files:"};
  const QRect places[] = {
      {10, 8, 200, 18}, {10, 56, 200, 18}, {10, 268, 200, 18}, {226, 8, 200, 18}};
  for (int i = 0; i < 4; ++i) {
    Label1[i] = new QLabel(captions[i], this);
    Label1[i]->setGeometry(places[i]);
  }
  DriveLst = new QComboBox(this);
  DriveLst->setGeometry(10, 28, 206, 24);
  drive_filling_ = true;
  for (const std::string& drive : MountedDrives()) DriveLst->addItem(QString::fromStdString(drive));
  drive_filling_ = false;
  FolderLst = new QListWidget(this);
  FolderLst->setGeometry(10, 76, 206, 186);
  FileLst = new QListWidget(this);
  FileLst->setGeometry(226, 28, 234, 234);
  FileLst->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SelTxt = new QLineEdit(this);
  SelTxt->setReadOnly(true);
  SelTxt->setGeometry(10, 288, 290, 24);
  FilesLbl = new QLabel("(0 files selected)", this);
  FilesLbl->setGeometry(226, 266, 234, 18);
  OkBtn = new QPushButton("OK", this);
  OkBtn->setGeometry(306, 288, 74, 26);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setGeometry(386, 288, 74, 26);

  connect(DriveLst, &QComboBox::currentIndexChanged, this, [this] {
    // DriveLst_Change would open the drive's top folder; the flag holds it back while the code
    // itself sets the list.
    if (!drive_filling_) DriveLst_Change();
  });
  connect(FolderLst, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const std::string entry = item->text().toStdString();
    // For ".." the path still ends in "/..", which SetFolderPath resolves. At "/" no second slash
    // is added. The result is not looked at: a folder that cannot be read leaves the current one
    // showing.
    SetFolderPath(
        entry == ".."
            ? QDir(QString::fromStdString(folder_path_)).absoluteFilePath("..").toStdString()
            : folder_path_ + (folder_path_ == "/" ? "" : "/") + entry);
  });
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    OkClicked = true;
    // Hiding does not emit rejected, so OkClicked stays true, and the selection can still be read
    // from the hidden dialog.
    hide();
  });
  // Cancel, Esc and the close box all cancel.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::rejected, this, [this] { OkClicked = false; });
  FileLst->installEventFilter(this);
  // Key events reach the list itself but mouse events its viewport, so both need the filter.
  FileLst->viewport()->installEventFilter(this);
  DriveLst->installEventFilter(this);

  Tips = new TipRegistry(this);
  Tips->Set(FolderLst->viewport(), "Choose the folder here");
  Tips->Set(FileLst->viewport(),
            "Select the files here, hold ctrl key and click on the file name to select multiple");
  Tips->Set(SelTxt, "Current folder chosen under which the files are selected");
  for (QWidget* control : {static_cast<QWidget*>(OkBtn), static_cast<QWidget*>(CancelBtn),
                           static_cast<QWidget*>(this)}) {
    Tips->Set(control, "");
  }
  for (QLabel* label : Label1) Tips->Set(label, "");
}

bool ChosFldrFrm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == DriveLst && type == QEvent::FocusIn) StatusBar_ShowTip("Choose the drive here");
  if ((watched == FileLst && type == QEvent::KeyRelease) ||
      (watched == FileLst->viewport() && type == QEvent::MouseButtonRelease)) {
    // The list takes the release after this filter: the count follows once it has.
    QMetaObject::invokeMethod(this, &ChosFldrFrm::FileCount_Show, Qt::QueuedConnection);
  }
  // The events are only watched and still go on to their controls.
  return QDialog::eventFilter(watched, event);
}

// Picks the longest mount point that holds the path. For "/mnt/data/songs" with "/", "/mnt" and
// "/mnt/data" listed, that is "/mnt/data"; if none fits, the first entry is taken.
void ChosFldrFrm::SetDrive(const std::string& path) {
  int best = 0;
  std::size_t best_length = 0;
  for (int i = 0; i < DriveLst->count(); ++i) {
    const std::string drive = DriveLst->itemText(i).toStdString();
    if (Under(path, drive) && drive.size() > best_length) {
      best = i;
      best_length = drive.size();
    }
  }
  // The flag keeps the new choice from opening the drive's top folder in place of the folder
  // already chosen.
  drive_filling_ = true;
  DriveLst->setCurrentIndex(best);
  drive_filling_ = false;
}

std::string ChosFldrFrm::Drive() const {
  return DriveLst->currentText().toStdString();
}

void ChosFldrFrm::DriveLst_Change() {
  ThisDrive = Drive();
  if (!SetFolderPath(ThisDrive)) {
    // A drive that cannot be read: back to the last one, silently.
    drive_filling_ = true;
    DriveLst->setCurrentText(QString::fromStdString(LastDrive));
    drive_filling_ = false;
    return;
  }
  // Reached only after the drive's folder has been opened, so LastDrive names one that could be
  // read when it was chosen.
  LastDrive = ThisDrive;
}

// Tests the folder before it changes anything: on false, the path, both lists and the selection
// are as they were. On success it fills everything anew and selects all the files.
bool ChosFldrFrm::SetFolderPath(const std::string& path) {
  QDir folder(QString::fromStdString(path));
  if (!folder.exists() || !folder.isReadable()) return false;
  const QStringList folders =
      folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  // Cleaning turns "/home/songs/.." into "/home", so the path does not grow with each step up.
  folder_path_ = QDir::cleanPath(folder.absolutePath()).toStdString();
  FolderLst->clear();
  // The root has no folder above it, so it gets no entry for going up.
  if (folder_path_ != "/") FolderLst->addItem("..");
  FolderLst->addItems(folders);
  FileLst->clear();
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    // Compares without regard to case, so "KICK.WAV" is listed as well.
    if (name.endsWith(".wav", Qt::CaseInsensitive)) FileLst->addItem(name);
  }
  FileLst->selectAll();
  SelTxt->setText(QString::fromStdString(folder_path_));
  // Called directly because a selection made by code brings no key or mouse release for the event
  // filter to see.
  FileCount_Show();
  return true;
}

// Gives bare file names in list order; the caller has to put the folder's path before them.
std::vector<std::string> ChosFldrFrm::SelectedFiles() const {
  std::vector<std::string> names;
  for (int i = 0; i < FileLst->count(); ++i) {
    if (FileLst->item(i)->isSelected()) names.push_back(FileLst->item(i)->text().toStdString());
  }
  return names;
}

void ChosFldrFrm::FileCount_Show() {
  const std::size_t count = SelectedFiles().size();
  // Reads "No files selected" for an empty selection and "3 files selected" for three.
  FilesLbl->setText(
      QString::fromStdString((count == 0 ? "No" : std::to_string(count)) + " files selected"));
}

}  // namespace songloom
