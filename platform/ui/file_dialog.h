// The one file dialog of the programs: open or save, with a title, a proposed file name, a start
// folder, a filter and a default extension. Tests answer it instead of the user.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind Kind = FileDialogKind::Open;
  std::string Title;
  std::string FileName;    // proposed name; may be empty
  std::string InitDir;     // start folder
  std::string Filter;      // "description|pattern|description|pattern…"
  std::string DefaultExt;  // added to a name typed without extension, without the "."
};

struct FileDialogChoice {
  std::string Path;       // the full path
  std::string FileTitle;  // the name without its folder
};

// The chosen file, or std::nullopt when the dialog was cancelled. Open asks for an existing
// file; save asks before replacing one.
std::optional<FileDialogChoice> ChooseFile(const FileDialogRequest& request,
                                           QWidget* parent = nullptr);

// Answers every file dialog instead of the user (tests): the path chosen, or std::nullopt for
// Cancel. An empty function returns to the real dialog.
using FileDialogAnswerer =
    std::function<std::optional<std::string>(const FileDialogRequest& request)>;
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

}  // namespace platform::ui
