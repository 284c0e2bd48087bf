// The installed child windows, with the engine's views kept in step.
#include "composer/shell/child_windows.h"

namespace songloom {

namespace {

// The windows are one each for the whole program.
ChildWindows installed;
ComposerViews views;

// A child window made once by the maker the program set, and dropped at the program's unload.
template <class Child>
struct MadeChild {
  std::function<std::unique_ptr<Child>()> maker;
  std::unique_ptr<Child> window;

  void Load() {
    if (maker && !window) window = maker();
  }
};

MadeChild<CollectionChild> collection;
MadeChild<ArrangementChild> arrangement;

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
  collection.maker = std::move(maker);
}

void LoadCollectionChild() {
  collection.Load();
}

void UnloadCollectionChild() {
  collection.window.reset();
}

void SetArrangementMaker(std::function<std::unique_ptr<ArrangementChild>()> maker) {
  arrangement.maker = std::move(maker);
}

void LoadArrangementChild() {
  arrangement.Load();
}

void UnloadArrangementChild() {
  arrangement.window.reset();
}

}  // namespace songloom
