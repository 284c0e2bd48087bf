// The installed child windows, with the engine's views kept in step.
#include "composer/shell/child_windows.h"

namespace songloom {

namespace {

// The windows are one each for the whole program.
ChildWindows installed;
ComposerViews views;
std::function<std::unique_ptr<CollectionChild>()> collection_maker;
std::unique_ptr<CollectionChild> collection_window;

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

void SetCollectionMaker(std::function<std::unique_ptr<CollectionChild>()> maker) {
  collection_maker = std::move(maker);
}

void LoadCollectionChild() {
  if (collection_maker && !collection_window) collection_window = collection_maker();
}

void UnloadCollectionChild() {
  collection_window.reset();
}

}  // namespace songloom
