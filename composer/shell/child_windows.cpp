// The installed child windows, with the engine's views kept in step.
#include "composer/shell/child_windows.h"

namespace songloom {

namespace {

// The windows are one each for the whole program.
ChildWindows installed;
ComposerViews views;

void InstallViews() {
  views.Main = installed.Mother;
  views.Collection = installed.Collection;
  views.CycleEditor = installed.CycleEditor;
  views.Arrangement = installed.Arrangement;
  SetComposerViews(views);
}

}  // namespace

void InstallMotherWindow(MotherWindow* window) {
  installed.Mother = window;
  InstallViews();
}

void InstallCollectionChild(CollectionChild* window) {
  installed.Collection = window;
  InstallViews();
}

void InstallEffectsChild(EffectsChild* window) {
  installed.Effects = window;
}

void InstallCycleEditorChild(CycleEditorChild* window) {
  installed.CycleEditor = window;
  InstallViews();
}

void InstallArrangementChild(ArrangementChild* window) {
  installed.Arrangement = window;
  InstallViews();
}

const ChildWindows& Children() {
  return installed;
}

}  // namespace songloom
