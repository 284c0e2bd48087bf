// The installed views of the children's windows.
#include "kids/engine/kids_views.h"

namespace totloom {

namespace {

// Holds the installed views as plain pointers it does not own. They are null until set, so callers
// test them first; ShowHelpClue does nothing without a main window.
MainWindowView* main_window = nullptr;
DialogsView* dialogs = nullptr;

}  // namespace

void SetMainWindowView(MainWindowView* view) {
  main_window = view;
}

void SetDialogsView(DialogsView* view) {
  dialogs = view;
}

MainWindowView* MainWindow() {
  return main_window;
}

DialogsView* Dialogs() {
  return dialogs;
}

void ShowHelpClue(const std::string& text) {
  if (main_window != nullptr) main_window->ShowHelpClue(text);
}

}  // namespace totloom
