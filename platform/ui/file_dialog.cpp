// The file dialog on QFileDialog.
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace platform::ui {

namespace {

// Runs a request through the stored answerer when one is set, otherwise through a QFileDialog set
// up from the request's fields. Both routes end in Choice, which splits the path, so callers get
// the same form of result. A cancel gives std::nullopt on either route.
FileDialogAnswerer file_answerer;

// "Text (*.x;*.y)|*.x;*.y|All files (*.*)|*.*" as Qt's name filters: the description without
// the patterns it names, then its own patterns, which Qt wants apart by blanks where the filter
// parts them by ";".
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Descriptions and patterns go in pairs; a last part without a partner is dropped, so an empty
  // filter yields no name filters.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    // Without a "(" indexOf gives -1, and left(-1) keeps the whole description. "Text (*.x;*.y)"
    // with "*.x;*.y" becomes "Text (*.x *.y)".
    filters << parts[i].left(parts[i].indexOf('(')).trimmed() + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

// Cuts after the last "/": "/a/b.txt" gives the title "b.txt", and a path without one is its own
// title.
FileDialogChoice Choice(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return FileDialogChoice{.Path = path,
                          .FileTitle = slash == std::string::npos ? path : path.substr(slash + 1)};
}

}  // namespace

std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request, QWidget* parent) {
  if (file_answerer) {
    const std::optional<std::string> path = file_answerer(request);
    if (!path) return std::nullopt;
    return Choice(*path);
  }
  QFileDialog dialog(parent, QString::fromStdString(request.Title),
                     QString::fromStdString(request.InitDir));
  dialog.setNameFilters(NameFilters(request.Filter));
  dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExt));
  if (request.Kind == FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  if (!request.FileName.empty()) dialog.selectFile(QString::fromStdString(request.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Choice(dialog.selectedFiles().front().toStdString());
}

void SetFileDialogAnswerer(FileDialogAnswerer new_answerer) {
  file_answerer = std::move(new_answerer);
}

}  // namespace platform::ui
