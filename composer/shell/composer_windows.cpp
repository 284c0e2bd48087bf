// The composer's child windows wired together.
#include "composer/shell/composer_windows.h"

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/collection/wav_src_frm.h"
#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/track_src_loader.h"
#include "composer/shell/child_windows.h"

namespace songloom {

// The music-cycle editor as the arrangement window hands it the current track.
class ComposerWindows::EditorSession final : public CycleEditorSession {
 public:
  // Keeps only a reference, so the editor must outlive the session. The owner declares
  // cycle_editor_ before editor_session_, which makes it first and destroys it last.
  explicit EditorSession(TrackSrcLoader& editor) : editor_(editor) {}
  bool Cycle_Modified() const override { return editor_.Cycle_Modified(); }
  void SetCycle_Modified(bool value) override { editor_.SetCycle_Modified(value); }
  bool OkClicked() const override { return editor_.OkClicked(); }
  void ShowModal() override { editor_.ShowModal(); }

 private:
  TrackSrcLoader& editor_;
};

ComposerWindows::ComposerWindows()
    : cycle_editor_(std::make_unique<TrackSrcLoader>(DesignPictureFolder())),
      editor_session_(std::make_unique<EditorSession>(*cycle_editor_)) {
  SetCollectionMaker([] { return std::make_unique<WavSrcFrm>(); });
  // The maker captures the bare session pointer and hands it to the window it makes later, at
  // LoadArrangementChild. That window must therefore be unloaded before this object goes.
  SetArrangementMaker([session = editor_session_.get()] {
    auto window = std::make_unique<TracksFrm>(TracksPictureFolder());
    window->SetCycleEditorSession(session);
    return window;
  });
}

// With empty makers a later load makes nothing, so no maker can run with a dead session. Windows
// already made are not closed here.
ComposerWindows::~ComposerWindows() {
  SetCollectionMaker({});
  SetArrangementMaker({});
}

}  // namespace songloom
