// The music-cycle editor's stand-in: loads the window when asked or first used, and after an
// unload.
#include "composer/cycle_editor/track_src_loader.h"

#include "composer/cycle_editor/track_src_frm.h"

namespace songloom {

// Makes no window: form_ stays null until Form() is first called. Registering here lets the shell
// reach the editor before that.
TrackSrcLoader::TrackSrcLoader(std::string picture_folder)
    : picture_folder_(std::move(picture_folder)) {
  InstallCycleEditorChild(this);
}

TrackSrcLoader::~TrackSrcLoader() {
  // The slot is cleared only while it still points at this object, so destroying an old loader
  // does not remove one installed after it.
  if (Children().CycleEditor == this) InstallCycleEditorChild(nullptr);
}

TrackSrcFrm& TrackSrcLoader::Form() {
  if (!form_) {
    form_ = std::make_unique<TrackSrcFrm>(picture_folder_);
    form_->Cycle_Modified = cycle_modified_;
    form_->OkClicked = ok_clicked_;
    // Colours passed to SetDisplayColors before the load are replayed here. Without such a call
    // the window keeps its own, since back_ and pointer_ hold mere zeros.
    if (colors_set_) form_->SetDisplayColors(back_, pointer_);
    QObject::connect(form_.get(), &TrackSrcFrm::Unloaded, [this] { Unload(); });
  }
  return *form_;
}

void TrackSrcLoader::Load() {
  Form();
}

void TrackSrcLoader::Unload() {
  // Runs on the window's Unloaded signal, so form_ is set. The flags are copied before the release
  // because the getters read the copies once form_ is null.
  cycle_modified_ = form_->Cycle_Modified;
  ok_clicked_ = form_->OkClicked;
  // The window may still be inside its own close event: it goes once the event loop is back.
  form_.release()->deleteLater();
}

bool TrackSrcLoader::Cycle_Modified() const {
  return form_ ? form_->Cycle_Modified : cycle_modified_;
}

void TrackSrcLoader::SetCycle_Modified(bool value) {
  // Unlike the getter, a write loads the window if there is none.
  Form().Cycle_Modified = value;
}

bool TrackSrcLoader::OkClicked() const {
  return form_ ? form_->OkClicked : ok_clicked_;
}

void TrackSrcLoader::SetOkClicked(bool value) {
  Form().OkClicked = value;
}

void TrackSrcLoader::ShowModal() {
  Form().exec();
}

void TrackSrcLoader::FillUpForm() {
  Form().FillUpForm();
}

void TrackSrcLoader::UpdateMyCaption() {
  Form().UpdateMyCaption();
}

void TrackSrcLoader::UpdateWavPlayPointer() {
  Form().UpdateWavPlayPointer();
}

void TrackSrcLoader::UpdateTunPlayPointer() {
  Form().UpdateTunPlayPointer();
}

void TrackSrcLoader::TuneAdd(int32_t Mode) {
  Form().TuneAdd(Mode);
}

void TrackSrcLoader::TuneDelete(int32_t TuneNo) {
  Form().TuneDelete(TuneNo);
}

void TrackSrcLoader::TuneMove(int32_t Direction) {
  Form().TuneMove(Direction);
}

void TrackSrcLoader::UpdatePatternPlayPointer() {
  Form().UpdatePatternPlayPointer();
}

void TrackSrcLoader::UpdateTunPlayPointerEnd() {
  Form().UpdateTunPlayPointerEnd();
}

void TrackSrcLoader::SetDisplayColors(BgrColor back, BgrColor pointer) {
  // Remembered even when a window is there to take the colours now, because Form() needs them
  // again for the window built after an unload.
  colors_set_ = true;
  back_ = back;
  pointer_ = pointer;
  if (form_) form_->SetDisplayColors(back, pointer);
}

// A window loaded later takes the states when it builds its buttons.
void TrackSrcLoader::ShowLoopState(bool loop_on) {
  if (form_) form_->ShowLoopState(loop_on);
}

void TrackSrcLoader::ShowPlayState(bool playing) {
  if (form_) form_->ShowPlayState(playing);
}

void TrackSrcLoader::ValidateControls() {
  // With no window there are no controls to bring up to date, so this does not load one.
  if (form_) form_->ValidateControls();
}

}  // namespace songloom
