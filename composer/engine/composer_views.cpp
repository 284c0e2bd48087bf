// The installed window views, and the views that stand in for windows that do not exist.
#include "composer/engine/composer_views.h"

namespace songloom {

namespace {

// Keeps one set of window views for the whole program and hands them out. SetComposerViews stores
// the pointers; the four accessors each return the stored view or, for a null pointer, a static
// object whose methods do nothing. Callers such as the paste operations can therefore call a
// window without first testing whether it exists.
class NoMainWindow final : public MainWindowView {
 public:
  void ShowPlayButtonState(int32_t) override {}
  void StartPlayPosTimer() override {}
  void ShowDefaultPointer() override {}
};

class NoCollectionWindow final : public CollectionWindowView {
 public:
  void UpdatePlayPointer() override {}
};

class NoCycleEditor final : public CycleEditorView {
 public:
  void FillUpForm() override {}
  void UpdateMyCaption() override {}
  void UpdateWavPlayPointer() override {}
  void UpdateTunPlayPointer() override {}
};

class NoArrangement final : public ArrangementView {
 public:
  void UpdatePlayPointer() override {}
  void UpdatePlayPointerHt() override {}
  void Track_GraphRefreshOneTrack(int32_t) override {}
  void Track_GraphRefresh(int32_t, int32_t) override {}
  void Track_FillupCurCyEditBox(int32_t) override {}
  void Track_FillupOthCyBox(int32_t) override {}
  void Track_SetVisStatAndHt(int32_t) override {}
  void Track_Position() override {}
  void Track_SetNos(bool) override {}
  void Track_FillUp(int32_t) override {}
  void Track_MoveRow(int32_t, int32_t) override {}
  void ShowTrackName(const std::string&) override {}
};

NoMainWindow no_main;
NoCollectionWindow no_collection;
NoCycleEditor no_cycle_editor;
NoArrangement no_arrangement;

// The windows are one each for the whole program, so are their views.
ComposerViews installed;

}  // namespace

// Replaces all four pointers at once, so a field left null drops the view installed before. Only
// pointers are copied; the views stay the caller's.
void SetComposerViews(const ComposerViews& views) {
  installed = views;
}

// The choice is made at each call, so a reference kept across SetComposerViews may name a view
// that has since gone.
MainWindowView& MainWindow() {
  return installed.Main ? *installed.Main : no_main;
}

CollectionWindowView& CollectionWindow() {
  return installed.Collection ? *installed.Collection : no_collection;
}

CycleEditorView& CycleEditor() {
  return installed.CycleEditor ? *installed.CycleEditor : no_cycle_editor;
}

ArrangementView& Arrangement() {
  return installed.Arrangement ? *installed.Arrangement : no_arrangement;
}

}  // namespace songloom
