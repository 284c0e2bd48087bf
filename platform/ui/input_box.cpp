// The input box on QInputDialog.
#include "platform/ui/input_box.h"

#include <QGuiApplication>
#include <QInputDialog>

namespace platform::ui {

namespace {

// Asks for a line of text through a modal QInputDialog, or through the stored answerer while one
// is set.
InputBoxAnswerer input_answerer;

}  // namespace

std::string InputBox(const InputBoxRequest& request, QWidget* parent) {
  // A std::nullopt answer becomes an empty text, as a cancelled box does, so callers cannot tell
  // Cancel from OK on an empty box.
  if (input_answerer) return input_answerer(request).value_or("");
  QInputDialog box(parent);
  box.setWindowTitle(request.Title.empty() ? QGuiApplication::applicationDisplayName()
                                           : QString::fromStdString(request.Title));
  box.setLabelText(QString::fromStdString(request.Prompt));
  box.setTextValue(QString::fromStdString(request.Default));
  if (box.exec() != QDialog::Accepted) return {};
  return box.textValue().toStdString();
}

void SetInputBoxAnswerer(InputBoxAnswerer new_answerer) {
  input_answerer = std::move(new_answerer);
}

}  // namespace platform::ui
