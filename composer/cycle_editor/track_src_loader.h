// The music-cycle editor as the rest of the composer holds it: a stand-in, made before the main
// window loads, that loads the window when the main window's load asks (Load), or on its first
// use before that, and again on the next use after its close box unloaded it.
// It is the engine's view of the editor and the shell's interface to it, and keeps the two
// public flags when the window is unloaded, so the caller of a modal show still reads them.
#pragma once

#include <memory>
#include <string>

#include "composer/shell/child_windows.h"

namespace songloom {

class TrackSrcFrm;

class TrackSrcLoader final : public CycleEditorChild {
 public:
  // Installs itself as the shell's music-cycle editor; the window's design pictures come from
  // picture_folder.
  explicit TrackSrcLoader(std::string picture_folder);
  ~TrackSrcLoader() override;

  // The window, loaded first when it is not.
  TrackSrcFrm& Form();
  bool Loaded() const { return form_ != nullptr; }

  // The public variables, kept across an unload.
  bool Cycle_Modified() const;
  void SetCycle_Modified(bool value);
  bool OkClicked() const;
  void SetOkClicked(bool value);
  // Shows the window modally; returns when it is hidden or unloaded.
  void ShowModal();

  // CycleEditorChild.
  void Load() override;
  void FillUpForm() override;
  void UpdateMyCaption() override;
  void UpdateWavPlayPointer() override;
  void UpdateTunPlayPointer() override;
  void TuneAdd(int32_t Mode) override;
  void TuneDelete(int32_t TuneNo) override;
  void TuneMove(int32_t Direction) override;
  void UpdatePatternPlayPointer() override;
  void UpdateTunPlayPointerEnd() override;
  void SetDisplayColors(BgrColor back, BgrColor pointer) override;
  void ShowLoopState(bool loop_on) override;
  void ShowPlayState(bool playing) override;
  void ValidateControls() override;

 private:
  void Unload();

  std::string picture_folder_;
  std::unique_ptr<TrackSrcFrm> form_;
  bool cycle_modified_ = false;
  bool ok_clicked_ = false;
  bool colors_set_ = false;
  BgrColor back_ = 0;
  BgrColor pointer_ = 0;
};

}  // namespace songloom
