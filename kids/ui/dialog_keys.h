// The children's dialogs have no default or cancel button: Enter presses the focused button
// only, and Escape does nothing.
#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace totloom {

// True when the key was Enter or Escape and has been dealt with; other keys are the dialog's.
inline bool FocusedButtonKey(QWidget& dialog, QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) return true;
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (auto* button = qobject_cast<QPushButton*>(dialog.focusWidget())) button->click();
  return true;
}

}  // namespace totloom
